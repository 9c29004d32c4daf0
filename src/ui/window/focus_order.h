#pragma once
// Tab and Shift+Tab through every control of the window in the order they are drawn. ImGui 1.86
// lets Tab stop only at text fields; its arrow-key navigation reaches everything else, and Space
// or Enter then works the focused control.

#include <vector>

#include "imgui.h"

namespace quorrel::ui {

class FocusOrder {
 public:
  // Before the window's controls are drawn: a Tab press picks the control after (or before) the
  // focused one, from the order of the last frame.
  void begin_frame();
  // After begin_frame: this control takes the focus in this frame, as if Tab had reached it.
  void request(ImGuiID id) { target_ = id; }
  // Right after each control Tab should reach.
  void add();
  void end_frame();

 private:
  std::vector<ImGuiID> previous_;
  std::vector<ImGuiID> current_;
  ImGuiID target_ = 0;
  ImGuiID clicked_ = 0;  // the control last clicked or reached with Tab
};

}  // namespace quorrel::ui
