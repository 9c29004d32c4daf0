// The window's UI Automation provider called directly, in process: the real window content drawn
// in headless ImGui frames, described after each frame as the application does, and read and
// operated through the provider's COM interfaces.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/settings/settings.h"
#include "core/text/alert_messages.h"
#include "core/views/card_view.h"
#include "support/named_device.h"
#include "support/scratch.h"
#include "ui/window/looks.h"
#include "ui/window/main_window.h"
#include "win/accessibility/window_automation.h"
#include "win/system/wide.h"

namespace quorrel::win::uia {
namespace {

// A fixed clock, given both to the window when it is drawn and to card_view() when a test works
// out the expected text, so that ages such as the pad's 95 seconds agree.
constexpr std::uint64_t kNow = 1'700'000'000;

using quorrel::testing::device;

// The screenshots' eight devices: every card state, two of them low.
std::vector<Device> eight_devices() {
  // The order matters to the tests: entry 0 is the first with a level and so the default tray
  // device, entry 1 is the low device whose banner is read, entry 5 is the pen that gets erased,
  // and the first three form the short list of the threading test. Add new devices at the end, and
  // adjust the count of 8.
  return {
      device("001a7dda7113", "Travel Mouse", DeviceKind::mouse, true, BatteryState::make_level(64),
             64, kNow),
      device("studio", "Studio Headphones", DeviceKind::headphones, true,
             BatteryState::make_level(18), 18, kNow),
      device("ergo", "Ergo Keyboard", DeviceKind::keyboard, true, BatteryState::make_level(100),
             100, kNow),
      device("presenter", "Wireless Presenter with a name far too long for its card",
             DeviceKind::other, true, BatteryState::make_level(0), 0, kNow),
      device("speaker", "Speaker & Sub", DeviceKind::headphones, true,
             BatteryState::not_reported()),
      device("pen", "Pen Tablet", DeviceKind::other, true, BatteryState::unreadable()),
      device("pad", "Game Controller", DeviceKind::gamepad, false, BatteryState::unreadable(), 35,
             kNow - 95),
      device("earbuds", "Old Earbuds", DeviceKind::headphones, false, BatteryState::unreadable()),
  };
}

// Records what the controls do; settings go to the real file, under a scratch LOCALAPPDATA.
class Host : public ui::WindowHost {
 public:
  // The qualified name is needed, as this method hides the free function inside the class. Because
  // the file is really written, tests can check a change with load_settings().
  void save_settings(const Settings& settings) override {
    calls.push_back("save");
    quorrel::save_settings(settings);
  }
  void publish_settings() override {
    calls.push_back("publish");
    // Copies the settings as they are at the moment of the call. A control that published before
    // changing the state would leave the old value here and fail its test.
    if (state != nullptr) published = state->settings;
  }
  void request_poll() override { calls.push_back("poll"); }
  void set_autostart(bool enabled) override {
    // The new state is part of the recorded text, so a toggle in the wrong direction shows in the
    // list of calls. The flag stays in memory and the machine's own autostart entry is not
    // touched.
    calls.push_back(enabled ? "set_autostart(on)" : "set_autostart(off)");
    autostart = enabled;
  }
  bool read_autostart() override {
    calls.push_back("read_autostart");
    return autostart;
  }
  // Fixed, so that results do not depend on the language of the machine running the tests.
  Language detect_language() override { return Language::En; }
  void install_fonts(Language, Language) override { calls.push_back("install_fonts"); }
  void want_level_history() override {}

  // Kept in call order and compared whole, so a missing, additional or reordered call fails a
  // test.
  std::vector<std::string> calls;
  const ui::WindowState* state = nullptr;
  std::optional<Settings> published;
  bool autostart = false;
};

template <class I>
ComPtr<I> query(IUnknown* object) {
  ComPtr<I> result;
  if (object != nullptr) object->QueryInterface(iid_of<I>, result.put_void());
  return result;
}

struct Walked {
  std::string automation_id;
  int control_type = 0;
  std::string name;
};

// Plays the application's part around the provider. A test reads or operates elements through COM,
// an action waits in the channel, and frame() takes it, draws the window and publishes a new
// description, which later reads see. The members are public because the action table below uses
// them from lambdas outside the class.
class UiaProvider : public ::testing::Test {
 public:
  UiaProvider() {
    imgui_ = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Keeps ImGui from loading or saving its layout file, which would carry state from one test to
    // the next.
    io.IniFilename = nullptr;
    io.DisplaySize = {560, 1400};  // tall enough that no card is scrolled away
    // No platform backend supplies a frame time here, and ImGui needs one above zero.
    io.DeltaTime = 1.0f / 60.0f;
    // ImGui leaves keyboard navigation off by default, and the focus tests move through the window
    // with Tab.
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
    // Maps each key to the slot of its own number, which lets press() index KeysDown with an
    // ImGuiKey directly.
    for (int key = 0; key < ImGuiKey_COUNT; ++key) io.KeyMap[key] = key;
    ImGui::GetStyle() = ui::make_style(ui::Theme::light);
    io.Fonts->AddFontDefault();
    // Without a renderer backend nothing else builds the font atlas, and NewFrame() needs it
    // built.
    io.Fonts->Build();
    state.version_text = "1.2.3";
    host.state = &state;
    snapshot.devices = eight_devices();
    snapshot.scanned = true;
    // Copies the kind and the key out of each event, so a test can compare events after the
    // elements concerned have gone.
    automation.set_event_sink([this](const AccessibleEvent& event, AutomationElement& element) {
      events.push_back({event.kind, element.key()});
    });
    // Stands in for a client's first request, which in a real window arrives as WM_GETOBJECT.
    channel->ask();
    frames(2);
  }
  // This body runs before the members are destroyed, so no member's destructor may call ImGui.
  ~UiaProvider() override { ImGui::DestroyContext(imgui_); }

