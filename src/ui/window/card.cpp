#include "ui/window/card.h"

#include "imgui_internal.h"
#include "ui/window/palette.h"

namespace quorrel::ui {

ImRect card(const CardLook& look, float scale, const std::function<void(float)>& content) {
  ImDrawList* draw_list = ImGui::GetWindowDrawList();
  const ImVec2 origin = ImGui::GetCursorScreenPos();
  const float width = ImGui::GetContentRegionAvail().x;
  const ImVec2 padding{kCardPaddingX * scale, kCardPaddingY * scale};

  // The content goes on top; the card behind it is drawn once the content's height is known.
  ImDrawListSplitter splitter;
  splitter.Split(draw_list, 2);
  splitter.SetCurrentChannel(draw_list, 1);
  // Inside the card the available width ends at its right margin, for the content's own layout.
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  const float content_right = window->ContentRegionRect.Max.x;
  const float work_right = window->WorkRect.Max.x;
  window->ContentRegionRect.Max.x = window->WorkRect.Max.x = origin.x + width - padding.x;
  ImGui::SetCursorScreenPos({origin.x + padding.x, origin.y + padding.y});
  ImGui::BeginGroup();
  content(width - 2 * padding.x);
  ImGui::EndGroup();
  window->ContentRegionRect.Max.x = content_right;
  window->WorkRect.Max.x = work_right;
  const float height = ImGui::GetItemRectMax().y - origin.y + padding.y;
  const ImRect rect(origin, {origin.x + width, origin.y + height});

  splitter.SetCurrentChannel(draw_list, 0);
  const float rounding = kCardRounding * scale;
  draw_list->AddRectFilled(rect.Min, rect.Max, look.fill, rounding);
  draw_list->AddRect(rect.Min, rect.Max, look.outline, rounding, 0, look.outline_width * scale);
  splitter.Merge(draw_list);

  ImGui::SetCursorScreenPos(origin);
  ImGui::Dummy(rect.GetSize());
  return rect;
}

}  // namespace quorrel::ui
