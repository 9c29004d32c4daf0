// The shell's window: its class, its creation at the right DPI, its geometry and the window
// procedure, which turns messages into frame requests.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/base/system.h"
#include "imgui_impl_win32.h"
#include "ui/shell/shell.h"
#include "ui/shell/window_fit.h"
#include "win/system/dwm_library.h"
#include "win/system/wide.h"

extern IMGUI_IMPL_API LRESULT ImGui_ImplWin32_WndProcHandler(HWND hwnd, UINT message,
                                                             WPARAM wparam, LPARAM lparam);

namespace quorrel::ui {

namespace {

constexpr DWORD window_style = WS_OVERLAPPEDWINDOW;
constexpr DWORD window_ex_style = 0;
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

PixelRect pixel_rect(const RECT& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

// The work area of the monitor the rectangle lies on, or the nearest one.
std::optional<PixelRect> work_area_for(const RECT& rect) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  const HMONITOR monitor = MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST);
  if (monitor == nullptr || !GetMonitorInfoW(monitor, &info)) return std::nullopt;
  return pixel_rect(info.rcWork);
}

bool on_a_monitor(const RECT& rect) { return MonitorFromRect(&rect, MONITOR_DEFAULTTONULL) != nullptr; }

}  // namespace

Shell::~Shell() {
  // The handler may belong to the application.
  message_handler_ = nullptr;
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

  forced_theme_ = forced_theme(env_var("HWC_THEME"));
  colours_ = ui::system_colours();
  theme_ = forced_theme_.value_or(wanted_theme());
  text_scale_ = system_text_scale();
  const Vec2 inner = initial_inner_size(system_dpi);

  // Sized for the system DPI first; once the window knows its monitor, resized for that one.
  const SIZE size = outer_size(inner, system_dpi);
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
    const SIZE scaled = outer_size(inner, dpi_);
    SetWindowPos(hwnd_, nullptr, 0, 0, scaled.cx, scaled.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  fit_to_work_area();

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

void Shell::update_title_bar() {
  // Windows 10 20H1 and later draw a dark title bar on request; older versions ignore it.
  constexpr DWORD immersive_dark_mode = 20;
  const BOOL dark = theme_ == Theme::dark;
  win::dwm_set_window_attribute(hwnd_, immersive_dark_mode, &dark, sizeof dark);
}

Vec2 Shell::min_inner_size() const {
  return {options_.min_inner_size.x * text_scale_, options_.min_inner_size.y * text_scale_};
}

Vec2 Shell::initial_inner_size(UINT dpi) const {
  // Larger text starts the window larger too, by as much while the screen has room, and never
  // smaller than its smallest size.
  Vec2 size{options_.inner_size.x * text_scale_, options_.inner_size.y * text_scale_};
  RECT work;
  if (text_scale_ > 1.0f && SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) {
    const SIZE frame = outer_size({0.0f, 0.0f}, dpi);
    const float s = static_cast<float>(dpi) / default_dpi;
    size.x = std::min(size.x, static_cast<float>(work.right - work.left - frame.cx) / s);
    size.y = std::min(size.y, static_cast<float>(work.bottom - work.top - frame.cy) / s);
  }
  const Vec2 minimum = min_inner_size();
  return {std::max(size.x, minimum.x), std::max(size.y, minimum.y)};
}

void Shell::grow_to_minimum() {
  RECT rect;
  if (IsZoomed(hwnd_) || !GetWindowRect(hwnd_, &rect)) return;
  const SIZE minimum = outer_size(min_inner_size(), dpi_);
  const LONG width = rect.right - rect.left;
  const LONG height = rect.bottom - rect.top;
  if (width >= minimum.cx && height >= minimum.cy) return;
  SetWindowPos(hwnd_, nullptr, 0, 0, std::max(width, minimum.cx), std::max(height, minimum.cy),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  fit_to_work_area();
}

std::optional<PixelRect> Shell::fitted(const RECT& rect) const {
  const std::optional<PixelRect> work = work_area_for(rect);
  if (!work) return std::nullopt;
  const SIZE minimum = outer_size(min_inner_size(), dpi_);
  return ui::fit_to_work_area(pixel_rect(rect), {minimum.cx, minimum.cy}, *work, on_a_monitor(rect));
}

void Shell::fit_to_work_area() {
  RECT rect;
  if (IsZoomed(hwnd_) || IsIconic(hwnd_) || !GetWindowRect(hwnd_, &rect)) return;
  const std::optional<PixelRect> fit = fitted(rect);
  if (!fit || *fit == pixel_rect(rect)) return;
  SetWindowPos(hwnd_, nullptr, fit->left, fit->top, fit->width(), fit->height(),
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void Shell::follow_system() {
  bool changed = false;
  const SystemColours colours = ui::system_colours();
  const Theme theme = forced_theme_.value_or(wanted_theme());
  if (theme != theme_ || (theme == Theme::contrast && colours != colours_)) {
    theme_ = theme;
    look_changed_ = true;
    update_title_bar();
    changed = true;
  }
  colours_ = colours;
  const float text_scale = system_text_scale();
  if (text_scale != text_scale_) {
    text_scale_ = text_scale;
    // The atlas is built again once, before the next frame, not in every frame.
    fonts_changed_ = true;
    look_changed_ = true;
    grow_to_minimum();
    changed = true;
  }
  if (changed) schedule_.input();
}

void Shell::move_to(Vec2 position) {
  SetWindowPos(hwnd_, nullptr, to_pixels(position.x, dpi_scale()),
               to_pixels(position.y, dpi_scale()), 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

std::optional<Vec2> Shell::monitor_size() const {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  const HMONITOR monitor = MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST);
  if (monitor == nullptr || !GetMonitorInfoW(monitor, &info)) return std::nullopt;
  return Vec2{static_cast<float>(info.rcMonitor.right - info.rcMonitor.left) / dpi_scale(),
              static_cast<float>(info.rcMonitor.bottom - info.rcMonitor.top) / dpi_scale()};
}

std::optional<Rect> Shell::outer_rect() const {
  RECT rect;
  if (!GetWindowRect(hwnd_, &rect)) return std::nullopt;
  const float s = dpi_scale();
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
  if (message_handler_) {
    if (const std::optional<LRESULT> answer = message_handler_(message, wparam, lparam))
      return *answer;
  }
  if (imgui_ != nullptr && ImGui_ImplWin32_WndProcHandler(hwnd_, message, wparam, lparam)) {
    return TRUE;
  }
  if (is_input(message)) schedule_.input();

  switch (message) {
    case WM_GETMINMAXINFO: {
      const SIZE minimum = outer_size(min_inner_size(), dpi_);
      auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
      info->ptMinTrackSize = {minimum.cx, minimum.cy};
      // On a screen too small for it, the minimum gives way to the work area.
      RECT rect;
      if (GetWindowRect(hwnd_, &rect)) {
        if (const std::optional<PixelRect> work = work_area_for(rect)) {
          const PixelSize least = fitted_minimum({minimum.cx, minimum.cy}, *work);
          info->ptMinTrackSize = {least.width, least.height};
        }
      }
      return 0;
    }
    case WM_DPICHANGED: {
      // The scale changes first: the move below asks for the minimum size at the new DPI.
      dpi_ = HIWORD(wparam);
      const RECT* suggested = reinterpret_cast<const RECT*>(lparam);
      // The size the system suggests for the new DPI may not fit the new monitor.
      const PixelRect fit = fitted(*suggested).value_or(pixel_rect(*suggested));
      SetWindowPos(hwnd_, nullptr, fit.left, fit.top, fit.width(), fit.height(),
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
      if (wparam) {
        // The screen or the taskbar may have changed while the window was hidden.
        fit_to_work_area();
        schedule_.input();
      }
      return DefWindowProcW(hwnd_, message, wparam, lparam);
    case WM_DISPLAYCHANGE:
      fit_to_work_area();
      return DefWindowProcW(hwnd_, message, wparam, lparam);
    case WM_PAINT:
      // Validating the region stops further WM_PAINT; the frame repaints everything.
      ValidateRect(hwnd_, nullptr);
      schedule_.request_frame();
      return 0;
    case WM_ERASEBKGND:
      return 1;
    // A high-contrast theme turned on or off sends both; the text size and the applications'
    // mode send the first.
    case WM_SETTINGCHANGE:
      if (wparam == SPI_SETWORKAREA) fit_to_work_area();
      [[fallthrough]];
    case WM_SYSCOLORCHANGE:
      follow_system();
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

}  // namespace quorrel::ui