  // One frame as the application runs it: the actions taken, the window drawn, then described.
  void frame() {
    std::vector<AccessibleAction> actions = channel->take_actions();
    // Held in a local until the frame ends: the recorder gets a bare pointer, while publish() puts
    // another tree in the channel.
    const auto previous = channel->tree();
    ui::AccessibilityRecorder recorder(std::move(actions), previous.get());
    ImGui::NewFrame();
    window.draw(snapshot, levels, state, host, ui::palette_for(ui::Theme::light), fonts, 1.0f, kNow,
                &recorder);
    // Ends the ImGui frame before the description is finished. The draw data is not used, as there
    // is no renderer.
    ImGui::Render();
    AccessibleNode root;
    root.role = AccessibleRole::window;
    root.automation_id = "QuorrelMainWindow";
    automation.publish(recorder.finish(std::move(root), window.focused()));
  }
  void frames(int count) {
    // Tests run two frames after an action. The first takes the action from the channel and
    // applies it; the second draws everything from the changed state, including controls that came
    // earlier in the first frame than the one operated.
    for (int i = 0; i < count; ++i) frame();
  }
  // Two frames, since ImGui sees a press as a change from up to down. Without the frame with the
  // key up, a second Tab in a row would look like one key held.
  void press(ImGuiKey key) {
    ImGui::GetIO().KeysDown[key] = true;
    frame();
    ImGui::GetIO().KeysDown[key] = false;
    frame();
  }

  ComPtr<IRawElementProviderFragment> root_fragment() const {
    ComPtr<IRawElementProviderFragment> root;
    automation.root()->QueryInterface(iid_of<IRawElementProviderFragment>, root.put_void());
    return root;
  }
  static ComPtr<IRawElementProviderFragment> go(IRawElementProviderFragment* from,
                                                NavigateDirection direction) {
    ComPtr<IRawElementProviderFragment> to;
    // S_OK with an empty pointer means there is no neighbour in that direction, and that is how a
    // walk ends. A withdrawn element answers with an error instead and fails the test here, so
    // threads reading during changes use a helper of their own.
    EXPECT_EQ(from->Navigate(direction, to.put()), S_OK);
    return to;
  }
  static std::vector<ComPtr<IRawElementProviderFragment>> children(
      IRawElementProviderFragment* of) {
    std::vector<ComPtr<IRawElementProviderFragment>> all;
    for (auto child = go(of, NavigateDirection_FirstChild); child;) {
      // The next sibling has to be fetched before this child is moved into the list, because the
      // moved-from pointer can no longer navigate.
      auto next = go(child.get(), NavigateDirection_NextSibling);
      all.push_back(std::move(child));
      child = std::move(next);
    }
    return all;
  }
  // The element whose automation ids, from the root down, are these.
  ComPtr<IRawElementProviderFragment> element(std::vector<std::string> path) const {
    // The walk starts below the root, so the root's own id does not belong in the path.
    ComPtr<IRawElementProviderFragment> at = root_fragment();
    for (const std::string& id : path) {
      ComPtr<IRawElementProviderFragment> found;
      for (auto& child : children(at.get())) {
        if (text(child.get(), kAutomationIdProperty) == id) found = std::move(child);
      }
      if (!found) {
        ADD_FAILURE() << "no element " << id;
        return {};
      }
      at = std::move(found);
    }
    return at;
  }
  template <class I>
  static ComPtr<I> pattern(IRawElementProviderFragment* element, PATTERNID id) {
    ComPtr<IRawElementProviderSimple> simple = query<IRawElementProviderSimple>(element);
    ComPtr<IUnknown> object;
    // An unsupported pattern is no error in UI Automation: the call still succeeds and the pointer
    // stays empty.
    EXPECT_EQ(simple->GetPatternProvider(id, object.put()), S_OK);
    return object.template as<I>();
  }
  static VARIANT property(IRawElementProviderFragment* element, PROPERTYID id,
                          HRESULT* status = nullptr) {
    ComPtr<IRawElementProviderSimple> simple = query<IRawElementProviderSimple>(element);
    VARIANT value;
    // Leaves the value as VT_EMPTY if the call fails, which text() turns into "" and number() into
    // -1. Status hands the result code to tests that expect a failure.
    VariantInit(&value);
    const HRESULT result = simple->GetPropertyValue(id, &value);
    if (status != nullptr) *status = result;
    return value;
  }
  static std::string text(IRawElementProviderFragment* element, PROPERTYID id) {
    VARIANT value = property(element, id);
    // Anything but a string reads as "", so a property that is absent and one that is empty look
    // the same to the caller. The string belongs to this function, which frees it with
    // VariantClear() after the conversion.
    std::string result = value.vt == VT_BSTR ? from_wide(value.bstrVal) : "";
    VariantClear(&value);
    return result;
  }
  static int number(IRawElementProviderFragment* element, PROPERTYID id) {
    const VARIANT value = property(element, id);
    // A true VARIANT_BOOL is stored as -1, the very value used here for "no number", so booleans
    // are turned into 1 and 0 first.
    return value.vt == VT_I4 ? value.lVal : value.vt == VT_BOOL ? (value.boolVal ? 1 : 0) : -1;
  }
  static Walked walked(IRawElementProviderFragment* element) {
    return {text(element, kAutomationIdProperty), number(element, kControlTypeProperty),
            text(element, kNameProperty)};
  }

