/*
 * Forwards what an application asks of its ShellAccess and Frame handles to the Shell behind them,
 * and runs that shell from opening to the end of its loop. The handles hold just a reference to a
 * Shell on run_native's stack, so they must not be used after that call returns. GuiContext
 * instead owns an event, which is how other threads ask for a repaint.
 */
#include "ui/shell/gui_shell.h"

#include <utility>

#include "ui/shell/shell.h"

namespace quorrel::ui {

// An auto-reset event, initially unset: three requests before a wait leave it signalled once, and
// that wait clears it.
GuiContext::GuiContext() : repaint_event_(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}

void GuiContext::request_repaint() {
  if (repaint_event_) SetEvent(repaint_event_.get());
}

HWND ShellAccess::hwnd() const { return shell_.hwnd(); }
const std::shared_ptr<GuiContext>& ShellAccess::context() const { return shell_.context(); }
Theme ShellAccess::theme() const { return shell_.theme(); }
const SystemColours& ShellAccess::system_colours() const { return shell_.system_colours(); }
float ShellAccess::pixels_per_point() const { return shell_.scale(); }
void ShellAccess::set_styles(const ImGuiStyle& light, const ImGuiStyle& dark,
                             ContrastStyle contrast) {
  shell_.set_styles(light, dark, std::move(contrast));
}
void ShellAccess::set_font_loader(FontLoader loader) { shell_.set_font_loader(std::move(loader)); }
void ShellAccess::set_outer_position(Vec2 position) { shell_.set_outer_position(position); }
void ShellAccess::set_message_handler(MessageHandler handler) {
  shell_.set_message_handler(std::move(handler));
}

bool Frame::close_requested() const { return shell_.close_requested(); }
void Frame::cancel_close() { shell_.cancel_close(); }
void Frame::request_repaint() { shell_.request_frame(); }
void Frame::request_repaint_after(std::chrono::milliseconds delay) {
  shell_.request_frame_after(delay);
}
std::optional<Vec2> Frame::monitor_size() const { return shell_.monitor_size(); }
std::optional<Rect> Frame::outer_rect() const { return shell_.outer_rect(); }

std::optional<std::string> run_native(const std::string& app_name, const WindowOptions& options,
                                      const CreateApp& create) {
  Shell shell(options);
  // On failure the application is never created, as create is passed on only to run.
  if (auto error = shell.open(app_name)) return error;
  return shell.run(create);
}

}  // namespace quorrel::ui
