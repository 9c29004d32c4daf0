#pragma once
// The native shell the main window runs in: one Win32 window drawn with Dear ImGui on DirectX 11.
// The loop sleeps until input, a repaint request or a deadline asks for a frame, so an idle window
// costs nothing; while the window is hidden the renderer is released altogether.
//
// Sizes and positions are logical points: pixels at 96 DPI, scaled by the window's DPI.

#include <windows.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "imgui.h"
#include "ui/shell/system_theme.h"
#include "win/system/handle.h"

namespace quorrel::ui {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;
};

struct Rect {
  Vec2 min;
  Vec2 max;
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
};

struct WindowOptions {
  std::string title;  // UTF-8
  Vec2 inner_size{560.0f, 720.0f};
  Vec2 min_inner_size{460.0f, 420.0f};
  // Screen position of the outer top-left corner; nothing lets the system place the window.
  std::optional<Vec2> outer_position;
  // The application hides the window itself (a start in the tray): a show state that the
  // launcher asked for (minimised, hidden) is not applied, so that the application's first
  // frames run.
  bool ignore_launch_show_state = false;
  // Called once, at the end of the first frame; benchmarks time the start with it.
  std::function<void()> first_frame_done;
};

class Shell;

// The handle other threads keep: they may ask for a repaint at any time, also after the window
// has gone. Requests that pile up before the loop wakes give one frame.
class GuiContext {
 public:
  GuiContext();
  GuiContext(const GuiContext&) = delete;
  GuiContext& operator=(const GuiContext&) = delete;

  void request_repaint();

  // Signalled by request_repaint; the loop waits on it.
  HANDLE repaint_event() const { return repaint_event_.get(); }

  // Whether the window holds a renderer (Direct3D device and swap chain) at the moment; for
  // diagnostics and tests.
  bool renderer_alive() const { return renderer_alive_; }

 private:
  friend class Shell;
  win::UniqueHandle repaint_event_;
  std::atomic<bool> renderer_alive_{false};
};

// Sees each of the window's messages before the shell does, on the window's thread and also
// outside frames: an answer ends the message's handling with it, nothing lets the shell go on.
// It must not touch ImGui.
using MessageHandler =
    std::function<std::optional<LRESULT>(UINT message, WPARAM wparam, LPARAM lparam)>;

// Builds the fonts into the (cleared) atlas for the given scale; called again when the DPI
// changes, which drops the fonts of the earlier call, so keep the ImFont pointers it makes. Font
// sizes are points times pixels_per_point. An atlas left empty gets ImGui's default font. The
// loader lives as long as the fonts it built, so font data it holds need not be copied into the
// atlas.
using FontLoader = std::function<void(ImFontAtlas& atlas, float pixels_per_point)>;

// The high-contrast look's style, unscaled, for the system colours of the moment; called again
// whenever they change.
using ContrastStyle = std::function<ImGuiStyle(const SystemColours& colours)>;

// What the application can set up both at creation and during a frame. Styles and fonts change
// from the next frame on; the styles are given unscaled and the shell scales them to the DPI.
class ShellAccess {
 public:
  HWND hwnd() const;
  const std::shared_ptr<GuiContext>& context() const;
  Theme theme() const;
  // The colours of the high-contrast look, current while theme() is Theme::contrast.
  const SystemColours& system_colours() const;
  // The DPI's scale times the system's text size: fonts and layout are sized with it.
  float pixels_per_point() const;
  // Without a high-contrast style, the light style stands in for it.
  void set_styles(const ImGuiStyle& light, const ImGuiStyle& dark, ContrastStyle contrast = {});
  void set_font_loader(FontLoader loader);
  // Moves the window's outer top-left corner (screen coordinates, points).
  void set_outer_position(Vec2 position);
  // Replaces the message handler; an empty one removes it.
  void set_message_handler(MessageHandler handler);

 protected:
  explicit ShellAccess(Shell& shell) : shell_(shell) {}
  Shell& shell_;
};

// Given to the creation callback, once, before the first frame.
class CreationContext : public ShellAccess {
 public:
  explicit CreationContext(Shell& shell) : ShellAccess(shell) {}
};

// Given to the application's update, once per frame.
class Frame : public ShellAccess {
 public:
  explicit Frame(Shell& shell) : ShellAccess(shell) {}

  // The system asked to close the window (for example its close button). Unless cancelled in
  // the same frame, the window closes after this frame and run_native returns.
  bool close_requested() const;
  void cancel_close();

  // One more frame right after this one.
  void request_repaint();
  // The next frame comes at the latest after this delay; input and requests may bring it sooner.
  void request_repaint_after(std::chrono::milliseconds delay);

  // The size of the monitor the window is on, and the window's outer rectangle.
  std::optional<Vec2> monitor_size() const;
  std::optional<Rect> outer_rect() const;
};

class Application {
 public:
  virtual ~Application() = default;
  virtual void update(Frame& frame) = 0;
};

using CreateApp = std::function<std::unique_ptr<Application>(CreationContext&)>;

// Opens the window, calls create once and runs the loop until the window closes. Returns the
// error text when the window or the renderer cannot be made, nothing on a normal end.
std::optional<std::string> run_native(const std::string& app_name, const WindowOptions& options,
                                      const CreateApp& create);

}  // namespace quorrel::ui