  // Must stay above the override, whose initializer uses its path. Destruction runs in reverse, so
  // LOCALAPPDATA stops pointing at the folder before the folder goes.
  testing::ScratchDir data;
  testing::EnvOverride local_app_data{"LOCALAPPDATA", data.str()};
  ImGuiContext* imgui_ = nullptr;
  Host host;
  ui::WindowState state;
  ui::DeviceSnapshot snapshot;
  LevelHistories levels;
  ui::WindowFonts fonts;
  ui::MainWindow window;
  // Counts the channel's requests for a frame. Declared before the channel, whose callback
  // increments it.
  std::atomic<int> wakes{0};
  std::shared_ptr<AccessibilityChannel> channel =
      std::make_shared<AccessibilityChannel>([this] { ++wakes; });
  // No window handle: the provider's objects are called directly, so no message has to travel. The
  // channel is the one frame() uses, which is how actions and descriptions meet, and it must be
  // declared first.
  WindowAutomation automation{nullptr, channel};
  std::vector<std::pair<AccessibleEventKind, std::string>> events;
};

// The ids, control types and names a reader meets, in reading order, for a window in this
// language.
std::vector<Walked> expected_top_level(const Messages& m, const AlertMessages& alerts) {
  // An empty name means "not compared in the loop": banner names are put together from a title and
  // a detail, and the first is checked on its own. The threshold's name is there twice, for the
  // slider and for the box beside it. The version is the fixture's "1.2.3" with a "v" in front.
  return {
      {"heading", kTextControl, std::string(m.devices_heading)},
      {"refresh", kButtonControl, std::string(m.refresh)},
      {"banner:studio", kGroupControl, ""},
      {"banner:presenter", kGroupControl, ""},
      {"devices", kListControl, std::string(m.devices_heading)},
      {"threshold", kSliderControl, std::string(m.warn_threshold)},
      {"threshold_value", kSpinnerControl, std::string(m.warn_threshold)},
      {"critical_value", kSpinnerControl, std::string(alerts.critical_label)},
      {"autostart", kCheckBoxControl, std::string(m.start_with_windows)},
      {"device_icons", kCheckBoxControl, std::string(m.device_icons_label)},
      {"notify_charged", kCheckBoxControl, std::string(alerts.notify_charged)},
      {"auto_update", kCheckBoxControl, std::string(m.auto_update_label)},
      {"language", kComboBoxControl, std::string(m.language_label)},
      {"version", kTextControl, "v1.2.3"},
  };
}

class UiaTree : public UiaProvider, public ::testing::WithParamInterface<Language> {};

TEST_P(UiaTree, ReadsInReadingOrderWithTheNamesTheWindowShows) {
  const Language language = GetParam();
  state.language = language;
  state.messages = &messages_for(language);
  // The constructor's frames were drawn before the language was set, so the tree has to be
  // described afresh before it is read.
  frames(2);
  const Messages& m = *state.messages;

  const auto top = children(root_fragment().get());
  const std::vector<Walked> expected = expected_top_level(m, alert_messages_for(language));
  // An ASSERT, as the loop below indexes both lists with one counter.
  ASSERT_EQ(top.size(), expected.size());
  for (std::size_t i = 0; i < top.size(); ++i) {
    const Walked got = walked(top[i].get());
    SCOPED_TRACE(expected[i].automation_id);
    EXPECT_EQ(got.automation_id, expected[i].automation_id);
    EXPECT_EQ(got.control_type, expected[i].control_type);
    // Skips the banners, whose expected name is left empty in the table.
    if (!expected[i].name.empty()) {
      EXPECT_EQ(got.name, expected[i].name);
    }
    // Every child leads back to the root.
    EXPECT_EQ(go(top[i].get(), NavigateDirection_Parent).get(),
              static_cast<IRawElementProviderFragment*>(root_fragment().get()));
  }
  // A banner reads as the banner shows: its title, then its detail.
  EXPECT_EQ(text(top[2].get(), kNameProperty),
            std::string(m.low_battery) + " " + low_battery_detail(snapshot.devices[1], m));
  // Assertive, so that a screen reader may interrupt what it is saying for a low battery.
  EXPECT_EQ(number(top[2].get(), kLiveSettingProperty), kLiveAssertive);

  // One list item per card, each with what its card says and its place in the list.
  const auto cards = children(element({"devices"}).get());
  ASSERT_EQ(cards.size(), 8u);
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const Device& d = snapshot.devices[i];
    // Built from the same threshold and clock that frame() passes to the window, so its status
    // text must match the drawn card word for word.
    const CardView view = card_view(d, m, state.settings.threshold, kNow);
    SCOPED_TRACE(d.name);
    EXPECT_EQ(text(cards[i].get(), kAutomationIdProperty), "device:" + d.id);
    EXPECT_EQ(number(cards[i].get(), kControlTypeProperty), kListItemControl);
    const std::string name = text(cards[i].get(), kNameProperty);
    // The name must begin with the device's own name, which is what a reader hears first; the
    // kind, status and level may stand anywhere after it.
    EXPECT_EQ(name.find(d.name), 0u) << name;
    EXPECT_NE(name.find(std::string(view.kind_label)), std::string::npos) << name;
    EXPECT_NE(name.find(view.status), std::string::npos) << name;
    if (view.level) {
      EXPECT_NE(name.find(level_text(*view.level)), std::string::npos) << name;
    }
    // Positions count from 1: the first card, index 0, reports 1 of 8.
    EXPECT_EQ(number(cards[i].get(), kPositionInSetProperty), static_cast<int>(i) + 1);
    EXPECT_EQ(number(cards[i].get(), kSizeOfSetProperty), 8);
    // A card with a level bar has the bar's history first, as the bar comes before the choice.
    const auto parts = children(cards[i].get());
    // Two parts with a level, the history and the tray choice; one without, the tray choice alone.
    ASSERT_EQ(parts.size(), view.level ? 2u : 1u);
    if (view.level) {
      EXPECT_EQ(text(parts[0].get(), kAutomationIdProperty), "level_history");
      EXPECT_EQ(number(parts[0].get(), kIsKeyboardFocusableProperty), 1);
    }
    // The tray choice comes last in both shapes, so it is found from the end.
    const auto& radio = parts.back();
    EXPECT_EQ(walked(radio.get()).control_type, kRadioButtonControl);
    EXPECT_EQ(text(radio.get(), kNameProperty), std::string(m.tray_icon));
    // The tray device is the first one with a level while none is chosen.
    EXPECT_EQ(number(radio.get(), kSelectionItemIsSelectedProperty), i == 0 ? 1 : 0);
  }

