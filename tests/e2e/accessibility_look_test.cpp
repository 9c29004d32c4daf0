// The main window of quorrel.exe in a high-contrast theme's colours and at the system's text
// size, as the system gives them to the program.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "core/views/text_scale.h"
#include "e2e/quorrel_fixture.h"
#include "e2e/screen.h"

namespace quorrel::e2e {
namespace {

// The registry values the system colours and the text size come from: set for the test, put
// back afterwards. Wine reads the colours when a program starts.
class SavedAccessibilityValues {
 public:
  SavedAccessibilityValues() {
    for (std::size_t i = 0; i < kColours.size(); ++i) colours_[i] = read(kColoursKey, kColours[i]);
    text_scale_ = read(text_scale_key, kTextScale);
    RegDeleteKeyValueW(HKEY_CURRENT_USER, text_scale_key, kTextScale);
  }
  ~SavedAccessibilityValues() {
    for (std::size_t i = 0; i < kColours.size(); ++i) restore(kColoursKey, kColours[i], colours_[i]);
    restore(text_scale_key, kTextScale, text_scale_);
  }
  SavedAccessibilityValues(const SavedAccessibilityValues&) = delete;
  SavedAccessibilityValues& operator=(const SavedAccessibilityValues&) = delete;

  // Window, window text, highlight, highlight text, hot light, grey text, button face, button
  // text, each 0xRRGGBB.
  void set_colours(const std::array<unsigned, 8>& colours) const {
    for (std::size_t i = 0; i < kColours.size(); ++i) {
      const unsigned c = colours[i];
      const std::wstring text = std::to_wstring(c >> 16) + L" " + std::to_wstring((c >> 8) & 0xFF) +
                                L" " + std::to_wstring(c & 0xFF);
      RegSetKeyValueW(HKEY_CURRENT_USER, kColoursKey, kColours[i], REG_SZ, text.c_str(),
                      static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    }
  }
  static void set_text_scale(DWORD percent) {
    RegSetKeyValueW(HKEY_CURRENT_USER, text_scale_key, kTextScale, REG_DWORD, &percent,
                    sizeof percent);
  }

 private:
  struct Value {
    DWORD type = REG_NONE;
    std::vector<BYTE> bytes;
  };
  static std::optional<Value> read(const wchar_t* key, const wchar_t* name) {
    Value value;
    DWORD size = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_ANY, &value.type, nullptr, &size) !=
        ERROR_SUCCESS) {
      return std::nullopt;
    }
    value.bytes.resize(size);
    if (RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_ANY, &value.type, value.bytes.data(),
                     &size) != ERROR_SUCCESS) {
      return std::nullopt;
    }
    value.bytes.resize(size);
    return value;
  }
  static void restore(const wchar_t* key, const wchar_t* name, const std::optional<Value>& value) {
    RegDeleteKeyValueW(HKEY_CURRENT_USER, key, name);
    if (value) {
      RegSetKeyValueW(HKEY_CURRENT_USER, key, name, value->type, value->bytes.data(),
                      static_cast<DWORD>(value->bytes.size()));
    }
  }

  static constexpr wchar_t kColoursKey[] = L"Control Panel\\Colors";
  static constexpr std::array<const wchar_t*, 8> kColours = {
      L"Window", L"WindowText", L"Hilight", L"HilightText", L"HotTrackingColor", L"GrayText",
      L"ButtonFace", L"ButtonText"};
  static constexpr wchar_t kTextScale[] = L"TextScaleFactor";
  std::array<std::optional<Value>, 8> colours_;
  std::optional<Value> text_scale_;
};

// Two devices above the threshold: the native tests cover the low level's colour and words.
const std::wstring kTwoDevices =
    LR"([{"name":"A","id":"00aa00aa00aa","kind":"mouse","le":true,"level":64},)"
    LR"({"name":"B","id":"00bb00bb00bb","kind":"keyboard","level":90}])";

// All different, and none a colour of the light or dark look.
constexpr std::array<unsigned, 8> kColours = {0x101820, 0xF0E0D0, 0x2080F0, 0x000010,
                                              0xF0F000, 0x80A080, 0x302010, 0xE0F0FF};

class AccessibleLook : public ShownWindow {
 protected:
  SIZE client() const {
    RECT rect{};
    GetClientRect(main_, &rect);
    return {rect.right - rect.left, rect.bottom - rect.top};
  }
  // How many pixels of the client area are exactly this colour.
  int pixels_of(unsigned colour) const {
    const Picture shown = Picture::of_screen(client_rect_on_screen(main_));
    int count = 0;
    for (int y = 0; y < shown.height(); ++y) {
      for (int x = 0; x < shown.width(); ++x) count += shown.at(x, y) == colour;
    }
    return count;
  }

  SavedAccessibilityValues saved_;
};

TEST_F(AccessibleLook, TheHighContrastLookDrawsInTheSystemColours) {
  saved_.set_colours(kColours);
  start(kTwoDevices, L"contrast");
  const auto [window, text, highlight, highlight_text, hot_light, gray, face, button_text] =
      kColours;
  // The fill everywhere, outlines and text in window text, the level bars and the slider's grip
  // in the highlight, and the Refresh button in the button colours.
  const int area = client().cx * client().cy;
  // Polled: Wine can show a window's first frames late.
  EXPECT_TRUE(wait_until([&] { return pixels_of(window) > area / 2; })) << pixels_of(window);
  for (const unsigned colour : {text, highlight, face, button_text}) {
    EXPECT_GT(pixels_of(colour), 20) << std::hex << colour;
  }
  // Nothing of the light look's card fill or its body text.
  EXPECT_EQ(pixels_of(0xFFFFFF), 0);
  EXPECT_EQ(pixels_of(0x181C25), 0);
}

TEST_F(AccessibleLook, TheWindowGrowsWithTheSystemTextSizeWhileItRuns) {
  start(kTwoDevices);
  const float dpi = static_cast<float>(GetDpiForWindow(main_)) / 96.0f;
  const auto smallest = [&] {
    SetWindowPos(main_, nullptr, 0, 0, 50, 50, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return client();
  };
  const SIZE normal = smallest();
  EXPECT_NEAR(normal.cx, 460 * dpi, 1);
  EXPECT_NEAR(normal.cy, 536 * dpi, 1);

  // As the Settings app does: the value, then the news, which Windows sends to every top-level
  // window; here only to the program's, so that nothing else in the session reacts.
  SavedAccessibilityValues::set_text_scale(175);
  DWORD_PTR result = 0;
  SendMessageTimeoutW(main_, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L""), SMTO_ABORTIFHUNG,
                      5000, &result);
  // The window grows by itself to its new smallest size, and cannot be made smaller.
  EXPECT_TRUE(wait_until([&] {
    return client().cx >= static_cast<LONG>(460 * 1.75f * dpi) - 1 &&
           client().cy >= static_cast<LONG>(536 * 1.75f * dpi) - 1;
  })) << client().cx << "x" << client().cy;
  const SIZE large = smallest();
  EXPECT_NEAR(large.cx, 460 * 1.75f * dpi, 1);
  EXPECT_NEAR(large.cy, 536 * 1.75f * dpi, 1);
}

}  // namespace
}  // namespace quorrel::e2e
