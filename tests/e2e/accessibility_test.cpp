// quorrel.exe's window read from another process through the system's UI Automation client, as
// a screen reader reads it. Wine 8's client answers names, control types, automation ids,
// runtime ids and navigation; it has no patterns and no events, which the in-process tests cover.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/accessibility/accessibility_tree.h"
#include "core/text/alert_messages.h"
#include "core/text/language.h"
#include "core/text/messages.h"
#include "core/text/sharing_messages.h"
#include "e2e/quorrel_fixture.h"
#include "scripted_runtime/harness.h"
#include "win/accessibility/uia_declarations.h"
#include "win/system/wide.h"

namespace quorrel::e2e {
namespace {

using namespace win::uia;

// The screenshots' eight devices, in a file that can change while the program runs. Only the
// mouse has an id of its own; the others are named by the simulation.
const char kEightDevices[] =
    R"([{"name":"Travel Mouse","id":"001a7dda7113","kind":"mouse","le":true,"level":64},)"
    R"({"name":"Studio Headphones","kind":"headphones","level":18},)"
    R"({"name":"Ergo Keyboard","kind":"keyboard","le":true,"level":100},)"
    R"({"name":"Wireless Presenter with a name far too long for its card","kind":"other","level":0},)"
    R"({"name":"Speaker & Sub","kind":"headphones"},)"
    R"({"name":"Pen Tablet","kind":"other","le":true,"unreadable":true},)"
    R"({"name":"Game Controller","kind":"gamepad","connected":false},)"
    R"({"name":"Old Earbuds","kind":"headphones","connected":false}])";
const char* const kDeviceNames[] = {
    "Travel Mouse",    "Studio Headphones",
    "Ergo Keyboard",   "Wireless Presenter with a name far too long for its card",
    "Speaker & Sub",   "Pen Tablet",
    "Game Controller", "Old Earbuds"};
const char kThreeDevices[] =
    R"([{"name":"Travel Mouse","id":"001a7dda7113","kind":"mouse","le":true,"level":64},)"
    R"({"name":"Studio Headphones","kind":"headphones","level":18},)"
    R"({"name":"Ergo Keyboard","kind":"keyboard","le":true,"level":100}])";

// The client functions, loaded from the system's library as a reader without the SDK would.
class Client {
 public:
  Client() : module_(LoadLibraryW(L"uiautomationcore.dll")) {
    if (module_ == nullptr) return;
    load(from_handle_, "UiaNodeFromHandle");
    load(navigate_, "UiaNavigate");
    load(property_, "UiaGetPropertyValue");
    load(runtime_id_, "UiaGetRuntimeId");
    load(from_variant_, "UiaHUiaNodeFromVariant");
    load(release_, "UiaNodeRelease");
  }
  bool ready() const {
    return from_handle_ && navigate_ && property_ && runtime_id_ && from_variant_ && release_;
  }

  class Node {
   public:
    Node(const Client& client, HUIANODE node) : client_(&client), node_(node) {}
    Node(Node&& other) noexcept
        : client_(other.client_), node_(std::exchange(other.node_, nullptr)) {}
    Node& operator=(Node&& other) noexcept {
      std::swap(node_, other.node_);
      client_ = other.client_;
      return *this;
    }
    ~Node() {
      if (node_ != nullptr) client_->release_(node_);
    }
    HUIANODE get() const { return node_; }

   private:
    const Client* client_;
    HUIANODE node_;
  };