  // Fourteen languages, each named as the chooser lists it, the current one selected.
  const auto entries = children(element({"language"}).get());
  // The entries can be read although nothing has opened the list, so a client can choose a
  // language without expanding it first.
  ASSERT_EQ(entries.size(), kAllLanguages.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(text(entries[i].get(), kNameProperty),
              std::string(language_display_name(kAllLanguages[i])));
    EXPECT_EQ(number(entries[i].get(), kSelectionItemIsSelectedProperty),
              kAllLanguages[i] == language);
  }
  EXPECT_EQ(text(element({"device_icons"}).get(), kHelpTextProperty),
            std::string(m.device_icons_hint));
  EXPECT_EQ(text(element({"auto_update"}).get(), kHelpTextProperty),
            std::string(m.auto_update_hint));
  // A check box without a hint; the empty text shows that it does not pick up a neighbour's.
  EXPECT_EQ(text(element({"autostart"}).get(), kHelpTextProperty), "");
  EXPECT_EQ(text(element({"refresh"}).get(), kFrameworkIdProperty), "Quorrel");
}

// GoogleTest allows only letters, digits and underscores in these names, so a language added here
// needs a code made up of those, or a different naming function.
INSTANTIATE_TEST_SUITE_P(Languages, UiaTree, ::testing::Values(Language::En, Language::Ja),
                         [](const auto& info) { return std::string(language_code(info.param)); });

TEST_F(UiaProvider, RuntimeIdsAreUniqueAndTheSameInEveryLanguage) {
  const auto ids = [&] {
    // Keyed by the path of automation ids, which is free of translated text, so the maps of two
    // languages can be compared entry by entry.
    std::map<std::string, std::vector<int>> all;
    std::function<void(IRawElementProviderFragment*, const std::string&)> walk =
        [&](IRawElementProviderFragment* at, const std::string& path) {
          for (auto& child : children(at)) {
            SAFEARRAY* array = nullptr;
            EXPECT_EQ(child->GetRuntimeId(&array), S_OK);
            std::vector<int> id;
            // The upper bound is the last index, not the count: two numbers give 1, and the loop
            // includes it. Starting at -1 makes the loop read nothing if the bound cannot be had.
            LONG last = -1;
            SafeArrayGetUBound(array, 1, &last);
            for (LONG i = 0; i <= last; ++i) {
              int value = 0;
              SafeArrayGetElement(array, &i, &value);
              id.push_back(value);
            }
            // GetRuntimeId() hands the array over to the caller, who has to free it.
            SafeArrayDestroy(array);
            const std::string here = path + "/" + text(child.get(), kAutomationIdProperty);
            all[here] = id;
            walk(child.get(), here);
          }
        };
    walk(root_fragment().get(), "");
    return all;
  };
  const auto english = ids();
  std::set<std::vector<int>> distinct;
  for (const auto& [path, id] : english) {
    ASSERT_EQ(id.size(), 2u) << path;
    // This first number tells UI Automation to put the window's own id in front. It is the same
    // for each element, so the second number alone has to tell them apart.
    EXPECT_EQ(id[0], kAppendRuntimeId) << path;
    distinct.insert(id);
  }
  // As many different ids as paths means that no two elements share one.
  EXPECT_EQ(distinct.size(), english.size());
  state.language = Language::ZhHans;
  state.messages = &messages_for(Language::ZhHans);
  frames(2);
  // Compares paths and ids together, so an id derived from a translated name would fail, and so
  // would a control missing in one language.
  EXPECT_EQ(ids(), english);
}

// Each action by UI Automation against the same action by mouse or keyboard: the calls the
// control makes (saving, publishing, polling) and what holds afterwards.
struct ActionCase {
  const char* name;
  std::vector<std::string> path;
  // Runs before any frame, so S_OK means that the action was accepted, not that it was carried
  // out.
  std::function<HRESULT(IRawElementProviderFragment*)> act;
  // The exact calls in order, with nothing else in between.
  std::vector<std::string> calls;
  // Runs after the frames and looks at the results: the saved file, the published copy, the
  // window's state or the tree read again.
  std::function<void(const UiaProvider&, const Host&, const ui::WindowState&)> check;
};

class UiaActions : public UiaProvider, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(UiaActions, DoWhatTheMouseDoes) {
  const ActionCase& c = GetParam();
  // Drops whatever the constructor's frames called, so the comparison covers this action alone.
  host.calls.clear();
  ComPtr<IRawElementProviderFragment> target = element(c.path);
  // An element that was not found would be a null pointer in the call below.
  ASSERT_TRUE(target);
  ASSERT_EQ(c.act(target.get()), S_OK);
  // Queued for the UI thread, which is woken for it; nothing happens before its frame.
  EXPECT_GT(wakes.load(), 0);
  EXPECT_TRUE(host.calls.empty());
  frames(2);
  EXPECT_EQ(host.calls, c.calls);
  c.check(*this, host, state);
}

// The calls differ by what depends on the setting. The tray device and the threshold are saved,
// published and followed by a poll; the device icons and the language need no poll; automatic
// updates are just saved. A new control needs its own row with the calls its mouse handling makes.
const ActionCase kActionCases[] = {
    {"RefreshInvoked",
     {"refresh"},
     [](IRawElementProviderFragment* e) {
       return UiaProvider::pattern<IInvokeProvider>(e, kInvokePattern)->Invoke();
     },
     {"poll"},
     [](const UiaProvider&, const Host&, const ui::WindowState&) {}},
    {"TrayDeviceSelected",
     {"devices", "device:ergo", "tray"},
     [](IRawElementProviderFragment* e) {
       return UiaProvider::pattern<ISelectionItemProvider>(e, kSelectionItemPattern)->Select();
     },
     {"save", "publish", "poll"},
     [](const UiaProvider& t, const Host& h, const ui::WindowState&) {
       // Read back from the file, while the next line looks at the copy taken when the settings
       // were published; each could be wrong without the other.
       EXPECT_EQ(load_settings().tray_device, std::optional<std::string>("ergo"));
       EXPECT_EQ(h.published->tray_device, std::optional<std::string>("ergo"));
       EXPECT_EQ(UiaProvider::number(t.element({"devices", "device:ergo", "tray"}).get(),
                                     kSelectionItemIsSelectedProperty),
                 1);
     }},
    {"SliderSet",
     {"threshold"},
     [](IRawElementProviderFragment* e) {
       return UiaProvider::pattern<IRangeValueProvider>(e, kRangeValuePattern)->SetValue(30.0);
     },
     {"save", "publish", "poll"},
     [](const UiaProvider& t, const Host& h, const ui::WindowState&) {
       EXPECT_EQ(load_settings().threshold, 30);
       EXPECT_EQ(h.published->threshold, 30);
       // Starts at 0, which is outside the slider's range, so a getter that wrote nothing cannot
       // pass for 30.
       double value = 0;
       UiaProvider::pattern<IRangeValueProvider>(t.element({"threshold"}).get(), kRangeValuePattern)
           ->get_Value(&value);
       EXPECT_EQ(value, 30.0);
     }},
    {"ValueBoxTyped",
     {"threshold_value"},
     [](IRawElementProviderFragment* e) {
       // The percent sign is accepted on the way in and shown on the way out, while the number 12
       // is what gets saved.
       return UiaProvider::pattern<IValueProvider>(e, kValuePattern)->SetValue(L"12%");
     },
     {"save", "publish", "poll"},
     [](const UiaProvider& t, const Host&, const ui::WindowState&) {
       EXPECT_EQ(load_settings().threshold, 12);
       EXPECT_EQ(UiaProvider::text(t.element({"threshold_value"}).get(), kValueValueProperty),
                 "12%");
     }},
    {"AutostartToggled",
     {"autostart"},
     [](IRawElementProviderFragment* e) {
       return UiaProvider::pattern<IToggleProvider>(e, kTogglePattern)->Toggle();
     },
     {"set_autostart(on)", "read_autostart"},
     [](const UiaProvider& t, const Host&, const ui::WindowState& s) {
       // Host starts with autostart off, so one toggle turns it on. The state is read back after
       // setting, so the box shows what the host reports and not just what was asked for.
       EXPECT_TRUE(s.autostart_enabled);
       EXPECT_EQ(UiaProvider::number(t.element({"autostart"}).get(), kToggleStateProperty),
                 ToggleState_On);
     }},
    {"DeviceIconsToggled",
     {"device_icons"},
     [](IRawElementProviderFragment* e) {
       return UiaProvider::pattern<IToggleProvider>(e, kTogglePattern)->Toggle();
     },
     {"save", "publish"},
     [](const UiaProvider&, const Host& h, const ui::WindowState&) {
       EXPECT_TRUE(load_settings().device_icons);
       EXPECT_TRUE(h.published->device_icons);
     }},
    {"AutoUpdateToggled",
     {"auto_update"},
     [](IRawElementProviderFragment* e) {
       return UiaProvider::pattern<IToggleProvider>(e, kTogglePattern)->Toggle();
     },
     {"save"},
     [](const UiaProvider&, const Host&, const ui::WindowState& s) {
       // Starts switched on, unlike the device icons, so one toggle turns it off. There is no
       // published copy to check, as this setting is not published.
       EXPECT_FALSE(s.settings.auto_update);
       EXPECT_FALSE(load_settings().auto_update);
     }},
    {"LanguageSelected",
     {"language", "language:Ja"},
     [](IRawElementProviderFragment* e) {
       return UiaProvider::pattern<ISelectionItemProvider>(e, kSelectionItemPattern)->Select();
     },
     {"install_fonts", "save", "publish"},
     [](const UiaProvider& t, const Host& h, const ui::WindowState& s) {
       EXPECT_EQ(s.language, Language::Ja);
       EXPECT_EQ(load_settings().language, std::optional<Language>(Language::Ja));
       EXPECT_EQ(h.published->language, std::optional<Language>(Language::Ja));
       // The heading is drawn near the top and the chooser near the end, so the new text depends
       // on the second frame.
       EXPECT_EQ(UiaProvider::text(t.element({"heading"}).get(), kNameProperty),
                 std::string(messages_for(Language::Ja).devices_heading));
     }},
    {"LanguageListExpanded",
     {"language"},
     [](IRawElementProviderFragment* e) {
       // Opening the list changes no setting, which the empty list of calls below confirms.
       return UiaProvider::pattern<IExpandCollapseProvider>(e, kExpandCollapsePattern)->Expand();
     },
     {},
     [](const UiaProvider& t, const Host&, const ui::WindowState&) {
       EXPECT_EQ(UiaProvider::number(t.element({"language"}).get(), kExpandCollapseStateProperty),
                 ExpandCollapseState_Expanded);
       // Drawn now: the entries have a place on the screen.
       UiaRect bounds{};
       // The entries are in the tree even while the list is closed, so finding one proves nothing;
       // a height above zero does.
       t.element({"language", "language:De"})->get_BoundingRectangle(&bounds);
       EXPECT_GT(bounds.height, 0);
     }},
};

// The case's name becomes part of the test's name, so it has to be unique in the table and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Patterns, UiaActions, ::testing::ValuesIn(kActionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiaProvider, ActionsOutsideWhatTheControlAllowsAreRefused) {
  host.calls.clear();
  auto slider = pattern<IRangeValueProvider>(element({"threshold"}).get(), kRangeValuePattern);
  // 4 and 51 are the nearest whole numbers outside the range of 5 to 50.
  EXPECT_EQ(slider->SetValue(4.0), E_INVALIDARG);
  EXPECT_EQ(slider->SetValue(51.0), E_INVALIDARG);
  double minimum = 0, maximum = 0, small = 0, large = 0;
  slider->get_Minimum(&minimum);
  slider->get_Maximum(&maximum);
  slider->get_SmallChange(&small);
  slider->get_LargeChange(&large);
  EXPECT_EQ(std::vector<double>({minimum, maximum, small, large}),
            std::vector<double>({5, 50, 1, 5}));
  // A button has no toggle state, a check box no invoke.
  ComPtr<IUnknown> none;
  // Called directly because the pointer alone matters here: a client learns from its being empty
  // that the control lacks the pattern.
  query<IRawElementProviderSimple>(element({"refresh"}).get())
      ->GetPatternProvider(kTogglePattern, none.put());
  EXPECT_FALSE(none);
  query<IRawElementProviderSimple>(element({"autostart"}).get())
      ->GetPatternProvider(kInvokePattern, none.put());
  EXPECT_FALSE(none);
  // The language chooser's text changes through its entries only.
  auto chooser = pattern<IValueProvider>(element({"language"}).get(), kValuePattern);
  // A different error from the slider's: there the value was wrong, while here no text at all can
  // be set, not even a language's correct name.
  EXPECT_EQ(chooser->SetValue(L"Deutsch"), kInvalidOperation);
  // The value box takes what could be typed into it, within the slider's range.
  auto box = pattern<IValueProvider>(element({"threshold_value"}).get(), kValuePattern);
  // One for each reason: nothing typed, no number, not a whole number, below 5, above 50 with a
  // percent sign, and negative.
  for (const wchar_t* refused : {L"", L"abc", L"2.5", L"4", L"51%", L"-7"}) {
    EXPECT_EQ(box->SetValue(refused), E_INVALIDARG) << from_wide(refused);
  }
  // Gives anything queued by mistake the chance to run; without these frames the check below would
  // pass even if a refused value had been accepted.
  frames(2);
  EXPECT_TRUE(host.calls.empty());
}

