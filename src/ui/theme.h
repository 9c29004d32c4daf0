#pragma once
// The three looks. The shell decides which one is current; the window's content draws with it.

namespace quorrel::ui {

// `contrast` is the look for a Windows high-contrast theme: its colours are the system's.
enum class Theme { light, dark, contrast };

// The system colours a high-contrast theme sets, each 0xRRGGBB. Windows pairs them: text colour
// on its own fill (window text on window, highlight text on highlight, button text on button
// face), and the hot light and grey text on the window fill.
struct SystemColours {
  unsigned window = 0xFFFFFF;
  unsigned window_text = 0x000000;
  unsigned highlight = 0x0078D7;
  unsigned highlight_text = 0xFFFFFF;
  unsigned hot_light = 0x0066CC;
  unsigned gray_text = 0x6D6D6D;
  unsigned button_face = 0xF0F0F0;
  unsigned button_text = 0x000000;

  friend bool operator==(const SystemColours&, const SystemColours&) = default;
};

}  // namespace quorrel::ui