  std::optional<Node> window(HWND hwnd) const {
    HUIANODE node = nullptr;
    if (from_handle_(hwnd, &node) != S_OK || node == nullptr) return std::nullopt;
    return Node(*this, node);
  }
  // Nothing past the end, and nothing for an element that went.
  std::optional<Node> go(const Node& from, NavigateDirection direction) const {
    UiaCondition all{ConditionType_True};
    UiaCacheRequest request{&all, TreeScope_Element,         nullptr, 0, nullptr,
                            0,    AutomationElementMode_Full};
    SAFEARRAY* found = nullptr;
    BSTR structure = nullptr;
    const HRESULT result = navigate_(from.get(), direction, &all, &request, &found, &structure);
    SysFreeString(structure);
    if (result != S_OK || found == nullptr) {
      if (found != nullptr) SafeArrayDestroy(found);
      return std::nullopt;
    }
    std::optional<Node> node;
    LONG at[2] = {0, 0};
    VARIANT value;
    VariantInit(&value);
    if (SafeArrayGetElement(found, at, &value) == S_OK) {
      HUIANODE handle = nullptr;
      if (from_variant_(&value, &handle) == S_OK && handle != nullptr) node.emplace(*this, handle);
    }
    VariantClear(&value);
    SafeArrayDestroy(found);
    return node;
  }
  std::string text(const Node& node, PROPERTYID property) const {
    VARIANT value;
    VariantInit(&value);
    std::string result;
    if (property_(node.get(), property, &value) == S_OK && value.vt == VT_BSTR) {
      result = win::from_wide(value.bstrVal);
    }
    VariantClear(&value);
    return result;
  }
  int number(const Node& node, PROPERTYID property) const {
    VARIANT value;
    VariantInit(&value);
    int result = -1;
    if (property_(node.get(), property, &value) == S_OK && value.vt == VT_I4) result = value.lVal;
    VariantClear(&value);
    return result;
  }
  std::vector<int> runtime_id(const Node& node) const {
    SAFEARRAY* ids = nullptr;
    std::vector<int> result;
    if (runtime_id_(node.get(), &ids) != S_OK || ids == nullptr) return result;
    LONG last = -1;
    SafeArrayGetUBound(ids, 1, &last);
    for (LONG i = 0; i <= last; ++i) {
      int value = 0;
      if (SafeArrayGetElement(ids, &i, &value) == S_OK) result.push_back(value);
    }
    SafeArrayDestroy(ids);
    return result;
  }

 private:
  template <class Fn>
  void load(Fn& fn, const char* name) {
    fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module_, name)));
  }

  HMODULE module_;
  NodeFromHandleFn from_handle_ = nullptr;
  NavigateFn navigate_ = nullptr;
  GetPropertyValueFn property_ = nullptr;
  GetRuntimeIdFn runtime_id_ = nullptr;
  HUiaNodeFromVariantFn from_variant_ = nullptr;
  NodeReleaseFn release_ = nullptr;
};

struct Element {
  std::string automation_id;
  int control_type = 0;
  std::string name;
  std::vector<int> runtime_id;
  std::vector<Element> children;
};

// The whole tree below the node; bounded, so that a runaway tree cannot loop the reader.
std::vector<Element> walk(const Client& client, const Client::Node& node, int depth = 0) {
  std::vector<Element> all;
  if (depth > 4) return all;
  for (auto child = client.go(node, NavigateDirection_FirstChild); child && all.size() < 64;
       child = client.go(*child, NavigateDirection_NextSibling)) {
    Element element{client.text(*child, kAutomationIdProperty),
                    client.number(*child, kControlTypeProperty), client.text(*child, kNameProperty),
                    client.runtime_id(*child), walk(client, *child, depth + 1)};
    all.push_back(std::move(element));
  }
  return all;
}

class ReadByUiAutomation : public ShownWindow {
 protected:
  void SetUp() override {
    ShownWindow::SetUp();
    ASSERT_TRUE(client.ready()) << "the system's UI Automation client is missing";
  }
  void start_with(const char* devices, std::optional<Language> language) {
    data.write("devices.json", devices);
    if (language) {
      data.write("Quorrel/settings.json",
                 R"({"language":")" + std::string(language_code(*language)) + R"("})");
    }
    const std::string path = data.file("devices.json");
    start(std::wstring(path.begin(), path.end()));
  }
  // The tree once the window has described itself: the first request wakes it for a frame.
  std::vector<Element> tree() {
    std::vector<Element> top;
    EXPECT_TRUE(wait_until([&] {
      const auto root = client.window(main_);
      if (!root) return false;
      top = walk(client, *root);
      return top.size() > 2;
    }));
    return top;
  }
  const Element* find(const std::vector<Element>& in, const std::string& id) const {
    for (const Element& e : in) {
      if (e.automation_id == id) return &e;
    }
    return nullptr;
  }

