#include "ui/app.h"

#include <future>
#include <system_error>
#include <thread>

#include "core/base/system.h"
#include "core/devices/device_alerts.h"
#include "core/devices/fake_source.h"
#include "core/devices/monitor.h"
#include "core/fonts/font_definitions.h"
#include "core/history/device_history.h"
#include "core/history/level_log.h"
#include "core/history/history_export.h"
#include "core/settings/paths.h"
#include "core/status/status_file.h"
#include "core/status/status_json.h"
#include "core/status/status_sources.h"
#include "core/status/status_text.h"
#include "core/text/sharing_messages.h"
#include "ui/window/high_contrast.h"
#include "ui/window/looks.h"
#include "win/bluetooth/bluetooth_source.h"
#include "win/notifications/quiet_state.h"
#include "win/status/status_channel.h"
#include "win/system/autostart.h"
#include "win/system/locale.h"
#include "win/system/save_dialog.h"
#include "win/system/standard_error.h"
#include "win/system/system_settings.h"
#include "win/system/thread_stack.h"
#include "win/tray/notify_icon.h"
#include "win/tray/tray_messages.h"
#include "win/tray/tray_window.h"
#include "win/update/installation.h"
#include "win/update/update.h"

namespace quorrel::ui {
namespace {

constexpr char kDevelopmentVersion[] = "0.1.0 (dev)";

std::unique_ptr<DeviceSource> choose_source(std::shared_ptr<SharedState> shared) {
  std::optional<std::string> fake = env_var("BT_FAKE_DEVICES");
  if (wants_fake_source(fake)) return std::make_unique<FakeSource>(std::move(*fake));
  return win::make_bluetooth_source(std::move(shared));
}

// The program never runs without its worker threads.
[[noreturn]] void end_without_thread(std::optional<HWND> tray_window, const std::system_error& e) {
  win::write_standard_error(std::string("Quorrel cannot start a worker thread: ") + e.what());
  if (tray_window) win::remove_tray_icon(*tray_window);
  ExitProcess(0);
}

}  // namespace

App::App(CreationContext& context, bool start_hidden, const win::UpdateConfig& update_config)
    : levels_(load_level_histories, [gui = context.context()] { gui->request_repaint(); },
              level_appends_) {
  state_.settings = load_settings();
  const Language detected_language = quorrel::detect_language();
  state_.language = state_.settings.language.value_or(detected_language);

  context.set_styles(make_style(Theme::light), make_style(Theme::dark), high_contrast_style);
  ImGui::GetIO().ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
  SharedData initial;
  initial.devices = load_device_history();  // disconnected, unreadable until the first poll

  install_fonts(state_.language, detected_language);
  // The remembered names are baked from the first frame on.
  fonts_.cover(initial.devices);
  context.set_font_loader(fonts_.loader());

  initial.tray_device = state_.settings.tray_device;
  initial.language = state_.language;
  initial.threshold = state_.settings.threshold;
  initial.alert_settings = state_.settings.alerts;
  initial.alert_memories =
      remembered_alert_memories(initial.devices, state_.settings.alerts, state_.settings.threshold);
  initial.device_icons = state_.settings.device_icons;
  initial.share_levels = state_.settings.share_levels;
  initial.earbud_broadcasts = state_.settings.earbud_broadcasts;
  shared_ = std::make_shared<SharedState>(std::move(initial));
  // `quorrel --status` asks here for the current table; a second instance that lost the race
  // for the name leaves the answering to the first.
  win::start_status_server([shared = shared_](std::string_view request) {
    std::vector<Device> devices;
    Language language = Language::En;
    shared->with_lock([&](SharedData& data) {
      devices = data.devices;
      language = data.language;
    });
    const StatusReport report = status_report_with_log(std::move(devices), unix_now());
    return request == "text" ? status_text(report, language) : status_json(report);
  });

  main_window_ = context.hwnd();
  const std::shared_ptr<GuiContext> gui = context.context();
  accessibility_ = std::make_shared<AccessibilityChannel>([gui] { gui->request_repaint(); });
  automation_ = std::make_unique<win::uia::WindowAutomation>(main_window_, accessibility_);
  context.set_message_handler(
      [automation = automation_.get()](UINT message, WPARAM wparam, LPARAM lparam) {
        return automation->handle_message(message, wparam, lparam);
      });
  if (main_window_ != nullptr && IsWindow(main_window_)) {
    std::promise<HWND> reply;
    std::future<HWND> answer = reply.get_future();
    win::TrayThreadArgs args{
        .shared = shared_,
        .request_repaint = [gui] { gui->request_repaint(); },
        .main_window = main_window_,
        .finish_writes = [writer = settings_writer_] { writer->wait_until_written(); },
        .toasts = true};
    try {
      std::thread(win::run_tray_thread, std::move(reply), std::move(args)).detach();
    } catch (const std::system_error& e) {
      end_without_thread(std::nullopt, e);
    }
    try {
      if (const HWND window = answer.get()) tray_window_ = window;
    } catch (const std::future_error&) {
      // The tray thread ended without answering: no tray.
    }
  }

  // A window placed off-screen for a hidden start must stay reachable without a tray.
  if (start_hidden && !tray_window_) context.set_outer_position({80.0f, 80.0f});

  auto [sender, receiver] = make_poll_channel();
  poll_requests_ = std::move(sender);
  MonitorHooks hooks;
  hooks.unix_now = [] { return unix_now(); };
  hooks.save_history = [](const std::vector<Device>& table) { return save_device_history(table); };
  if (tray_window_) {
    hooks.post_refresh = [tray = *tray_window_] { PostMessageW(tray, win::WM_REFRESH_TRAY, 0, 0); };
  }
  hooks.request_repaint = [gui] { gui->request_repaint(); };
  // The monitor thread is the log's only writer, so its first poll compacts it without racing
  // the appends. Its poll's repaint comes before the append: a shown window needs one more to
  // read the new lines.
  hooks.record_levels = [log = std::make_shared<LevelLog>(data_dir()), appends = level_appends_,
                         gui](const std::vector<Device>& table, std::uint64_t now) {
    if (log->record(table, now)) {
      appends->fetch_add(1);
      gui->request_repaint();
    }
  };
  hooks.publish_status = [file = std::make_shared<StatusFile>()](
                             const std::vector<Device>& table, std::uint64_t now, bool changed,
                             bool share) { file->after_poll(table, now, changed, share); };
  try {
    std::thread(
        [source = choose_source(shared_), interval = parse_poll_interval(env_var("BT_POLL_SECS")),
         receiver = std::move(receiver), shared = shared_, hooks = std::move(hooks)]() mutable {
          win::release_unused_stack();
          run_monitor(*source, interval, std::move(receiver), std::move(shared), std::move(hooks));
        })
        .detach();
  } catch (const std::system_error& e) {
    end_without_thread(tray_window_, e);
  }

  state_.autostart_enabled = win::read_autostart();
  // Keeps the entry pointing at the executable that runs now.
  if (state_.autostart_enabled) win::set_autostart(true);

  // An installed copy is named by its record, whether or not it can update itself; only a copy
  // the setup did not install is a development one.
  const std::optional<win::Installation> installation = win::current_installation();
  state_.version_text =
      installation ? version_text(installation->record.version) : kDevelopmentVersion;
  state_.updates = !update_config.release_key ? UpdateAvailability::no_release_key
                   : !installation || !win::installed_version(update_config)
                       ? UpdateAvailability::not_installed
                       : UpdateAvailability::available;
  state_.messages = &messages_for(state_.language);
  hide_pending_ = start_hidden && tray_window_.has_value();
  gui_ = gui;
}

App::~App() {
  // Clients let go of the elements while the window still exists.
  automation_->disconnect();
  if (tray_window_) win::remove_tray_icon(*tray_window_);
  settings_writer_->wait_until_written();
}

void App::publish_settings() {
  shared_->with_lock([&](SharedData& data) {
    data.tray_device = state_.settings.tray_device;
    data.threshold = state_.settings.threshold;
    data.alert_settings = state_.settings.alerts;
    data.language = state_.language;
    data.device_icons = state_.settings.device_icons;
    data.share_levels = state_.settings.share_levels;
    data.earbud_broadcasts = state_.settings.earbud_broadcasts;
  });
  if (tray_window_) PostMessageW(*tray_window_, win::WM_REFRESH_TRAY, 0, 0);
}

void App::request_poll() { poll_requests_.send(); }

// Each save is flushed to the disk, which can take a frame or more: the writer's thread waits.
void App::save_settings(const Settings& settings) { settings_writer_->save(settings); }

void App::set_autostart(bool enabled) { win::set_autostart(enabled); }

bool App::read_autostart() { return win::read_autostart(); }

Language App::detect_language() { return quorrel::detect_language(); }

void App::want_level_history() {
  if (levels_wanted_) return;
  levels_wanted_ = true;
  if (gui_) gui_->request_repaint();  // the next frame starts the read
}

void App::open_bluetooth_settings() { win::open_bluetooth_settings(); }

void App::export_history() {
  // The dialog and the write both wait on the disk; the window keeps drawing meanwhile, and the
  // dialog keeps it from starting a second export.
  const SharingMessages& texts = sharing_messages_for(state_.language);
  try {
    std::thread([owner = main_window_, type_name = std::string(texts.csv_files)] {
      if (const auto path = win::ask_save_path(owner, type_name, "csv", "quorrel-history.csv")) {
        quorrel::export_history(*path);
      }
    }).detach();
  } catch (const std::system_error&) {
    // No thread for it: the button does nothing this time.
  }
}
void App::open_notification_settings() { win::open_notification_settings(); }

void App::install_fonts(Language ui_language, Language detected_language) {
  const std::array<Language, 2> languages{ui_language, detected_language};
  // Before the first frame the files are read here, so that the window never shows without its
  // fonts.
  if (!gui_) {
    fonts_.install(font_definitions(ui_language, detected_language), languages);
    return;
  }
  // Once the window runs, the fonts already held draw the new languages from the next frame.
  // An East Asian font file is many megabytes: the files not held yet are read on a thread of
  // their own, and the fonts change again in the frame after they are in. A later choice
  // replaces an earlier one still being read.
  pending_fonts_.reset();
  if (fonts_.switch_languages(languages).empty()) return;
  std::promise<ReadFonts> promise;
  std::future<ReadFonts> read = promise.get_future();
  try {
    std::thread([promise = std::move(promise), held = fonts_.definitions(), languages,
                 gui = gui_]() mutable {
      try {
        promise.set_value(read_unheld_fonts(held, languages[0], languages[1]));
      } catch (...) {
        promise.set_exception(std::current_exception());
      }
      gui->request_repaint();
    }).detach();
  } catch (const std::system_error&) {
    return;  // no thread for it: the fonts held serve until the next change
  }
  pending_fonts_ = PendingFonts{std::move(read), languages};
}

void App::take_read_fonts() {
  if (!pending_fonts_ ||
      pending_fonts_->read.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
    return;
  }
  PendingFonts pending = std::move(*pending_fonts_);
  pending_fonts_.reset();
  try {
    fonts_.finish_switch(pending.read.get(), pending.languages);
  } catch (const std::exception&) {
    // The fonts stay as they were.
  }
}

}  // namespace quorrel::ui
