#include "ui/gui_shell.h"

#include <dwmapi.h>

#include <cmath>
#include <exception>
#include <utility>

#include "core/system.h"
#include "imgui_impl_dx11.h"
#include "imgui_impl_win32.h"
#include "ui/dx11_renderer.h"
#include "ui/first_frame_marker.h"
#include "ui/frame_schedule.h"
#include "win/wide.h"

extern IMGUI_IMPL_API LRESULT ImGui_ImplWin32_WndProcHandler(HWND hwnd, UINT message,
                                                             WPARAM wparam, LPARAM lparam);

namespace quorrel::ui {

namespace {

constexpr DWORD window_style = WS_OVERLAPPEDWINDOW;
constexpr DWORD window_ex_style = 0;
constexpr float default_dpi = 96.0f;
constexpr int icon_resource = 1;

int to_pixels(float points, float scale) { return static_cast<int>(std::lround(points * scale)); }

// The outer size of a window whose client area has the given size at this DPI.
SIZE outer_size(Vec2 inner, UINT dpi) {
  const float scale = static_cast<float>(dpi) / default_dpi;
  RECT rect{0, 0, to_pixels(inner.x, scale), to_pixels(inner.y, scale)};
  AdjustWindowRectExForDpi(&rect, window_style, FALSE, window_ex_style, dpi);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

bool is_input(UINT message) {
  return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) || message == WM_MOUSELEAVE ||
         (message >= WM_KEYFIRST && message <= WM_KEYLAST) || message == WM_SETFOCUS ||
         message == WM_KILLFOCUS || message == WM_CAPTURECHANGED;
}

}  // namespace

GuiContext::GuiContext() : repaint_event_(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}

void GuiContext::request_repaint() {
  if (repaint_event_) SetEvent(repaint_event_.get());
}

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
  float scale() const { return static_cast<float>(dpi_) / default_dpi; }
  void set_styles(const ImGuiStyle& light, const ImGuiStyle& dark);
  void set_font_loader(FontLoader loader);
  void set_outer_position(Vec2 position);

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
  void update_title_bar();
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
  std::unique_ptr<App> app_;

  ImGuiStyle light_style_;
  ImGuiStyle dark_style_;
  std::optional<Theme> forced_theme_;
  Theme theme_ = Theme::light;
  bool look_changed_ = true;
  FontLoader font_loader_;
  bool fonts_changed_ = true;

  bool in_frame_ = false;
  bool sizing_ = false;
  bool close_requested_ = false;
  bool close_cancelled_ = false;
  bool closing_ = false;
  bool destroyed_ = false;
  bool drawn_once_ = false;
  std::optional<std::string> renderer_error_;
  std::optional<Vec2> pending_position_;
  std::exception_ptr callback_error_;
};

Shell::~Shell() {
  // The application goes first: its destructor may still use the window.
  app_.reset();
  release_renderer();
  if (hwnd_ != nullptr && !destroyed_) DestroyWindow(hwnd_);
  if (win32_backend_) ImGui_ImplWin32_Shutdown();
  if (imgui_ != nullptr) ImGui::DestroyContext(std::exchange(imgui_, nullptr));
  if (!class_name_.empty()) UnregisterClassW(class_name_.c_str(), instance_);
}