  Client client;
};

TEST_F(ReadByUiAutomation, TheWholeTreeReadsAsTheWindowShowsIt) {
  start_with(kEightDevices, Language::Ja);
  const std::vector<Element> top = tree();
  const Messages& m = messages_for(Language::Ja);
  ASSERT_EQ(top.size(), 16u);
  const std::vector<std::pair<std::string, int>> expected = {{"heading", kTextControl},
                                                             {"refresh", kButtonControl},
                                                             {"banner:", kGroupControl},
                                                             {"banner:", kGroupControl},
                                                             {"devices", kListControl},
                                                             {"threshold", kSliderControl},
                                                             {"threshold_value", kSpinnerControl},
                                                             {"critical_value", kSpinnerControl},
                                                             {"autostart", kCheckBoxControl},
                                                             {"device_icons", kCheckBoxControl},
                                                             {"notify_charged", kCheckBoxControl},
                                                             {"share_levels", kCheckBoxControl},
                                                             {"export_history", kButtonControl},
                                                             {"auto_update", kCheckBoxControl},
                                                             {"language", kComboBoxControl},
                                                             {"version", kTextControl}};
  std::set<std::vector<int>> runtime_ids;
  for (std::size_t i = 0; i < top.size(); ++i) {
    SCOPED_TRACE(top[i].automation_id);
    EXPECT_EQ(top[i].automation_id.rfind(expected[i].first, 0), 0u);
    EXPECT_EQ(top[i].control_type, expected[i].second);
    // {42, window} from the window's host, then the element's own part.
    ASSERT_EQ(top[i].runtime_id.size(), 4u);
    EXPECT_EQ(top[i].runtime_id[0], 42);
    EXPECT_EQ(static_cast<std::uintptr_t>(static_cast<unsigned>(top[i].runtime_id[1])),
              reinterpret_cast<std::uintptr_t>(main_) & 0xFFFFFFFFu);
    EXPECT_EQ(top[i].runtime_id[3], accessible_runtime_id(top[i].automation_id));
    runtime_ids.insert(top[i].runtime_id);
  }
  EXPECT_EQ(top[0].name, std::string(m.devices_heading));
  EXPECT_EQ(top[1].name, std::string(m.refresh));
  EXPECT_EQ(top[2].name.rfind(std::string(m.low_battery), 0), 0u) << top[2].name;
  EXPECT_NE(top[2].name.find("Studio Headphones"), std::string::npos) << top[2].name;
  EXPECT_EQ(top[5].name, std::string(m.warn_threshold));
  EXPECT_EQ(top[7].name, std::string(alert_messages_for(Language::Ja).critical_label));
  EXPECT_EQ(top[8].name, std::string(m.start_with_windows));
  EXPECT_EQ(top[10].name, std::string(alert_messages_for(Language::Ja).notify_charged));
  EXPECT_EQ(top[11].name, std::string(sharing_messages_for(Language::Ja).share_levels_label));
  EXPECT_EQ(top[14].name, std::string(m.language_label));

  // One card per device, in the table's order, each named first by its device.
  const std::vector<Element>& cards = top[4].children;
  ASSERT_EQ(cards.size(), 8u);
  std::set<std::string> named;
  std::size_t bars = 0;
  for (const Element& card : cards) {
    SCOPED_TRACE(card.name);
    EXPECT_EQ(card.control_type, kListItemControl);
    for (const char* device : kDeviceNames) {
      if (card.name.rfind(std::string(device) + ", ", 0) == 0) named.insert(device);
    }
    // A card with a level bar has the bar's history before its tray choice.
    ASSERT_GE(card.children.size(), 1u);
    ASSERT_LE(card.children.size(), 2u);
    if (card.children.size() == 2) {
      EXPECT_EQ(card.children[0].automation_id, "level_history");
      EXPECT_FALSE(card.children[0].name.empty());
      ++bars;
    }
    const Element& radio = card.children.back();
    EXPECT_EQ(radio.automation_id, "tray");
    EXPECT_EQ(radio.control_type, kRadioButtonControl);
    EXPECT_EQ(radio.name, std::string(m.tray_icon));
    runtime_ids.insert(card.runtime_id);
    for (const Element& child : card.children) runtime_ids.insert(child.runtime_id);
  }
  EXPECT_EQ(bars, 4u) << "the cards with a level";
  EXPECT_EQ(named.size(), 8u);
  EXPECT_NE(find(cards, "device:001a7dda7113"), nullptr);
  const std::vector<Element>& entries = top[14].children;
  ASSERT_EQ(entries.size(), kAllLanguages.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].name, std::string(language_display_name(kAllLanguages[i])));
    EXPECT_EQ(entries[i].automation_id, "language:" + std::string(language_code(kAllLanguages[i])));
    runtime_ids.insert(entries[i].runtime_id);
  }
  // Unique across the whole window.
  EXPECT_EQ(runtime_ids.size(), top.size() + 2 * cards.size() + bars + entries.size());
}