TEST_F(UiaProvider, FocusFollowsTabAndAClientCanMoveIt) {
  // Nothing has the focus before the first Tab or click: nothing shows it and no key works a
  // control, although ImGui has picked Refresh for its navigation.
  ComPtr<IRawElementProviderFragmentRoot> root =
      query<IRawElementProviderFragmentRoot>(automation.root());
  ComPtr<IRawElementProviderFragment> focused;
  // S_OK with no element is the answer for "nothing has the focus"; it is not an error.
  ASSERT_EQ(root->GetFocus(focused.put()), S_OK);
  EXPECT_FALSE(focused);
  EXPECT_EQ(number(element({"refresh"}).get(), kHasKeyboardFocusProperty), 0);
  // Space works the focused control, so if Refresh counted as focused this would record a poll.
  press(ImGuiKey_Space);
  EXPECT_TRUE(host.calls.empty());
  events.clear();
  std::vector<std::string> focus;
  for (int i = 0; i < 5; ++i) {
    press(ImGuiKey_Tab);
    for (const auto& [kind, key] : events) {
      // Events carry keys, which name a control in the whole window, as in "tray:studio", where
      // the automation id is a mere "tray". Collecting after each press keeps the order and would
      // show a move told twice.
      if (kind == AccessibleEventKind::focus_changed) focus.push_back(key);
    }
    events.clear();
  }
  // Each Tab moves it, and is told once, the level bars included.
  EXPECT_EQ(focus, (std::vector<std::string>{"refresh", "level:001a7dda7113", "tray:001a7dda7113",
                                             "level:studio", "tray:studio"}));
  auto studio = element({"devices", "device:studio", "tray"});
  EXPECT_EQ(number(studio.get(), kHasKeyboardFocusProperty), 1);
  EXPECT_EQ(number(element({"refresh"}).get(), kHasKeyboardFocusProperty), 0);
  ASSERT_EQ(root->GetFocus(focused.put()), S_OK);
  EXPECT_EQ(text(focused.get(), kAutomationIdProperty), "tray");
  // A level bar reads as its tooltip's chart in words.
  auto bar = element({"devices", "device:studio", "level_history"});
  EXPECT_EQ(number(bar.get(), kIsKeyboardFocusableProperty), 1);
  // The fixture's level histories are left empty, so the bar reads as the sentence for no recorded
  // levels.
  EXPECT_EQ(text(bar.get(), kNameProperty), "No battery levels recorded in the last 7 days");

  // SetFocus goes where Tab would have gone, and the next Tab goes on from there.
  ASSERT_EQ(element({"threshold"})->SetFocus(), S_OK);
  frames(2);
  EXPECT_EQ(number(element({"threshold"}).get(), kHasKeyboardFocusProperty), 1);
  press(ImGuiKey_Tab);
  EXPECT_EQ(number(element({"threshold_value"}).get(), kHasKeyboardFocusProperty), 1);
}

