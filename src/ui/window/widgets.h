#pragma once
// Small drawing helpers the window's parts share.

#include <functional>
#include <string_view>

#include "imgui.h"
#include "ui/window/palette.h"

namespace quorrel::ui {

// Text in one line of at most `max_width` pixels, cut with an ellipsis when longer. Drawn as
// is: no "##" in a device name hides anything. True when it was cut.
bool draw_text_cut(ImDrawList* draw_list, ImFont* font, ImVec2 position, float max_width,
                   ImU32 colour, std::string_view text);

// The font, or the current one while the window's fonts are not built yet (a null font).
ImFont* font_or_current(ImFont* font);

ImVec2 text_size(ImFont* font, std::string_view text, float wrap_width = 0.0f);

// A check box whose click is applied before the box is drawn: `apply` gets the state asked for
// and returns the state that holds afterwards, which the box shows in the same frame, also
// when it is not what was asked for. Returns that state. `activate` clicks it without the mouse.
bool checkbox_applied(const char* label, bool value, const std::function<bool(bool wanted)>& apply,
                      bool activate = false);

// ImGui draws the selected part of a text entry in the body text colour on the selection fill,
// where it is hard to read; this paints it again in the selection's own text colour. For the
// last item, a one-line entry drawn by ImGui in its frame.
void repaint_entry_selection(ImU32 text_colour);

// A tooltip with the text for the last item while the mouse is over it, beside the item rather
// than over it (`scale` in pixels per point).
void hover_tooltip(std::string_view text, float scale = 1.0f);

// Framed controls (buttons, sliders, check boxes, combo boxes) of this height while it lives:
// ImGui sizes them by the padding around the current font.
class FrameHeight {
 public:
  explicit FrameHeight(float height);
  ~FrameHeight();
  FrameHeight(const FrameHeight&) = delete;
  FrameHeight& operator=(const FrameHeight&) = delete;
};

class TextColour {
 public:
  explicit TextColour(ImU32 colour);
  ~TextColour();
  TextColour(const TextColour&) = delete;
  TextColour& operator=(const TextColour&) = delete;
};

// A list's selected entry keeps the selection fill when it is hovered, pressed or focused too:
// ImGui would give it the hover fill, on which the selection's text cannot be read.
class SelectedEntry {
 public:
  explicit SelectedEntry(ImU32 text_colour);
  ~SelectedEntry();
  SelectedEntry(const SelectedEntry&) = delete;
  SelectedEntry& operator=(const SelectedEntry&) = delete;
};

// A push button in the palette's button colours while it lives, in the high-contrast look
// only: there the theme's button face and button text may differ from the window's.
class ButtonColours {
 public:
  explicit ButtonColours(const Palette& palette);
  ~ButtonColours();
  ButtonColours(const ButtonColours&) = delete;
  ButtonColours& operator=(const ButtonColours&) = delete;

 private:
  int pushed_ = 0;
};

class UseFont {
 public:
  // A null font (before the first build) keeps the current one.
  explicit UseFont(ImFont* font);
  ~UseFont();
  UseFont(const UseFont&) = delete;
  UseFont& operator=(const UseFont&) = delete;

 private:
  bool pushed_;
};

}  // namespace quorrel::ui
