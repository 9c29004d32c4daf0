#pragma once
// The shell behind run_native: the window, the ImGui context, the renderer and the loop. Its
// window side (creation, sizes, messages) is in shell_window.cpp, the loop and the frames in
// shell_loop.cpp.

#include <windows.h>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "imgui.h"
#include "ui/shell/dx11_renderer.h"
#include "ui/shell/frame_schedule.h"
#include "ui/shell/gui_shell.h"
#include "ui/shell/window_fit.h"

namespace quorrel::ui {

inline constexpr float default_dpi = 96.0f;

// Owns the window, the ImGui context, the renderer and the application while run_native runs.
class Shell {
 public:
  explicit Shell(const WindowOptions& options) : options_(options) {}
  ~Shell();
  Shell(const Shell&) = delete;
  Shell& operator=(const Shell&) = delete;

  std::optional<std::string> open(const std::string& app_name);
  std::optional<std::string> run(const CreateApp& create);

  HWND hwnd() const { return hwnd_; }
  const std::shared_ptr<GuiContext>& context() const { return context_; }
  Theme theme() const { return theme_; }
  const SystemColours& system_colours() const { return colours_; }
  // Pixels per point of the window's content: the DPI's scale times the system's text scale.
  float scale() const { return dpi_scale() * text_scale_; }
  // Pixels per point of the window's geometry on the screen.
  float dpi_scale() const { return static_cast<float>(dpi_) / default_dpi; }
  void set_styles(const ImGuiStyle& light, const ImGuiStyle& dark, ContrastStyle contrast);
  void set_font_loader(FontLoader loader);
  void set_outer_position(Vec2 position);
  void set_message_handler(MessageHandler handler) { message_handler_ = std::move(handler); }

  bool close_requested() const { return close_requested_; }
  void cancel_close() { close_cancelled_ = true; }
  void request_frame() { schedule_.request_frame(); }
  void request_frame_after(std::chrono::milliseconds delay) {
    schedule_.request_by(FrameSchedule::Clock::now() + delay);
  }
  std::optional<Vec2> monitor_size() const;
  std::optional<Rect> outer_rect() const;

 private:
  static LRESULT CALLBACK window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);

  // Frames run while the window is visible; they are drawn only where a monitor shows them. A
  // window started off-screen, as a start in the tray does, runs its first frames undrawn and so
  // never loads Direct3D until it is shown.
  bool visible() const { return IsWindowVisible(hwnd_) && !IsIconic(hwnd_); }
  bool on_screen() const {
    return visible() && MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONULL) != nullptr;
  }
  void release_renderer();
  void run_frame();
  void frame_from_window_proc();
  void apply_look();
  void apply_fonts();
  void shed_while_hidden();
  void update_title_bar();
  // Takes the system's look, colours and text size again after a setting changed.
  void follow_system();
  // The client area's smallest size, in points of the window's geometry: the content needs
  // more of them as its text grows.
  Vec2 min_inner_size() const;
  Vec2 initial_inner_size(UINT dpi) const;
  void grow_to_minimum();
  // Keeps the window inside its monitor's work area, at least as large as its minimum where
  // that fits.
  void fit_to_work_area();
  std::optional<PixelRect> fitted(const RECT& rect) const;
  void move_to(Vec2 position);

  WindowOptions options_;
  std::wstring class_name_;
  HINSTANCE instance_ = GetModuleHandleW(nullptr);
  HWND hwnd_ = nullptr;
  UINT dpi_ = static_cast<UINT>(default_dpi);
  std::shared_ptr<GuiContext> context_ = std::make_shared<GuiContext>();
  ImGuiContext* imgui_ = nullptr;
  bool win32_backend_ = false;
  Dx11Renderer renderer_;
  FrameSchedule schedule_;
  std::unique_ptr<Application> app_;

  ImGuiStyle light_style_;
  ImGuiStyle dark_style_;
  ContrastStyle contrast_style_;
  std::optional<Theme> forced_theme_;
  Theme theme_ = Theme::light;
  SystemColours colours_;
  float text_scale_ = 1.0f;
  bool look_changed_ = true;
  MessageHandler message_handler_;
  FontLoader font_loader_;
  FontLoader retired_font_loader_;
  bool fonts_changed_ = true;

  bool in_frame_ = false;
  bool sizing_ = false;
  bool close_requested_ = false;
  bool close_cancelled_ = false;
  bool closing_ = false;
  bool destroyed_ = false;
  bool drawn_once_ = false;
  // Whether what a hidden window does not need was let go since the last frame.
  bool shed_since_frame_ = false;
  std::optional<std::string> renderer_error_;
  std::optional<Vec2> pending_position_;
  std::exception_ptr callback_error_;
};

}  // namespace quorrel::ui
