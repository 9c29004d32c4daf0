#pragma once
// ImGui frames without a renderer, for the window's tests: a context with the window's fonts,
// synthetic mouse and keyboard input through ImGui's input fields, the items ImGui reports
// (rectangle and label) and the texts a frame draws, read back from its vertices.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "imgui.h"
#include "imgui_internal.h"
#include "ui/window/fonts.h"

namespace quorrel::ui::testing {

class Headless;
// Called by ImGui's test hooks.
void record_item_add(ImGuiContext* context, const ImRect& bb, ImGuiID id);
void record_item_info(ImGuiContext* context, ImGuiID id, const char* label, int flags);

struct Item {
  ImGuiID id = 0;
  ImRect rect;
  std::string label;  // as given to the widget, "##..." included; empty for our own widgets
};

// A run of glyphs drawn in one line, in one font and one colour.
struct DrawnText {
  std::string text;
  ImVec2 position;  // of the first glyph's quad
  ImU32 colour = 0;
  const ImFont* font = nullptr;
  float right = 0.0f;  // of the last glyph's quad
  bool in_tooltip = false;
};

class Headless {
 public:
  explicit Headless(ImVec2 display = {560, 720});
  ~Headless();
  Headless(const Headless&) = delete;
  Headless& operator=(const Headless&) = delete;

  // Builds the fonts from the book's wishes, as the shell does between frames.
  void build_fonts(FontBook& book, float pixels_per_point = 1.0f);
  const WindowFonts& fonts() const { return fonts_; }

  // One frame: input applied, `draw` run between NewFrame and Render, then what it drew read.
  void frame(const std::function<void()>& draw);

  void resize(ImVec2 display);

  // Input for the next frame.
  void mouse_move(ImVec2 position);
  void mouse_button(bool down);
  void mouse_wheel(float notches);  // down when negative, for the next frame
  void key(ImGuiKey key, bool down);
  void shift(bool down);
  void ctrl(bool down);
  // Characters typed, as the shell hands them over from WM_CHAR.
  void type(const char* utf8);

  // From the last frame.
  const std::vector<Item>& items() const { return items_; }
  std::optional<Item> item(const std::string& label) const;
  std::vector<Item> items(const std::string& label) const;
  // Whether any vertex of this colour lies inside the rectangle (fills, outlines, marks).
  bool drawn_in(const ImRect& rect, ImU32 colour) const;
  // The bounds of the vertices of this colour inside the rectangle.
  std::optional<ImRect> drawn_bounds(const ImRect& rect, ImU32 colour) const;
  const std::vector<DrawnText>& texts() const { return texts_; }
  // Every vertex the last frame drew.
  const std::vector<ImDrawVert>& vertices() const { return vertices_; }
  // The first run that holds the needle, or that is exactly the text.
  std::optional<DrawnText> text(const std::string& needle) const;
  std::optional<DrawnText> exact_text(const std::string& whole) const;
  // Whether a tooltip window was shown and what it says.
  std::optional<std::string> tooltip() const;
  // Where the tooltip was shown, also one without text.
  std::optional<ImRect> tooltip_rect() const;
  // Whether the tooltip drew anything in this colour.
  bool tooltip_drew(ImU32 colour) const;

  ImGuiContext* context() const { return context_; }

 private:
  void read_draw_data();

  ImGuiContext* context_ = nullptr;
  WindowFonts fonts_;
  std::vector<Item> items_;
  std::vector<Item> building_;
  std::vector<DrawnText> texts_;
  std::vector<ImDrawVert> vertices_;
  std::vector<ImDrawVert> tooltip_vertices_;
  std::vector<std::pair<std::string, std::string>> window_texts_;
  friend void record_item_add(ImGuiContext*, const ImRect&, ImGuiID);
  friend void record_item_info(ImGuiContext*, ImGuiID, const char*, int);
};

}  // namespace quorrel::ui::testing