std::optional<std::string> Shell::open(const std::string& app_name) {
  // The loop sleeps on this event; without it the loop could not wait at all.
  if (context_->repaint_event() == nullptr) return "could not create the repaint event";
  class_name_ = win::to_wide(app_name.empty() ? std::string("QuorrelWindow") : app_name);
  const UINT system_dpi = GetDpiForSystem();
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = window_proc;
  window_class.hInstance = instance_;
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // Shared icons belong to the module; nothing to destroy. Without the resource the system's
  // default icon stands in.
  window_class.hIcon = static_cast<HICON>(
      LoadImageW(instance_, MAKEINTRESOURCEW(icon_resource), IMAGE_ICON,
                 GetSystemMetricsForDpi(SM_CXICON, system_dpi),
                 GetSystemMetricsForDpi(SM_CYICON, system_dpi), LR_SHARED));
  window_class.hIconSm = static_cast<HICON>(
      LoadImageW(instance_, MAKEINTRESOURCEW(icon_resource), IMAGE_ICON,
                 GetSystemMetricsForDpi(SM_CXSMICON, system_dpi),
                 GetSystemMetricsForDpi(SM_CYSMICON, system_dpi), LR_SHARED));
  window_class.lpszClassName = class_name_.c_str();
  if (RegisterClassExW(&window_class) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    class_name_.clear();
    return "could not register the window class";
  }

  // Sized for the system DPI first; once the window knows its monitor, resized for that one.
  const SIZE size = outer_size(options_.inner_size, system_dpi);
  const int x = options_.outer_position
                    ? to_pixels(options_.outer_position->x, system_dpi / default_dpi)
                    : CW_USEDEFAULT;
  const int y = options_.outer_position
                    ? to_pixels(options_.outer_position->y, system_dpi / default_dpi)
                    : CW_USEDEFAULT;
  hwnd_ = CreateWindowExW(window_ex_style, class_name_.c_str(),
                          win::to_wide(options_.title).c_str(), window_style, x, y, size.cx,
                          size.cy, nullptr, nullptr, instance_, this);
  if (hwnd_ == nullptr) return "could not create the window";
  dpi_ = GetDpiForWindow(hwnd_);
  if (dpi_ == 0) dpi_ = system_dpi;
  if (dpi_ != system_dpi) {
    const SIZE scaled = outer_size(options_.inner_size, dpi_);
    SetWindowPos(hwnd_, nullptr, 0, 0, scaled.cx, scaled.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

  forced_theme_ = forced_theme(env_var("HWC_THEME"));
  theme_ = forced_theme_.value_or(system_theme());
  update_title_bar();

  IMGUI_CHECKVERSION();
  imgui_ = ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  // The window keeps no state between runs.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  ImGui::StyleColorsLight(&light_style_);
  ImGui::StyleColorsDark(&dark_style_);
  win32_backend_ = ImGui_ImplWin32_Init(hwnd_);
  if (!win32_backend_) return "could not set up ImGui for the window";
  return std::nullopt;
}

std::optional<std::string> Shell::run(const CreateApp& create) {
  CreationContext creation(*this);
  app_ = create(creation);
  if (!app_) return "the application could not be created";
  ShowWindow(hwnd_, SW_SHOWDEFAULT);
  schedule_.input();

  for (;;) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) return std::nullopt;
      TranslateMessage(&message);
      DispatchMessageW(&message);
      if (callback_error_) std::rethrow_exception(std::exchange(callback_error_, nullptr));
      if (destroyed_ || closing_) return std::nullopt;
    }

    const bool visible_now = visible();
    // A hidden window keeps no renderer: a tray utility is hidden nearly all its life.
    if (!IsWindowVisible(hwnd_) && renderer_.ready()) release_renderer();
    // A close request gets its frame even while the window is hidden, so the application decides.
    if (close_requested_ || (visible_now && schedule_.due(FrameSchedule::Clock::now()))) {
      run_frame();
      if (renderer_error_) return renderer_error_;
      if (destroyed_ || closing_) return std::nullopt;
      continue;
    }

    DWORD timeout = INFINITE;
    if (visible_now) {
      if (const auto wait = schedule_.wait_time(FrameSchedule::Clock::now())) {
        // Rounded up, so that the loop does not wake just before the deadline and wait again.
        timeout = static_cast<DWORD>(
            std::chrono::ceil<std::chrono::milliseconds>(*wait).count());
      }
    }
    const HANDLE repaint = context_->repaint_event();
    const DWORD woken =
        MsgWaitForMultipleObjectsEx(1, &repaint, timeout, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    // Requests that come while the window is hidden are dropped: showing it draws afresh anyway.
    if (woken == WAIT_OBJECT_0 && visible()) schedule_.request_frame();
  }
}

void Shell::release_renderer() {
  renderer_.release();
  context_->renderer_alive_ = false;
}

