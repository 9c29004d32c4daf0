// One frame of the main window with 50 devices in every card state, headless: the table's copy,
// the fonts' check of the names, the layout and drawing, and ImGui's draw lists.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

#include "core/accessibility/accessibility_channel.h"
#include "core/fonts/font_definitions.h"
#include "imgui.h"
#include "stand_in_fonts.h"
#include "ui/window/accessibility_recorder.h"
#include "ui/window/fonts.h"
#include "ui/window/looks.h"
#include "ui/window/main_window.h"

namespace quorrel {
namespace {

// Measures the main window's frame on the CPU, with no window or graphics device behind it. A
// fixed table of devices is built once; each timed pass copies it into the snapshot, lets the font
// book check its names, draws the window and ends the ImGui frame. The described variant also
// records an accessibility tree and publishes it through a channel, so the difference between the
// two results is the cost of that description. This host answers the window's requests with
// nothing, which keeps settings files and system calls out of the timing.
class QuietHost : public ui::WindowHost {
 public:
  void save_settings(const Settings&) override {}
  void publish_settings() override {}
  void request_poll() override {}
  void set_autostart(bool) override {}
  bool read_autostart() override { return false; }
  Language detect_language() override { return Language::En; }
  void install_fonts(Language, Language) override {}
  void want_level_history() override {}
};

// The remainder by 5 picks both the kind and the card state, so each kind comes in one state. Six
// names against five states means that every name meets every state within 30 devices. Device 5,
// for example, is "Наушники 5", connected at level 10 and not LE, while device 3 was last seen at
// now - 285 with level 3.
std::vector<Device> fifty_devices(std::uint64_t now) {
  static const char* const kNames[] = {"Travel Mouse", "Studio Headphones", "Ergo Keyboard",
                                       "Game Controller", "Écouteurs", "Наушники"};
  std::vector<Device> devices;
  for (int i = 0; i < 50; ++i) {
    Device d;
    d.id = "device-" + std::to_string(i);
    d.name = std::string(kNames[i % 6]) + " " + std::to_string(i);
    d.kind = static_cast<DeviceKind>(i % 5);
    d.le = i % 2 == 0;
    switch (i % 5) {
      case 0: d.connected = true; d.battery = BatteryState::make_level(static_cast<std::uint8_t>(i * 2)); break;
      case 1: d.connected = true; d.battery = BatteryState::not_reported(); break;
      case 2: d.connected = true; d.battery = BatteryState::unreadable(); break;
      case 3: d.last_level = static_cast<std::uint8_t>(i); d.last_seen = now - 95 * i; break;
      // Neither connected nor with a remembered level: the card with nothing to show for the
      // battery.
      default: break;
    }
    devices.push_back(std::move(d));
  }
  return devices;
}

// `described`: as while a UI Automation client reads the window, the frame's description built
// and published after it. Without a client the frame is the plain one.
void window_frame(benchmark::State& state, bool described) {
  const bench::StandInFonts fonts;
  ImGuiContext* context = ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  // With no platform back end to supply them, the display size and frame time are set by hand, and
  // stay the same for every frame.
  io.DisplaySize = {560, 720};
  io.DeltaTime = 1.0f / 60.0f;
  io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
  ImGui::GetStyle() = ui::make_style(ui::Theme::light);
  ui::FontBook book;
  const Language languages[] = {Language::En, Language::En};
  book.install(font_definitions(Language::En, Language::En), languages);
  // A fixed time keeps the ages of the last-seen devices, and so the drawn text, equal between
  // runs.
  const std::uint64_t now = 1'767'225'600;
  const std::vector<Device> table = fifty_devices(now);
  // The names are given to the book before its loader runs and the atlas is built, so the loop
  // meets names it has already been shown.
  book.cover(table);
  book.loader()(*io.Fonts, 1.0f);
  // No renderer is there to build the atlas, and NewFrame needs it built.
  io.Fonts->Build();

  QuietHost host;
  ui::WindowState window_state;
  window_state.version_text = "1.0.0";
  ui::MainWindow window;
  ui::DeviceSnapshot snapshot;
  const LevelHistories levels;  // drawn only in the tooltip of a hovered bar
  const ui::Palette& palette = ui::palette_for(ui::Theme::light);
  AccessibilityChannel channel([] {});
  for (auto _ : state) {
    // The copy is inside the loop so that it is timed; the table itself stays unchanged for the
    // next pass.
    snapshot.devices = table;
    book.cover(snapshot.devices);
    std::optional<ui::AccessibilityRecorder> recorder;
    // The raw pointer outlives the temporary shared_ptr because the channel holds the same tree
    // until publish replaces it. In the first pass there is no earlier tree and the pointer is
    // null.
    if (described) recorder.emplace(channel.take_actions(), channel.tree().get());
    ImGui::NewFrame();
    window.draw(snapshot, levels, window_state, host, palette, book.fonts(), 1.0f, now,
                recorder ? &*recorder : nullptr);
    ImGui::Render();
    if (recorder) {
      // The recorder finishes the new tree before publish runs, so the previous tree is still held
      // while that happens.
      channel.publish(std::make_shared<const AccessibilityTree>(recorder->finish({}, window.focused())));
    }
    // Uses a result of the frame, so that the compiler cannot treat the drawing as dead code.
    benchmark::DoNotOptimize(ImGui::GetDrawData()->TotalVtxCount);
  }
  // The last frame's draw data belongs to the context and has to be read before it is destroyed.
  state.counters["vertices"] = ImGui::GetDrawData()->TotalVtxCount;
  ImGui::DestroyContext(context);
}

void BM_WindowFrame(benchmark::State& state) { window_frame(state, false); }
void BM_WindowFrameDescribed(benchmark::State& state) { window_frame(state, true); }

BENCHMARK(BM_WindowFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowFrameDescribed)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quorrel