TEST_F(UiaProvider, EventsFollowWhatChanges) {
  // Drops the events of the constructor's frames, in which everything was new.
  events.clear();
  // A device comes, low: the list changes and its banner is announced.
  snapshot.devices.push_back(
      device("new", "New Mouse", DeviceKind::mouse, true, BatteryState::make_level(9), 9, kNow));
  // One frame is enough, as the snapshot was changed directly before drawing; an action sent
  // through the channel gets two.
  frame();
  // Looks for the pair anywhere in the list, so these checks depend neither on order nor on how
  // often an event was sent.
  const auto has = [&](AccessibleEventKind kind, const std::string& key) {
    return std::find(events.begin(), events.end(), std::make_pair(kind, key)) != events.end();
  };
  EXPECT_TRUE(has(AccessibleEventKind::structure_changed, "devices"));
  EXPECT_TRUE(has(AccessibleEventKind::notification, "banner:new"));
  // Banners already there when the list changed are not announced again.
  EXPECT_FALSE(has(AccessibleEventKind::notification, "banner:studio"));
  events.clear();
  // A level changes: the card's name changes with it.
  snapshot.devices[0].battery = BatteryState::make_level(63);
  frame();
  EXPECT_TRUE(has(AccessibleEventKind::property_changed, "device:001a7dda7113"));
  // Going from 64 to 63 changes text inside a card but neither adds nor removes one; a structure
  // event would make a reader go through the list again for nothing.
  EXPECT_FALSE(has(AccessibleEventKind::structure_changed, "devices"));
  events.clear();
  pattern<IRangeValueProvider>(element({"threshold"}).get(), kRangeValuePattern)->SetValue(40.0);
  frames(2);
  // Slider and value box show the same setting, so one change has to be told for both.
  EXPECT_TRUE(has(AccessibleEventKind::property_changed, "threshold"));
  EXPECT_TRUE(has(AccessibleEventKind::property_changed, "threshold_value"));
  // A threshold of 40 makes the 35 % of nobody low, but shows no banner for a disconnected pad.
  EXPECT_FALSE(has(AccessibleEventKind::notification, "banner:pad"));
}

