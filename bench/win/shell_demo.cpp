// A small application on the GUI shell, for measuring the shell itself. With --tray it starts
// hidden the way Quorrel does: drawn once off-screen, then hidden.

#include <windows.h>

#include <cstring>
#include <iostream>

#include "demo_widgets.h"
#include "ui/gui_shell.h"

namespace {

class DemoApp : public quorrel::ui::App {
 public:
  explicit DemoApp(bool start_hidden) : hide_pending_(start_hidden) {}

  void update(quorrel::ui::Frame& frame) override {
    if (hide_pending_) {
      if (hide_countdown_ > 0) {
        --hide_countdown_;
        frame.request_repaint();
      } else {
        hide_pending_ = false;
        ShowWindow(frame.hwnd(), SW_HIDE);
        frame.set_outer_position({80.0f, 80.0f});
      }
    }
    frame.request_repaint_after(std::chrono::seconds(30));
    quorrel::bench::draw_demo_widgets();
  }

 private:
  bool hide_pending_;
  int hide_countdown_ = 1;
};

}  // namespace

int main(int argc, char** argv) {
  bool start_hidden = false;
  for (int i = 1; i < argc; ++i) start_hidden = start_hidden || std::strcmp(argv[i], "--tray") == 0;
  quorrel::ui::WindowOptions options;
  options.title = "Quorrel shell demo";
  if (start_hidden) options.outer_position = quorrel::ui::Vec2{-20000.0f, -20000.0f};
  const auto error = quorrel::ui::run_native(
      "QuorrelShellDemo", options,
      [&](quorrel::ui::CreationContext&) { return std::make_unique<DemoApp>(start_hidden); });
  if (error) std::cerr << *error << '\n';
  return 0;
}