TEST_F(ReadByUiAutomation, IdsStayWhenTheLanguageChangesAndNamesFollowIt) {
  start_with(kEightDevices, Language::En);
  const std::vector<Element> english = tree();
  program_.reset();
  ASSERT_TRUE(wait_until([] { return !any_instance_running(); }));
  start_with(kEightDevices, Language::ZhHans);
  const std::vector<Element> chinese = tree();
  ASSERT_EQ(english.size(), chinese.size());
  for (std::size_t i = 0; i < english.size(); ++i) {
    EXPECT_EQ(english[i].automation_id, chinese[i].automation_id);
    EXPECT_EQ(english[i].control_type, chinese[i].control_type);
    ASSERT_EQ(english[i].runtime_id.size(), 4u);
    ASSERT_EQ(chinese[i].runtime_id.size(), 4u);
    EXPECT_EQ(english[i].runtime_id[3], chinese[i].runtime_id[3]);
  }
  EXPECT_EQ(english[1].name, std::string(messages_for(Language::En).refresh));
  EXPECT_EQ(chinese[1].name, std::string(messages_for(Language::ZhHans).refresh));
  EXPECT_EQ(chinese[0].name, std::string(messages_for(Language::ZhHans).devices_heading));
}

// The stress test's reader runs as a process of its own, this test started with the window's
// handle and a folder in the environment; alone it does nothing. A reader stuck in a call can
// then be ended and the test still go on and end cleanly, where a stuck thread of the test
// program would bring it down at its exit.
const wchar_t kReaderWindow[] = L"QUORREL_UIA_READER_WINDOW";
const wchar_t kReaderFolder[] = L"QUORREL_UIA_READER_FOLDER";

std::wstring variable(const wchar_t* name) {
  wchar_t value[1024];
  const DWORD length = GetEnvironmentVariableW(name, value, 1024);
  return length > 0 && length < 1024 ? std::wstring(value, length) : std::wstring();
}

// After each walk: "walks cards" and the top level's automation ids, replaced whole so that the
// test never reads half a report.
TEST(DISABLED_UiAutomationReaderProcess, WalksTheWindowUntilToldToStop) {
  const std::wstring window = variable(kReaderWindow);
  const std::filesystem::path folder = variable(kReaderFolder);
  if (window.empty() || folder.empty()) GTEST_SKIP() << "started by the stress test only";
  const HWND hwnd = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(std::stoull(window)));
  Client client;
  ASSERT_TRUE(client.ready());
  for (int walks = 1; !std::filesystem::exists(folder / "stop"); ++walks) {
    std::vector<Element> top;
    if (const auto root = client.window(hwnd)) top = walk(client, *root);
    std::string report;
    std::size_t cards = 0;
    for (const Element& e : top) {
      if (e.automation_id == "devices") cards = e.children.size();
    }
    report = std::to_string(walks) + " " + std::to_string(cards) + "\n";
    for (const Element& e : top) report += e.automation_id + " ";
    std::ofstream(folder / "progress.new", std::ios::binary | std::ios::trunc) << report;
    MoveFileExW((folder / "progress.new").c_str(), (folder / "progress").c_str(),
                MOVEFILE_REPLACE_EXISTING);
  }
}

