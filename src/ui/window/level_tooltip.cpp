#include "ui/window/level_tooltip.h"

#include <optional>
#include <string>

#include "core/time_left.h"
#include "ui/window/level_chart.h"
#include "ui/window/widgets.h"

namespace quorrel::ui {
namespace {

constexpr float kChartWidth = 260.0f;
constexpr float kChartHeight = 90.0f;

}  // namespace

void level_tooltip(const Device& device, const CardView& view, const WindowState& state,
                   const DrawContext& context) {
  const auto found = context.levels.find(device.id);
  if (found == context.levels.end() || found->second.empty()) return;
  const std::vector<LevelObservation>& levels = found->second;

  // A device that is away is not drained as it was while in use: no estimate for it.
  std::optional<std::string> left;
  if (view.state == CardState::level) {
    if (const std::optional<std::uint64_t> empty_at = estimate_empty_time(levels)) {
      left = time_left_text(state.language, *empty_at, context.now);
    }
  }

  const Palette& palette = context.palette;
  ImGui::PushStyleColor(ImGuiCol_PopupBg, palette.card);
  ImGui::PushStyleColor(ImGuiCol_Border, palette.card_border);
  ImGui::BeginTooltip();
  const ImVec2 min = ImGui::GetCursorScreenPos();
  const ImVec2 size{context.px(kChartWidth), context.px(kChartHeight)};
  ImGui::Dummy(size);
  const std::uint64_t from =
      context.now > kLevelHistorySeconds ? context.now - kLevelHistorySeconds : 0;
  draw_level_chart(*ImGui::GetWindowDrawList(), min, {min.x + size.x, min.y + size.y}, levels,
                   from, context.now, state.settings.threshold,
                   {palette.track, palette.of(view.bar_tone), palette.danger}, context.scale);
  if (left) {
    const TextColour colour(palette.text);
    ImGui::TextUnformatted(left->c_str(), left->c_str() + left->size());
  }
  ImGui::EndTooltip();
  ImGui::PopStyleColor(2);
}

}  // namespace quorrel::ui
