/*
 * Looks up a device's logged battery levels and presents them twice: drawn as a chart with its
 * scale inside an ImGui tooltip, and as words for screen readers. Both ways share the lookup, the
 * same start of the time span and the same estimate of the time left, so the words follow the
 * picture. The lookup yields null for a device with nothing logged; the tooltip then draws
 * nothing, while the words fall back to a fixed message.
 */
#include "ui/window/level_tooltip.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/history/time_left.h"
#include "core/text/level_history_messages.h"
#include "core/text/messages.h"
#include "ui/window/level_chart.h"
#include "ui/window/widgets.h"

namespace quorrel::ui {
namespace {

// Sizes here are in points; context.px turns them into pixels where they are used.
constexpr float kChartWidth = 260.0f;
constexpr float kChartHeight = 90.0f;
constexpr float kLabelGap = 4.0f;
constexpr float kDaySpacing = 12.0f;  // at the least between two day marks' texts
constexpr std::uint64_t kDay = 86400;

// "just now", "1 d ago", ... back to the chart's left edge, in the window's language.
std::vector<std::string> day_texts(const Messages& messages) {
  std::vector<std::string> texts;
  // Both ends count: a span of seven days gives eight texts, for 0 to 7 days back. They run newest
  // first, the order level_chart_labels takes them in.
  for (std::uint64_t back = 0; back <= kLevelHistorySeconds; back += kDay) {
    texts.push_back(relative_time(messages, back));
  }
  return texts;
}

// Null stands both for a device without an entry and for one whose list is empty, so a caller that
// gets a pointer has at least one observation. The pointer leads into context.levels and is not a
// copy.
const std::vector<LevelObservation>* logged_levels(const Device& device,
                                                  const DrawContext& context) {
  const auto found = context.levels.find(device.id);
  if (found == context.levels.end() || found->second.empty()) return nullptr;
  return &found->second;
}

std::optional<std::string> time_left(const std::vector<LevelObservation>& levels,
                                     const CardView& view, const WindowState& state,
                                     const DrawContext& context) {
  // A device that is away is not drained as it was while in use: no estimate for it.
  if (view.state != CardState::level) return std::nullopt;
  // The estimate is given the whole log, not just the part the chart covers. It is a point in
  // time, which the text then expresses relative to now.
  const std::optional<std::uint64_t> empty_at = estimate_empty_time(levels);
  if (!empty_at) return std::nullopt;
  return time_left_text(state.language, *empty_at, context.now);
}

}  // namespace

LevelHistoryWords level_history_words(const Device& device, const CardView& view,
                                      const WindowState& state, const DrawContext& context) {
  const LevelHistoryMessages& messages = level_history_messages_for(state.language);
  LevelHistoryWords words;
  const std::vector<LevelObservation>* levels = logged_levels(device, context);
  // The times are unsigned: with a clock that reads less than the span, the subtraction would wrap
  // to a huge number and every observation would count as too old.
  const std::uint64_t from =
      context.now > kLevelHistorySeconds ? context.now - kLevelHistorySeconds : 0;
  std::optional<std::pair<int, int>> range;
  if (levels != nullptr) {
    for (const LevelObservation& observation : *levels) {
      if (observation.time < from) continue;
      const int level = observation.level;
      // The first observation in the span sets both ends, later ones widen them: 80, 65, 90 give
      // 80 to 80, then 65 to 80, then 65 to 90.
      range = range ? std::pair{std::min(range->first, level), std::max(range->second, level)}
                    : std::pair{level, level};
    }
  }
  // Reached without a log and also when all its observations are older than the span; time_left
  // then stays empty.
  if (!range) {
    words.summary = std::string(messages.none);
    return words;
  }
  words.summary = fill_placeholders(messages.range, {{"lowest", std::to_string(range->first)},
                                                     {"highest", std::to_string(range->second)}});
  // A range exists only if the loop ran, so levels is not null here.
  words.time_left = time_left(*levels, view, state, context).value_or("");
  return words;
}

void level_tooltip(const Device& device, const CardView& view, const WindowState& state,
                   const DrawContext& context) {
  const std::vector<LevelObservation>* logged = logged_levels(device, context);
  if (logged == nullptr) return;
  const std::vector<LevelObservation>& levels = *logged;
  const std::optional<std::string> left = time_left(levels, view, state, context);

  const Palette& palette = context.palette;
  // BeginTooltip paints the background and border with the colours in force at that moment, so
  // they are pushed first. The early return above comes before any push and leaves nothing to
  // undo.
  ImGui::PushStyleColor(ImGuiCol_PopupBg, palette.card);
  ImGui::PushStyleColor(ImGuiCol_Border, palette.card_border);
  ImGui::BeginTooltip();
  ImFont* font = font_or_current(context.fonts.small);
  // Measures in the font the labels are drawn with below; another font's widths would misplace the
  // right-aligned and centred texts.
  const auto width = [&](std::string_view text) { return text_size(font, text).x; };
  const float gap = context.px(kLabelGap);
  const float text_height = font->FontSize;
  // The scale's texts around the plot: the percentages to its left, the days below it.
  const float column = std::max({width("0%"), width("50%"), width("100%")}) + gap;
  const ImVec2 origin = ImGui::GetCursorScreenPos();
  // The \"100%\" text is centred on the plot's top edge, so half its height has to fit above the
  // plot.
  const ImVec2 min{origin.x + column, origin.y + text_height / 2};
  const ImVec2 max{min.x + context.px(kChartWidth), min.y + context.px(kChartHeight)};
  // Draw list output does not enlarge a window, so this reserves the space for the chart and its
  // scale, and moves the cursor below them for the time left. At scale 1 with text 12 pixels high
  // the height is 6 + 90 + 4 + 12 = 112.
  ImGui::Dummy({max.x - origin.x, max.y + gap + text_height - origin.y});
  const std::uint64_t from =
      context.now > kLevelHistorySeconds ? context.now - kLevelHistorySeconds : 0;
  ImDrawList& draw = *ImGui::GetWindowDrawList();
  draw_level_chart(draw, min, max, levels, from, context.now, state.settings.threshold,
                   // The track is the window fill in the high-contrast look: lines there are
                   // drawn like outlines.
                   {palette.high_contrast ? palette.card_border : palette.track,
                    palette.of(view.bar_tone), palette.danger, palette.card},
                   context.scale);
  const std::vector<std::string> days = day_texts(*state.messages);
  // Drawn after the chart, so the texts lie on top of it.
  for (const ChartLabel& label :
       level_chart_labels(min, max, from, context.now, days, width, text_height, gap,
                          context.px(kDaySpacing))) {
    draw.AddText(font, font->FontSize, label.position, palette.text_muted, label.text.c_str(),
                 label.text.c_str() + label.text.size());
  }
  if (left) {
    const TextColour colour(palette.text);
    // Unformatted, so that a percent sign in a translation is not read as a format.
    ImGui::TextUnformatted(left->c_str(), left->c_str() + left->size());
  }
  ImGui::EndTooltip();
  ImGui::PopStyleColor(2);
}

}  // namespace quorrel::ui