TEST_F(UiaProvider, AStaleElementIsNotAvailable) {
  auto refresh = element({"refresh"});
  auto pen = element({"devices", "device:pen"});
  // Obtained while the window is still described, since a client may hold a pattern for as long as
  // it likes and call it after the window has gone.
  auto invoke = pattern<IInvokeProvider>(refresh.get(), kInvokePattern);
  automation.withdraw();  // the window hid
  HRESULT status = S_OK;
  property(refresh.get(), kNameProperty, &status);
  EXPECT_EQ(status, kElementNotAvailable);
  // Refused at once and not queued, so no action is left waiting for when the window is shown
  // again.
  EXPECT_EQ(invoke->Invoke(), kElementNotAvailable);
  ComPtr<IRawElementProviderFragment> next;
  EXPECT_EQ(refresh->Navigate(NavigateDirection_NextSibling, next.put()), kElementNotAvailable);
  UiaRect rect{};
  EXPECT_EQ(refresh->get_BoundingRectangle(&rect), kElementNotAvailable);

  // Shown again, the same control answers; a device that went meanwhile does not.
  snapshot.devices.erase(snapshot.devices.begin() + 5);
  // The erased entry 5 is the pen. This frame publishes a new tree, in which the old Refresh
  // pointer finds its control again: an element stands for a control, not for a place in one
  // particular tree.
  frame();
  EXPECT_EQ(text(refresh.get(), kAutomationIdProperty), "refresh");
  property(pen.get(), kNameProperty, &status);
  EXPECT_EQ(status, kElementNotAvailable);
}

