#include "ui/window/widgets.h"

#include <algorithm>
#include <cfloat>

#include "imgui_internal.h"

namespace quorrel::ui {
namespace {

constexpr std::string_view kEllipsis = "\u2026";

}  // namespace

ImVec2 text_size(ImFont* font, std::string_view text, float wrap_width) {
  if (font == nullptr) font = ImGui::GetFont();
  return font->CalcTextSizeA(font->FontSize, FLT_MAX, wrap_width, text.data(),
                             text.data() + text.size());
}

void draw_text_cut(ImDrawList* draw_list, ImFont* font, ImVec2 position, float max_width,
                   ImU32 colour, std::string_view text) {
  if (font == nullptr) font = ImGui::GetFont();
  const char* begin = text.data();
  const char* end = begin + text.size();
  if (text_size(font, text).x <= max_width) {
    draw_list->AddText(font, font->FontSize, position, colour, begin, end);
    return;
  }
  // The ellipsis glyph where the font has one, else three dots.
  const bool has_ellipsis = font->FindGlyphNoFallback(0x2026) != nullptr;
  const std::string_view ellipsis = has_ellipsis ? kEllipsis : std::string_view("...");
  const float room = max_width - text_size(font, ellipsis).x;
  // The longest run of whole characters that leaves room for the ellipsis.
  const char* cut = begin;
  float width = 0.0f;
  for (const char* next = begin; next < end;) {
    unsigned int c = 0;
    next += ImTextCharFromUtf8(&c, next, end);
    width += font->GetCharAdvance(static_cast<ImWchar>(c <= 0xFFFF ? c : 0xFFFD));
    if (width > room) break;
    cut = next;
  }
  // Trailing spaces before the ellipsis only push it away from the text.
  while (cut > begin && cut[-1] == ' ') --cut;
  draw_list->AddText(font, font->FontSize, position, colour, begin, cut);
  const float kept = text_size(font, std::string_view(begin, static_cast<std::size_t>(cut - begin))).x;
  draw_list->AddText(font, font->FontSize, {position.x + kept, position.y}, colour,
                     ellipsis.data(), ellipsis.data() + ellipsis.size());
}

void hover_tooltip(std::string_view text) {
  if (!ImGui::IsItemHovered()) return;
  ImGui::BeginTooltip();
  ImGui::PushTextWrapPos(ImGui::GetFontSize() * 24.0f);
  ImGui::TextUnformatted(text.data(), text.data() + text.size());
  ImGui::PopTextWrapPos();
  ImGui::EndTooltip();
}

FrameHeight::FrameHeight(float height) {
  const float padding = std::max(0.0f, (height - ImGui::GetFontSize()) / 2.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {ImGui::GetStyle().FramePadding.x, padding});
}
FrameHeight::~FrameHeight() { ImGui::PopStyleVar(); }

TextColour::TextColour(ImU32 colour) { ImGui::PushStyleColor(ImGuiCol_Text, colour); }
TextColour::~TextColour() { ImGui::PopStyleColor(); }

UseFont::UseFont(ImFont* font) : pushed_(font != nullptr) {
  if (pushed_) ImGui::PushFont(font);
}
UseFont::~UseFont() {
  if (pushed_) ImGui::PopFont();
}

}  // namespace quorrel::ui
