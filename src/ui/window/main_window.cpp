#include "ui/window/main_window.h"

#include <algorithm>
#include <string>

#include "imgui_internal.h"
#include "ui/window/device_list.h"
#include "ui/window/footer_row.h"
#include "ui/window/looks.h"
#include "ui/window/widgets.h"

namespace quorrel::ui {
namespace {

// Left and right margins are equal: ImGui pads both sides alike.
struct Margins {
  float left, right, top, bottom;
};

constexpr Margins kFooterMargins{16, 16, 6, 8};
constexpr Margins kControlsMargins{16, 16, 10, 6};
constexpr Margins kToolbarMargins{16, 16, 14, 10};
constexpr float kCentralMargin = 16;
// In a large window the content keeps a width that reads well and sits in the middle.
constexpr float kMaxContentWidth = 720;
// A Refresh that saw no poll end in this time stops showing that it works.
constexpr double kRefreshPatience = 10.0;
constexpr float kSpinnerRadius = 7;

// Keyboard navigation crosses from one region into the next as if they were one window.
constexpr ImGuiWindowFlags kRegion = ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NavFlattened;
constexpr ImGuiWindowFlags kFixedRegion =
    kRegion | ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse;

// A region sized by its content: draws it inside the margins and returns the content's height,
// which sizes the region from the next frame on.
template <typename Draw>
float region(const char* id, ImVec2 position, ImVec2 size, float side, const Margins& margins,
             float scale, Draw draw) {
  // The side margins are the region's padding, so that its content's available width ends at
  // the right margin.
  ImGui::SetCursorPos(position);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {side, 0});
  ImGui::BeginChild(id, size, false, kFixedRegion | ImGuiWindowFlags_AlwaysUseWindowPadding);
  ImGui::PopStyleVar();
  ImGui::SetCursorPosY(margins.top * scale);
  ImGui::BeginGroup();
  draw(size.x - 2 * side);
  ImGui::EndGroup();
  const float height = ImGui::GetItemRectSize().y;
  ImGui::EndChild();
  return height;
}

// A ring with a gap that turns while a Refresh waits for its poll.
void spinner(ImVec2 centre, float radius, ImU32 colour, float thickness) {
  const float start = static_cast<float>(ImGui::GetTime()) * 2.0f * IM_PI;
  ImDrawList* draw_list = ImGui::GetWindowDrawList();
  draw_list->PathArcTo(centre, radius, start, start + 1.5f * IM_PI, 24);
  draw_list->PathStroke(colour, 0, thickness);
}

}  // namespace

float content_side_margin(float window_width, float scale) {
  return std::max(kCentralMargin * scale, (window_width - kMaxContentWidth * scale) / 2);
}

void MainWindow::toolbar(const DeviceSnapshot& snapshot, const WindowState& state,
                         WindowHost& host, const DrawContext& context, float width) {
  const std::string_view heading_text = state.messages->devices_heading;
  ImFont* heading = font_or_current(context.fonts.heading);
  const ImVec2 heading_size = text_size(heading, heading_text);
  const std::string refresh(state.messages->refresh);

  const FrameHeight frame(context.px(kControlHeight));
  const ImGuiStyle& style = ImGui::GetStyle();
  const ImVec2 button{ImGui::CalcTextSize(refresh.c_str()).x + style.FramePadding.x * 2,
                      ImGui::GetFrameHeight()};
  const float row = std::max(heading_size.y, button.y);
  const ImVec2 origin = ImGui::GetCursorScreenPos();

  ImGui::GetWindowDrawList()->AddText(heading, heading->FontSize,
                                      {origin.x, origin.y + (row - heading_size.y) / 2},
                                      context.palette.text, heading_text.data(),
                                      heading_text.data() + heading_text.size());
  ImGui::SetCursorScreenPos({origin.x + width - button.x, origin.y + (row - button.y) / 2});
  bool pressed = false;
  {
    // The theme's own push-button colours; the other looks give all controls one text colour.
    const ButtonColours colours(context.palette);
    pressed = ImGui::Button(refresh.c_str(), button);
  }
  if (AccessibilityRecorder* accessibility = context.accessibility) {
    AccessibleNode heading_node;
    heading_node.role = AccessibleRole::heading;
    heading_node.automation_id = heading_node.key = "heading";
    heading_node.name = std::string(heading_text);
    const float heading_top = origin.y + (row - heading_size.y) / 2;
    heading_node.bounds = AccessibilityRecorder::bounds(
        {origin.x, heading_top}, {origin.x + heading_size.x, heading_top + heading_size.y});
    accessibility->add(std::move(heading_node));
    accessibility->add(control_node(AccessibleRole::button, "refresh", "refresh", refresh));
    pressed |= accessibility->take("refresh", AccessibleActionKind::invoke).has_value();
  }
  context.focus.add();
  if (pressed) {
    host.request_poll();
    refresh_from_ = snapshot.polls_finished;
    refresh_since_ = ImGui::GetTime();
  }
  if (refresh_from_ && (snapshot.polls_finished != *refresh_from_ ||
                        ImGui::GetTime() - refresh_since_ > kRefreshPatience)) {
    refresh_from_.reset();
  }
  if (refreshing()) {
    const float radius = context.px(kSpinnerRadius);
    spinner({origin.x + width - button.x - style.ItemSpacing.x - radius, origin.y + row / 2},
            radius, context.palette.text_muted, context.px(2.0f));
  }
  ImGui::SetCursorScreenPos(origin);
  ImGui::Dummy({width, row});
}