// A reader in a process of its own, walking quorrel.exe's window over and over.
class ReaderProcess {
 public:
  ReaderProcess(HWND window, const testing::ScratchDir& data, const std::string& name)
      : folder_(data.path() / name) {
    std::filesystem::create_directories(folder_);
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    process_.emplace(
        std::wstring(self),
        std::vector<std::wstring>{L"--gtest_also_run_disabled_tests",
                                  L"--gtest_filter=DISABLED_UiAutomationReaderProcess.*"},
        data.str(),
        std::map<std::wstring, std::optional<std::wstring>>{
            {kReaderWindow,
             std::to_wstring(reinterpret_cast<std::uintptr_t>(window))},
            {kReaderFolder, folder_.wstring()},
            // Nobody reads its standard error until it ends: Wine's messages must not fill it.
            {L"WINEDEBUG", L"-all"}});
  }
  int walks() const { return report().first; }
  std::size_t cards() const { return report().second.first; }
  std::string top_ids() const { return report().second.second; }
  // Whether it walks the tree twice more within the time.
  bool walks_on() const {
    const int now = walks();
    return wait_until([&] { return walks() >= now + 2; }, 30s);
  }
  void end() { process_->kill(); }
  // Asks it to stop after its walk; false when it did not end (it is then ended).
  bool stop() {
    std::ofstream(folder_ / "stop") << "";
    const bool ended = process_->wait_for_exit(60s).has_value();
    process_->kill();
    return ended;
  }

 private:
  std::pair<int, std::pair<std::size_t, std::string>> report() const {
    std::ifstream in(folder_ / "progress", std::ios::binary);
    int walks = 0;
    std::size_t cards = 0;
    std::string ids;
    if (in >> walks >> cards) {
      in.ignore(1);
      std::getline(in, ids);
    }
    return {walks, {cards, ids}};
  }

  std::filesystem::path folder_;
  std::optional<Program> process_;
};

// Off while Wine 8 is the system under test: in about one run in eight quorrel.exe deadlocks
// inside Wine's COM. A reader's release of the last reference to one of UI Automation's own
// objects in quorrel.exe (IRemUnknown::RemRelease) deletes its stub on the RPC thread serving
// that very call, and Wine 8 then waits for the interface's calls to complete, its own among
// them, while holding the lock every marshal needs: the reader never gets its answer, and the
// next request for the window hangs the window's thread inside UiaReturnRawElementProvider.
// Holding the multithreaded apartment closes one way into it (the apartment torn down inside a
// call), not this one. Run it with --gtest_also_run_disabled_tests.
// A stuck reader fails the test, is ended and replaced so that the rest still runs; then
// quorrel.exe must answer and a fresh reader read the whole window.
TEST_F(ReadByUiAutomation,
       DISABLED_AReaderNeverHangsWhileTheListChangesAndTheWindowHidesAndShows) {
  start_with(kEightDevices, std::nullopt);
  int readers = 0;
  int stuck = 0;
  // Not read by this process even once: a call stuck here would keep the test from ending.
  auto reader = std::make_unique<ReaderProcess>(main_, data, "reader0");
  ASSERT_TRUE(wait_until([&] { return reader->cards() == 8; }, 30s))
      << "the first reader sees " << reader->cards() << " cards: " << reader->top_ids();
  // The reader walks on; a stuck one is replaced by one that must.
  const auto read_on = [&](const char* when) {
    if (reader->walks_on()) return;
    ++stuck;
    reader->end();
    reader = std::make_unique<ReaderProcess>(main_, data, "reader" + std::to_string(++readers));
    EXPECT_TRUE(reader->walks_on()) << "a fresh reader does not get through the tree " << when;
  };
  for (int round = 0; round < 3; ++round) {
    data.write("devices.json", round % 2 == 0 ? kThreeDevices : kEightDevices);
    read_on("after the list changed");
    // Closed with a tray: the window hides, and its elements with it.
    PostMessageW(main_, WM_CLOSE, 0, 0);
    EXPECT_TRUE(wait_until([&] { return !IsWindowVisible(main_); }));
    read_on("while the window is hidden");
    ShowWindow(main_, SW_SHOWNOACTIVATE);
    EXPECT_TRUE(wait_until([&] { return IsWindowVisible(main_) != FALSE; }));
    read_on("once the window shows again");
  }
  if (!reader->stop()) ++stuck;
  reader.reset();
  EXPECT_EQ(stuck, 0) << "readers stuck inside a UI Automation call";

  EXPECT_TRUE(program_->running());
  DWORD_PTR answer = 0;
  EXPECT_NE(SendMessageTimeoutW(main_, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer), 0)
      << "the window's thread no longer answers";
  // The last list has three devices; a fresh reader sees them all, and the rest of the window.
  ReaderProcess fresh(main_, data, "fresh");
  EXPECT_TRUE(wait_until([&] { return fresh.cards() == 3; }, 30s))
      << "a fresh reader sees " << fresh.cards() << " cards: " << fresh.top_ids();
  for (const char* id : {"heading", "refresh", "devices", "threshold", "language", "version"}) {
    EXPECT_NE((" " + fresh.top_ids()).find(" " + std::string(id) + " "), std::string::npos)
        << id << " missing from " << fresh.top_ids();
  }
  EXPECT_TRUE(fresh.stop());
}

