/*
 * Measures a hover text, finds a free place for it beside its item and draws it there.
 * tooltip_position does the geometry from its arguments alone; tooltip_beside supplies the main
 * viewport and the pointer.
 */
#include "ui/window/tooltip_placement.h"

#include <algorithm>

#include "ui/window/widgets.h"

namespace quorrel::ui {
namespace {

// How tall the arrow pointer's picture is below its hot spot, points.
constexpr float kPointerHeight = 20.0f;
constexpr float kGap = 4.0f;
constexpr float kWrapEms = 24.0f;

}  // namespace

ImVec2 tooltip_position(const ImRect& item, ImVec2 size, const ImRect& viewport, float gap,
                        float pointer_bottom) {
  // For an item from 100 to 120, a pointer ending at 135 and a gap of 4, below is 139. A tooltip
  // 40 high would end at 179; in a viewport ending at 170 it goes above, to 56.
  const float below = std::max(item.Max.y, pointer_bottom) + gap;
  const float above = item.Min.y - gap - size.y;
  float y = below;
  if (below + size.y > viewport.Max.y) {
    const float room_below = viewport.Max.y - below;
    const float room_above = item.Min.y - gap - viewport.Min.y;
    if (above >= viewport.Min.y || room_above > room_below) y = above;
  }
  // The inner max keeps the bounds in order when the tooltip is taller than the viewport; it then
  // starts at the top.
  y = std::clamp(y, viewport.Min.y, std::max(viewport.Min.y, viewport.Max.y - size.y));
  const float x =
      std::clamp(item.Min.x, viewport.Min.x, std::max(viewport.Min.x, viewport.Max.x - size.x));
  return {x, y};
}

void tooltip_beside(const ImRect& item, std::string_view text, float scale) {
  const ImGuiStyle& style = ImGui::GetStyle();
  const float wrap = ImGui::GetFontSize() * kWrapEms;
  // Measured beforehand, as the position must be set before BeginTooltip.
  const ImVec2 text_extent = text_size(ImGui::GetFont(), text, wrap);
  const ImVec2 size{text_extent.x + 2 * style.WindowPadding.x,
                    text_extent.y + 2 * style.WindowPadding.y};
  const ImGuiViewport* viewport = ImGui::GetMainViewport();
  const ImRect screen(viewport->Pos,
                      {viewport->Pos.x + viewport->Size.x, viewport->Pos.y + viewport->Size.y});
  const ImGuiIO& io = ImGui::GetIO();
  const bool pointer_on_item = ImGui::IsMousePosValid() && item.Contains(io.MousePos);
  const float pointer = pointer_on_item ? io.MousePos.y + kPointerHeight * scale : 0.0f;
  ImGui::SetNextWindowPos(tooltip_position(item, size, screen, kGap * scale, pointer));
  ImGui::BeginTooltip();
  ImGui::PushTextWrapPos(wrap);
  ImGui::TextUnformatted(text.data(), text.data() + text.size());
  ImGui::PopTextWrapPos();
  ImGui::EndTooltip();
}

}  // namespace quorrel::ui