TEST_F(UiaProvider, ReadersOnManyThreadsWhileTheListChanges) {
  std::atomic<bool> done{false};
  std::atomic<int> reads{0};
  // Counts values that fit neither list, as when a reader sees half of one description and half of
  // another; "unexpected" counts result codes other than success and "not available".
  std::atomic<int> torn{0};
  std::atomic<int> unexpected{0};
  const std::vector<Device> all = eight_devices();
  // The start of the long list, so a device's position is the same in both: the keyboard is third
  // of 3 and third of 8.
  const std::vector<Device> few(all.begin(), all.begin() + 3);
  std::vector<std::thread> readers;
  for (int r = 0; r < 4; ++r) {
    // The readers only count problems, and the test's own thread judges the totals after joining
    // them.
    readers.emplace_back([&] {
      // Elements go while a reader holds them: a call then answers "not available", which a
      // reader takes as the end of that walk.
      const auto step = [&](IRawElementProviderFragment* from, NavigateDirection direction) {
        ComPtr<IRawElementProviderFragment> to;
        const HRESULT result = from->Navigate(direction, to.put());
        if (result != S_OK && result != kElementNotAvailable) ++unexpected;
        return to;
      };
      while (!done) {
        ComPtr<IRawElementProviderFragment> list;
        for (auto child = step(root_fragment().get(), NavigateDirection_FirstChild); child;
             child = step(child.get(), NavigateDirection_NextSibling)) {
          if (text(child.get(), kAutomationIdProperty) == "devices") list = std::move(child);
          // Has to leave before the loop steps on, because the child was moved into "list" and is
          // now empty.
          if (list) break;
        }
        if (!list) continue;
        for (auto card = step(list.get(), NavigateDirection_FirstChild); card;
             card = step(card.get(), NavigateDirection_NextSibling)) {
          // Each call reads one whole description: a card's place is its place in one of the
          // two lists (the short one is the long one's start), and the size is one of theirs.
          const std::string id = text(card.get(), kAutomationIdProperty);
          const int position = number(card.get(), kPositionInSetProperty);
          const int size = number(card.get(), kSizeOfSetProperty);
          const std::string name = text(card.get(), kNameProperty);
          const auto at = std::find_if(all.begin(), all.end(),
                                       [&](const Device& d) { return "device:" + d.id == id; });
          // Each property is a call of its own, and the tree may be replaced between two of them.
          // An empty id or a -1 therefore means that the element went meanwhile and is passed
          // over, and values are not compared across calls: position 5 next to size 3 can be
          // right.
          if (!id.empty() && at == all.end()) ++torn;
          if (at != all.end() && position != -1 && position != at - all.begin() + 1) ++torn;
          if (size != -1 && size != 8 && size != 3) ++torn;
          // Searching backwards from position 0 tests just the start of the name.
          if (at != all.end() && !name.empty() && name.rfind(at->name, 0) != 0) ++torn;
          ++reads;
        }
      }
    });
  }
  // Bounded: enough frames that the readers overlap many changes.
  for (int i = 0; i < 300 || reads.load() < 200; ++i) {
    // This thread alone touches the snapshot. The readers see published descriptions, so the swap
    // between three and eight devices on each frame needs no lock here.
    snapshot.devices = i % 2 == 0 ? few : all;
    frame();
    // Runs at least 300 frames and goes on until there are 200 reads, but stops soon after 5000 so
    // that readers who get nowhere cannot hang the test.
    if (i > 5000) break;
  }
  // Must come before the joins, as the readers loop until it is set. Do not put an ASSERT between
  // starting and joining them: returning early would destroy running threads and end the whole
  // process.
  done = true;
  for (std::thread& reader : readers) reader.join();
  EXPECT_EQ(torn.load(), 0);
  EXPECT_EQ(unexpected.load(), 0);
  // Without any reads the two zeros above would prove nothing. It asks for more than 0 and not
  // 200, as the frame limit may end the loop first on a slow machine.
  EXPECT_GT(reads.load(), 0);
}

// Only a UI Automation client's own request makes the window describe itself: an MSAA request
// for the client area does not, and a disconnected window answers nobody.
TEST(UiaWindow, OnlyAClientsRequestTurnsTheDescriptionOn) {
  // A system window class, so none has to be registered, and the window is not shown. The test
  // hands its messages to handle_message() itself instead of sending them.
  const HWND window = CreateWindowExW(0, L"STATIC", L"Quorrel", WS_OVERLAPPEDWINDOW, 0, 0, 200,
                                      200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(window, nullptr);
  std::atomic<int> wakes{0};
  auto channel = std::make_shared<AccessibilityChannel>([&] { ++wakes; });
  {
    // The block ends the automation object's life before its window is destroyed.
    WindowAutomation automation(window, channel);
    // An empty result means that the message is left to normal handling, so a tool using the older
    // interface costs the window no descriptions.
    EXPECT_EQ(automation.handle_message(WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT)),
              std::nullopt);
    EXPECT_FALSE(channel->asked());
    EXPECT_EQ(wakes.load(), 0);

    const auto answer = automation.handle_message(WM_GETOBJECT, 0, kRootObjectId);
    ASSERT_TRUE(answer.has_value());
    // The value the window procedure has to return to the client; 0 would mean that there is no
    // provider.
    EXPECT_NE(*answer, 0);
    EXPECT_TRUE(channel->asked());
    EXPECT_EQ(wakes.load(), 1);  // one frame, which publishes the first description
    automation.handle_message(WM_GETOBJECT, 0, kRootObjectId);
    // The channel has been asked already, so a repeated request does not wake the UI thread again.
    EXPECT_EQ(wakes.load(), 1);

    automation.publish(AccessibilityTree{});
    // A tree without elements still counts as a description; a null tree means that there is none.
    EXPECT_NE(channel->tree(), nullptr);
    // FALSE says that the window is being hidden. The description is withdrawn on the way, and the
    // message still goes on to its normal handling.
    EXPECT_EQ(automation.handle_message(WM_SHOWWINDOW, FALSE, 0), std::nullopt);
    EXPECT_EQ(channel->tree(), nullptr);  // hidden: nothing to serve

    automation.disconnect();
    // The same request that got an answer above; after disconnecting it is treated like any
    // message the object does not handle.
    EXPECT_EQ(automation.handle_message(WM_GETOBJECT, 0, kRootObjectId), std::nullopt);
  }
  DestroyWindow(window);
}

}  // namespace
}  // namespace quorrel::win::uia