void Shell::run_frame() {
  in_frame_ = true;
  close_cancelled_ = false;
  schedule_.frame_started();
  if (fonts_changed_) apply_fonts();
  if (look_changed_) apply_look();

  const bool draw = on_screen();
  if (draw && !renderer_.ready()) {
    if (auto error = renderer_.create(hwnd_)) {
      // Without a first picture the GUI cannot start. Later, a renderer that cannot be made
      // again leaves this frame undrawn and the next one retries.
      if (!drawn_once_) renderer_error_ = std::move(error);
    } else {
      context_->renderer_alive_ = true;
    }
  }
  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  if (draw && renderer_.ready()) {
    ImGui_ImplDX11_NewFrame();
    // The renderer uploads a colour copy of the glyphs, four times the size of the coverage
    // image it is made from. Only the coverage image is kept, so that a renderer made again
    // when the window is shown needs no new rasterization.
    if (atlas.TexPixelsRGBA32 != nullptr) {
      ImGui::MemFree(std::exchange(atlas.TexPixelsRGBA32, nullptr));
    }
  } else if (!atlas.IsBuilt()) {
    // Undrawn frames need the glyph metrics only, which building provides.
    atlas.Build();
  }
  ImGui_ImplWin32_NewFrame();
  ImGui::NewFrame();

  Frame frame(*this);
  app_->update(frame);

  if (close_requested_ && !close_cancelled_) closing_ = true;
  close_requested_ = false;
  if (pending_position_) move_to(*std::exchange(pending_position_, std::nullopt));

  // The application may have hidden the window during the frame.
  if (!closing_ && draw && on_screen() && renderer_.ready()) {
    ImGui::Render();
    renderer_.render(ImGui::GetDrawData(), ImGui::GetStyle().Colors[ImGuiCol_WindowBg]);
    if (renderer_.ready()) {
      drawn_once_ = true;
    } else {
      context_->renderer_alive_ = false;  // the device was lost
    }
  } else {
    ImGui::EndFrame();
  }
  mark_first_frame();
  in_frame_ = false;
}

// Windows runs its own loop while the user drags the window's frame; frames are drawn from the
// window procedure then, and exceptions wait on the far side of DispatchMessage.
void Shell::frame_from_window_proc() {
  if (in_frame_ || !app_ || closing_) return;
  try {
    run_frame();
  } catch (...) {
    in_frame_ = false;
    callback_error_ = std::current_exception();
  }
}

void Shell::apply_look() {
  look_changed_ = false;
  ImGuiStyle style = theme_ == Theme::light ? light_style_ : dark_style_;
  style.ScaleAllSizes(scale());
  ImGui::GetStyle() = style;
}

void Shell::apply_fonts() {
  fonts_changed_ = false;
  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  atlas.Clear();
  if (font_loader_) font_loader_(atlas, scale());
  if (atlas.Fonts.empty()) {
    ImFontConfig config;
    config.SizePixels = std::round(13.0f * scale());
    atlas.AddFontDefault(&config);
  }
  renderer_.invalidate_fonts();
}

void Shell::update_title_bar() {
  // Windows 10 20H1 and later draw a dark title bar on request; older versions ignore it.
  constexpr DWORD immersive_dark_mode = 20;
  const BOOL dark = theme_ == Theme::dark;
  DwmSetWindowAttribute(hwnd_, immersive_dark_mode, &dark, sizeof dark);
}

void Shell::set_styles(const ImGuiStyle& light, const ImGuiStyle& dark) {
  light_style_ = light;
  dark_style_ = dark;
  look_changed_ = true;
  schedule_.request_frame();
}

void Shell::set_font_loader(FontLoader loader) {
  font_loader_ = std::move(loader);
  fonts_changed_ = true;
  schedule_.request_frame();
}

void Shell::set_outer_position(Vec2 position) {
  if (in_frame_) {
    pending_position_ = position;
  } else {
    move_to(position);
  }
}

