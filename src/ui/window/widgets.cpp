/*
 * Shared drawing helpers for the window: text measured or cut to a width, a check box that shows
 * the outcome of its action, a repainted text selection, and guards that change ImGui's style or
 * font for a scope. Several work on ImGui's last item, so they must be called right after it is
 * drawn. The guards push in the constructor and pop in the destructor; as ImGui keeps these as
 * stacks, they belong in nested scopes.
 */
#include "ui/window/widgets.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

#include "imgui_internal.h"
#include "ui/window/tooltip_placement.h"

namespace quorrel::ui {
namespace {

constexpr std::string_view kEllipsis = "\u2026";

}  // namespace

ImFont* font_or_current(ImFont* font) { return font != nullptr ? font : ImGui::GetFont(); }

ImVec2 text_size(ImFont* font, std::string_view text, float wrap_width) {
  font = font_or_current(font);
  return font->CalcTextSizeA(font->FontSize, FLT_MAX, wrap_width, text.data(),
                             text.data() + text.size());
}

// Returns true if the text was shortened, so that a caller can offer the whole of it elsewhere.
// With a width of 100, an ellipsis of 10 and characters of 8, the room is 90: eleven characters
// (88) stay and the twelfth would reach 96.
bool draw_text_cut(ImDrawList* draw_list, ImFont* font, ImVec2 position, float max_width,
                   ImU32 colour, std::string_view text) {
  font = font_or_current(font);
  const char* begin = text.data();
  const char* end = begin + text.size();
  if (text_size(font, text).x <= max_width) {
    draw_list->AddText(font, font->FontSize, position, colour, begin, end);
    return false;
  }
  // The ellipsis glyph where the font has one, else three dots.
  const bool has_ellipsis = font->FindGlyphNoFallback(0x2026) != nullptr;
  const std::string_view ellipsis = has_ellipsis ? kEllipsis : std::string_view("...");
  const float room = max_width - text_size(font, ellipsis).x;
  // The longest run of whole characters that leaves room for the ellipsis.
  const char* cut = begin;
  float width = 0.0f;
  // Moves by whole UTF-8 sequences, and `cut` advances only past characters that fit, so no
  // sequence is split. If not even the first fits, only the ellipsis is drawn.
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
  return true;
}

// Calls apply with the opposite of `value` and draws what apply returns, so a change that failed
// or was refused shows in the same frame. `activate` stands for a click made without the mouse or
// keyboard.
bool checkbox_applied(const char* label, bool value, const std::function<bool(bool wanted)>& apply,
                      bool activate) {
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  // A request from outside is carried out even when the window skips its items, and likewise below
  // when the box is clipped.
  if (window->SkipItems) return activate ? apply(!value) : value;
  const ImGuiStyle& style = ImGui::GetStyle();
  const ImGuiID id = window->GetID(label);
  const float square = ImGui::GetFrameHeight();
  // A label longer than the room beside the box wraps rather than widen the card past its region;
  // a window that grows to fit its content (a menu) has no such room yet and takes it whole.
  const float room = ImGui::GetContentRegionAvail().x - square - style.ItemInnerSpacing.x;
  ImVec2 label_size = ImGui::CalcTextSize(label, nullptr, true);
  const bool fits_content = (window->Flags & ImGuiWindowFlags_AlwaysAutoResize) != 0;
  const bool wraps = !fits_content && room > 0 && label_size.x > room;
  // Measured again at the wrapped width, since the extra lines make the item taller.
  if (wraps) label_size = ImGui::CalcTextSize(label, nullptr, true, room);
  const ImVec2 pos = window->DC.CursorPos;
  const ImRect total(pos, {pos.x + square + (label_size.x > 0 ? style.ItemInnerSpacing.x + label_size.x : 0),
                           pos.y + label_size.y + style.FramePadding.y * 2});
  ImGui::ItemSize(total, style.FramePadding.y);
  if (!ImGui::ItemAdd(total, id)) return activate ? apply(!value) : value;

  bool hovered = false;
  bool held = false;
  // The whole rectangle, label included, takes the click. The `||` gives one apply for a click and
  // a request in the same frame.
  if (ImGui::ButtonBehavior(total, id, &hovered, &held) || activate) {
    value = apply(!value);
    ImGui::MarkItemEdited(id);
  }

  const ImRect check(pos, {pos.x + square, pos.y + square});
  ImGui::RenderNavHighlight(total, id);
  // A square with the look's rounding would be a circle, like a radio button.
  ImGui::RenderFrame(check.Min, check.Max,
                     ImGui::GetColorU32(held && hovered ? ImGuiCol_FrameBgActive
                                        : hovered       ? ImGuiCol_FrameBgHovered
                                                        : ImGuiCol_FrameBg),
                     true, std::min(style.FrameRounding, square / 4));
  if (value) {
    const float pad = std::max(1.0f, std::floor(square / 6));
    ImGui::RenderCheckMark(window->DrawList, {check.Min.x + pad, check.Min.y + pad},
                           ImGui::GetColorU32(ImGuiCol_CheckMark), square - pad * 2);
  }
  if (label_size.x > 0) {
    const ImVec2 at{check.Max.x + style.ItemInnerSpacing.x, check.Min.y + style.FramePadding.y};
    if (wraps) {
      ImGui::RenderTextWrapped(at, label, nullptr, room);
    } else {
      ImGui::RenderText(at, label);
    }
  }
  return value;
}

// Draws the selected part of an active text entry again over ImGui's own, in a text colour that
// suits the selection fill. Does nothing unless the last item is being edited and has a selection.
void repaint_entry_selection(ImU32 text_colour) {
  const ImGuiID id = ImGui::GetItemID();
  const ImGuiInputTextState* entry = ImGui::GetInputTextState(id);
  if (entry == nullptr || ImGui::GetActiveID() != id || !entry->HasSelection()) return;
  // Selecting backwards leaves the start behind the end: 5 and 2 become the range 2 to 5.
  const int first = std::min(entry->Stb.select_start, entry->Stb.select_end);
  const int last = std::max(entry->Stb.select_start, entry->Stb.select_end);
  const auto utf8 = [&](int begin, int end) {
    // Four bytes for each character and one for the terminator, so three characters get 13 bytes;
    // the string is then cut to the length written.
    std::string text(static_cast<std::size_t>(end - begin) * 4 + 1, '\0');
    const int length = ImTextStrToUtf8(text.data(), static_cast<int>(text.size()),
                                       entry->TextW.Data + begin, entry->TextW.Data + end);
    text.resize(static_cast<std::size_t>(length));
    return text;
  };
  const std::string before = utf8(0, first);
  const std::string selected = utf8(first, last);
  // Where ImGui put the text and its selection: inside the frame's padding, scrolled, the
  // fill one pixel above the line and two below.
  const ImRect frame(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
  const ImVec2 padding = ImGui::GetStyle().FramePadding;
  const float size = ImGui::GetFontSize();
  // The width of the text before the selection gives its left edge, shifted by the entry's scroll.
  const float x = frame.Min.x + padding.x - entry->ScrollX + ImGui::CalcTextSize(before.c_str()).x;
  const float y = frame.Min.y + padding.y;
  const float width = ImGui::CalcTextSize(selected.c_str()).x;
  ImDrawList* draw = ImGui::GetWindowDrawList();
  draw->PushClipRect(frame.Min, frame.Max, true);
  draw->AddRectFilled({x, y - 1.0f}, {x + width, y + size + 2.0f},
                      ImGui::GetColorU32(ImGuiCol_TextSelectedBg));
  draw->AddText(ImGui::GetFont(), size, {x, y}, text_colour, selected.c_str(),
                selected.c_str() + selected.size());
  draw->PopClipRect();
}

void hover_tooltip(std::string_view text, float scale) {
  if (!ImGui::IsItemHovered()) return;
  tooltip_beside(ImRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax()), text, scale);
}

// ImGui's frame is the font size plus twice the vertical padding: 28 with a font of 14 needs a
// padding of 7. A height below the font size gives no padding, never a negative one.
FrameHeight::FrameHeight(float height) {
  const float padding = std::max(0.0f, (height - ImGui::GetFontSize()) / 2.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {ImGui::GetStyle().FramePadding.x, padding});
}
FrameHeight::~FrameHeight() { ImGui::PopStyleVar(); }

TextColour::TextColour(ImU32 colour) { ImGui::PushStyleColor(ImGuiCol_Text, colour); }
TextColour::~TextColour() { ImGui::PopStyleColor(); }

// Gives the hovered and pressed states the plain header fill, so the text colour chosen for that
// fill stays readable under the mouse.
SelectedEntry::SelectedEntry(ImU32 text_colour) {
  const ImVec4 fill = ImGui::GetStyleColorVec4(ImGuiCol_Header);
  ImGui::PushStyleColor(ImGuiCol_Text, text_colour);
  ImGui::PushStyleColor(ImGuiCol_HeaderHovered, fill);
  ImGui::PushStyleColor(ImGuiCol_HeaderActive, fill);
}
SelectedEntry::~SelectedEntry() { ImGui::PopStyleColor(3); }

// Pushes nothing outside high contrast, where the style's own button colours apply.
ButtonColours::ButtonColours(const Palette& palette) {
  if (!palette.high_contrast) return;
  for (const ImGuiCol fill : {ImGuiCol_Button, ImGuiCol_ButtonHovered, ImGuiCol_ButtonActive}) {
    ImGui::PushStyleColor(fill, palette.button);
  }
  ImGui::PushStyleColor(ImGuiCol_Text, palette.button_text);
  ImGui::PushStyleColor(ImGuiCol_Border, palette.button_text);
  // Three fills, the text and the border; the destructor pops this many, so it has to match the
  // pushes above.
  pushed_ = 5;
}
ButtonColours::~ButtonColours() { ImGui::PopStyleColor(pushed_); }

// A null font leaves the current one in place, and pushed_ then keeps the destructor from popping
// a font it did not push.
UseFont::UseFont(ImFont* font) : pushed_(font != nullptr) {
  if (pushed_) ImGui::PushFont(font);
}
UseFont::~UseFont() {
  if (pushed_) ImGui::PopFont();
}

}  // namespace quorrel::ui