bool MainWindow::draw(const DeviceSnapshot& snapshot, const LevelHistories& levels,
                      WindowState& state, WindowHost& host, const Palette& palette,
                      const WindowFonts& fonts, float scale, std::uint64_t now,
                      AccessibilityRecorder* accessibility) {
  focus_.begin_frame();
  if (accessibility != nullptr) {
    if (const auto focus = accessibility->focus_request()) focus_.request(*focus);
  }
  const DrawContext context{palette, fonts, scale, now, focus_, levels, accessibility};
  const ImGuiViewport* viewport = ImGui::GetMainViewport();
  const ImVec2 size = viewport->Size;
  ImGui::SetNextWindowPos(viewport->Pos);
  ImGui::SetNextWindowSize(size);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0);
  ImGui::PushStyleVar(ImGuiStyleVar_ChildBorderSize, 0);
  ImGui::PushStyleVar(ImGuiStyleVar_ChildRounding, 0);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, palette.background);
  ImGui::PushStyleColor(ImGuiCol_ChildBg, palette.background);
  ImGui::Begin("##window", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus);
  // The regions set their own padding; the cards inside them use the look's.
  ImGui::PopStyleVar(5);

  const auto outer_height = [scale](float content, const Margins& m) {
    return content + (m.top + m.bottom) * scale;
  };
  const float footer = outer_height(footer_height_, kFooterMargins);
  const float controls = outer_height(controls_height_, kControlsMargins);
  const float toolbar_outer = outer_height(toolbar_height_, kToolbarMargins);
  const float before = toolbar_height_ + controls_height_ + footer_height_;

  // Added from the outside in: the footer, the settings above it, the toolbar, the rest. The
  // controls are drawn in reading order, top to bottom, so that Tab walks them that way.
  const float central_height = std::max(0.0f, size.y - toolbar_outer - controls - footer);
  const float side = content_side_margin(size.x, scale);
  toolbar_height_ =
      region("toolbar", {0, 0}, {size.x, toolbar_outer}, side, kToolbarMargins, scale,
             [&](float width) { toolbar(snapshot, state, host, context, width); });

  // The list's scroll bar lies in the window's right margin, so that the cards end where the
  // settings card and Refresh do. Whether it shows is known from the last frame.
  const float scroll_bar = list_scrolls_ ? ImGui::GetStyle().ScrollbarSize : 0.0f;
  ImGui::SetCursorPos({scroll_bar, toolbar_outer});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {std::max(0.0f, side - scroll_bar), 0});
  // Nothing to list: one card fills the region, which does not scroll.
  const ImGuiWindowFlags central_flags =
      snapshot.devices.empty() ? kFixedRegion | ImGuiWindowFlags_AlwaysUseWindowPadding
                               : kRegion | ImGuiWindowFlags_AlwaysUseWindowPadding;
  ImGui::BeginChild("central", {size.x - scroll_bar, central_height}, false, central_flags);
  ImGui::PopStyleVar();
  const bool scrolls = ImGui::GetCurrentWindow()->ScrollbarY;
  device_list(snapshot, state, host, context);
  ImGui::EndChild();

  controls_height_ = region("controls", {0, size.y - footer - controls}, {size.x, controls}, side,
                            kControlsMargins, scale,
                            [&](float) { settings_card_.draw(state, host, context); });
  footer_height_ = region("footer", {0, size.y - footer}, {size.x, footer}, side, kFooterMargins,
                          scale, [&](float width) { footer_row(state, host, context, width); });

  ImGui::End();
  ImGui::PopStyleColor(2);
  focus_.end_frame();
  const bool relayout = toolbar_height_ + controls_height_ + footer_height_ != before ||
                        scrolls != list_scrolls_;
  list_scrolls_ = scrolls;
  return relayout;
}

}  // namespace quorrel::ui
