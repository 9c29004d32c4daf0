#pragma once
// The window's keyboard focus. Tab and Shift+Tab go through every control of the window in the
// order they are drawn (ImGui 1.86 lets Tab stop only at text fields; its arrow-key navigation
// reaches everything else). Space and Enter work the focused control, Enter also picks in an open
// list; Escape with nothing open for it to close asks for the window to hide and keeps the focus
// where it was. There is no focus until the first Tab, arrow key or click.

#include <vector>

#include "imgui.h"

namespace quorrel::ui {

class FocusOrder {
 public:
  // Before the window's controls are drawn: reads this frame's Tab, Enter, Space and Escape.
  void begin_frame();
  // After begin_frame: this control takes the focus in this frame, as if Tab had reached it.
  void request(ImGuiID id) { target_ = id; }
  // Right after each control Tab should reach.
  void add();
  // A combo box whose list is open: ImGui's last item is the list's window then, so the box is
  // named by its id and only keeps its place in the order.
  void add_open_list(ImGuiID id) { current_.push_back(id); }
  void end_frame();

  // The control the keys work on, also an entry of the open list; 0 while nothing has the focus.
  ImGuiID focused() const;
  // Whether focused() is shown as keyboard focus (a clicked control has it without the mark).
  bool focus_shown() const;
  // Escape was pressed in this frame with no list open, no entry typed into and no control held.
  bool escape_pressed() const { return escape_; }

 private:
  bool in_order(ImGuiID id) const;

  std::vector<ImGuiID> previous_;
  std::vector<ImGuiID> current_;
  ImGuiID target_ = 0;
  // The target is focused as it was: the mark stays hidden for a control focused by a click.
  bool target_hidden_ = false;
  // The target is worked once focused, as Space on it would.
  bool target_activates_ = false;
  // The control last clicked or reached with the keys, and whether it shows the mark.
  ImGuiID focused_ = 0;
  bool shown_ = false;
  // The focused control went while its mark showed: the first control takes the focus.
  bool refocus_first_ = false;
  bool escape_ = false;
  // The last frame's end: whether Escape had something of ImGui's to close.
  bool popup_was_open_ = false;
  bool control_was_active_ = false;
};

}  // namespace quorrel::ui