// Earbuds, a charging mouse and the rest read through the Windows Runtime, no simulation: each
// card and each of its batteries says what the device said.
TEST_F(ReadByUiAutomation, EveryBatteryTheRuntimeGaveReadsOnItsCard) {
  scripted::RuntimeRegistration registration;
  ASSERT_TRUE(registration.registered());
  start_with_environment(
      {{L"BT_FAKE_DEVICES", std::nullopt},
       {L"HWC_THEME", L"light"},
       {scripted::kScenarioVariable, scripted::scenario_path("batteries.json")}});
  const std::vector<Element> top = tree();
  const Element* list = find(top, "devices");
  ASSERT_NE(list, nullptr);
  std::map<std::string, std::vector<std::string>> cards;  // card name, then its batteries
  for (const Element& card : list->children) {
    std::vector<std::string>& names = cards[card.name];
    for (const Element& child : card.children) {
      if (child.automation_id.rfind("battery:", 0) == 0) names.push_back(child.name);
    }
  }
  std::string text;
  for (const auto& [name, batteries] : cards) {
    text += name + "\n";
    for (const std::string& battery : batteries) text += "  " + battery + "\n";
  }
  // The third earbud battery and the headset's first have no name from the device: their
  // place stands in. The pad says only that it discharges, which its headline already shows.
  EXPECT_EQ(text,
            "Buds, Audio, 80%, Left 80%, Right 75%, Battery 3 40%, charging, "
            "Connected \xC2\xB7 Bluetooth LE\n"
            "  Left 80%\n"
            "  Right 75%\n"
            "  Battery 3 40%, charging\n"
            "Controller, Controller, 70%, Connected \xC2\xB7 Bluetooth LE\n"
            "Headset, Audio, 60%, Battery 1 60%, charging, Right 50%, "
            "Connected \xC2\xB7 Bluetooth LE\n"
            "  Battery 1 60%, charging\n"
            "  Right 50%\n"
            "Keyboard, Keyboard, 100%, 100%, Fully charged, Connected \xC2\xB7 Bluetooth LE\n"
            "  100%, Fully charged\n"
            "Mouse, Mouse, 45%, 45%, charging, about 2 h to full \xC2\xB7 estimated by the "
            "device, Connected \xC2\xB7 Bluetooth LE\n"
            "  45%, charging\n"
            "Pad, Controller, 55%, Connected \xC2\xB7 Bluetooth LE\n");
}

}  // namespace
}  // namespace quorrel::e2e