void Shell::move_to(Vec2 position) {
  SetWindowPos(hwnd_, nullptr, to_pixels(position.x, scale()), to_pixels(position.y, scale()), 0,
               0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

std::optional<Vec2> Shell::monitor_size() const {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  const HMONITOR monitor = MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST);
  if (monitor == nullptr || !GetMonitorInfoW(monitor, &info)) return std::nullopt;
  return Vec2{static_cast<float>(info.rcMonitor.right - info.rcMonitor.left) / scale(),
              static_cast<float>(info.rcMonitor.bottom - info.rcMonitor.top) / scale()};
}

std::optional<Rect> Shell::outer_rect() const {
  RECT rect;
  if (!GetWindowRect(hwnd_, &rect)) return std::nullopt;
  const float s = scale();
  return Rect{{rect.left / s, rect.top / s}, {rect.right / s, rect.bottom / s}};
}

LRESULT CALLBACK Shell::window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* shell = static_cast<Shell*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    shell->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(shell));
  }
  auto* shell = reinterpret_cast<Shell*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (shell == nullptr) return DefWindowProcW(hwnd, message, wparam, lparam);
  return shell->handle(message, wparam, lparam);
}

LRESULT Shell::handle(UINT message, WPARAM wparam, LPARAM lparam) {
  if (imgui_ != nullptr && ImGui_ImplWin32_WndProcHandler(hwnd_, message, wparam, lparam)) {
    return TRUE;
  }
  if (is_input(message)) schedule_.input();

  switch (message) {
    case WM_GETMINMAXINFO: {
      const SIZE minimum = outer_size(options_.min_inner_size, dpi_);
      auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
      info->ptMinTrackSize = {minimum.cx, minimum.cy};
      return 0;
    }
    case WM_DPICHANGED: {
      // The scale changes first: the move below asks for the minimum size at the new DPI.
      dpi_ = HIWORD(wparam);
      const RECT* suggested = reinterpret_cast<const RECT*>(lparam);
      SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left, suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      fonts_changed_ = true;
      look_changed_ = true;
      schedule_.input();
      return 0;
    }
    case WM_SIZE:
      if (wparam != SIZE_MINIMIZED) {
        renderer_.resize();
        if (!renderer_.ready()) context_->renderer_alive_ = false;
        schedule_.input();
        if (sizing_) frame_from_window_proc();
      }
      return 0;
    case WM_ENTERSIZEMOVE:
      sizing_ = true;
      return 0;
    case WM_EXITSIZEMOVE:
      sizing_ = false;
      return 0;
    case WM_SHOWWINDOW:
      if (wparam) schedule_.input();
      return DefWindowProcW(hwnd_, message, wparam, lparam);
    case WM_PAINT:
      // Validating the region stops further WM_PAINT; the frame repaints everything.
      ValidateRect(hwnd_, nullptr);
      schedule_.request_frame();
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_SETTINGCHANGE:
      if (!forced_theme_) {
        const Theme now = system_theme();
        if (now != theme_) {
          theme_ = now;
          look_changed_ = true;
          update_title_bar();
          schedule_.input();
        }
      }
      return DefWindowProcW(hwnd_, message, wparam, lparam);
    case WM_SYSCOMMAND:
      // Alt alone would open the (absent) window menu and stall keyboard input.
      if ((wparam & 0xFFF0) == SC_KEYMENU) return 0;
      break;
    case WM_CLOSE:
      close_requested_ = true;
      return 0;
    case WM_DESTROY:
      destroyed_ = true;
      return 0;
    default:
      break;
  }
  return DefWindowProcW(hwnd_, message, wparam, lparam);
}

HWND ShellAccess::hwnd() const { return shell_.hwnd(); }
const std::shared_ptr<GuiContext>& ShellAccess::context() const { return shell_.context(); }
Theme ShellAccess::theme() const { return shell_.theme(); }
float ShellAccess::pixels_per_point() const { return shell_.scale(); }
void ShellAccess::set_styles(const ImGuiStyle& light, const ImGuiStyle& dark) {
  shell_.set_styles(light, dark);
}
void ShellAccess::set_font_loader(FontLoader loader) { shell_.set_font_loader(std::move(loader)); }
void ShellAccess::set_outer_position(Vec2 position) { shell_.set_outer_position(position); }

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
  if (auto error = shell.open(app_name)) return error;
  return shell.run(create);
}

}  // namespace quorrel::ui
