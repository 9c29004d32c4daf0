// The shell's loop: it sleeps until a frame is due, runs the frame and keeps the renderer only
// while the window is shown.
#include <windows.h>

#include <cmath>
#include <exception>
#include <utility>

#include "imgui_impl_dx11.h"
#include "imgui_impl_win32.h"
#include "ui/shell/shell.h"
#include "win/system/idle_memory.h"
#include "win/system/thread_stack.h"

namespace quorrel::ui {
namespace {

// ImGui reads buttons and keys as states once per frame: a press and its release handled before
// the same frame (a quick tap, a touchpad click) would never be seen.
bool changes_button_or_key(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN: case WM_MBUTTONUP: case WM_MBUTTONDBLCLK:
    case WM_XBUTTONDOWN: case WM_XBUTTONUP: case WM_XBUTTONDBLCLK:
    case WM_KEYDOWN: case WM_KEYUP: case WM_SYSKEYDOWN: case WM_SYSKEYUP:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::optional<std::string> Shell::run(const CreateApp& create) {
  CreationContext creation(*this);
  app_ = create(creation);
  if (!app_) return "the application could not be created";
  // The first call takes the show state the launcher gave (a shortcut set to "Minimized", say).
  ShowWindow(hwnd_, SW_SHOWDEFAULT);
  if (options_.ignore_launch_show_state && !visible()) ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
  schedule_.input();

  for (;;) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) return std::nullopt;
      TranslateMessage(&message);
      DispatchMessageW(&message);
      if (callback_error_) std::rethrow_exception(std::exchange(callback_error_, nullptr));
      if (destroyed_ || closing_) return std::nullopt;
      // A frame sees this change before the next one is handled.
      if (changes_button_or_key(message.message) && visible()) break;
    }

    const bool visible_now = visible();
    if (!IsWindowVisible(hwnd_) && !shed_since_frame_) shed_while_hidden();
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

// A tray utility is hidden nearly all its life: a hidden window keeps no renderer (nor its
// libraries), no fonts and not the stack its start-up and frames used, and what the heaps and the
// working set held for them goes back to the system. The next frame builds what it needs again.
void Shell::shed_while_hidden() {
  shed_since_frame_ = true;
  if (renderer_.ready()) release_renderer();
  ImGui::GetIO().Fonts->Clear();
  retired_font_loader_ = nullptr;
  fonts_changed_ = true;
  win::release_unused_stack();
  win::give_back_idle_memory();
}

void Shell::release_renderer() {
  renderer_.release();
  context_->renderer_alive_ = false;
}

void Shell::run_frame() {
  in_frame_ = true;
  shed_since_frame_ = false;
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
    // Once the texture is made the glyph images are of no further use on this side: the
    // atlas keeps only the glyphs' metrics, and rasterizes again if a new renderer needs them.
    atlas.ClearTexData();
  } else if (!atlas.IsBuilt()) {
    // Undrawn frames need the glyph metrics only, which building provides.
    atlas.Build();
    atlas.ClearTexData();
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
  in_frame_ = false;
  if (options_.first_frame_done) std::exchange(options_.first_frame_done, nullptr)();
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
  ImGuiStyle style = theme_ == Theme::dark ? dark_style_ : light_style_;
  if (theme_ == Theme::contrast && contrast_style_) style = contrast_style_(colours_);
  style.ScaleAllSizes(scale());
  ImGui::GetStyle() = style;
}

void Shell::apply_fonts() {
  fonts_changed_ = false;
  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  atlas.Clear();
  // The atlas no longer points into what the earlier loader kept alive.
  retired_font_loader_ = nullptr;
  if (font_loader_) font_loader_(atlas, scale());
  if (atlas.Fonts.empty()) {
    ImFontConfig config;
    config.SizePixels = std::round(13.0f * scale());
    atlas.AddFontDefault(&config);
  }
  renderer_.invalidate_fonts();
}

void Shell::set_styles(const ImGuiStyle& light, const ImGuiStyle& dark, ContrastStyle contrast) {
  light_style_ = light;
  dark_style_ = dark;
  contrast_style_ = std::move(contrast);
  look_changed_ = true;
  schedule_.request_frame();
}

void Shell::set_font_loader(FontLoader loader) {
  // Kept until the atlas is cleared: the fonts built by it may point into what it holds.
  if (!retired_font_loader_) retired_font_loader_ = std::move(font_loader_);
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

}  // namespace quorrel::ui
