/*
 * Runs ImGui frames without a renderer and turns their output into data that tests can query.
 * During frame(), ImGui's hooks find the Headless object through the context and collect items in
 * `building_`; after Render these become `items_`, and read_draw_data() recovers texts from the
 * vertices. The queries read these results, which stay until the next frame replaces them. Input
 * setters write to ImGui's IO and take effect when the next frame starts.
 */
#include "headless.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "core/text/text.h"
#include "ui/window/looks.h"

// ImGui calls these for every item when its test hooks are on (imgui_probed).
void ImGuiTestEngineHook_ItemAdd(ImGuiContext* context, const ImRect& bb, ImGuiID id) {
  quorrel::ui::testing::record_item_add(context, bb, id);
}
void ImGuiTestEngineHook_ItemInfo(ImGuiContext* context, ImGuiID id, const char* label,
                                  ImGuiItemStatusFlags flags) {
  quorrel::ui::testing::record_item_info(context, id, label, flags);
}
// ImGui refers to these two symbols when its hooks are compiled in, so they must exist for the
// program to link.
void ImGuiTestEngineHook_Log(ImGuiContext*, const char*, ...) {}
const char* ImGuiTestEngine_FindItemDebugLabel(ImGuiContext*, ImGuiID) { return nullptr; }

namespace quorrel::ui::testing {

// The label is not known yet at this point; record_item_info() fills it in. TestEngine is the
// pointer that the constructor stored.
void record_item_add(ImGuiContext* context, const ImRect& bb, ImGuiID id) {
  auto* headless = static_cast<Headless*>(context->TestEngine);
  headless->building_.push_back({id, bb, {}});
}

void record_item_info(ImGuiContext* context, ImGuiID id, const char* label, int) {
  auto* headless = static_cast<Headless*>(context->TestEngine);
  // Searching from the back gives the label to the latest item with this id, should an id have
  // been added more than once. An id that was not added is ignored.
  for (auto it = headless->building_.rbegin(); it != headless->building_.rend(); ++it) {
    if (it->id != id) continue;
    it->label = label != nullptr ? label : "";
    return;
  }
}

Headless::Headless(ImVec2 display) {
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  // Without a file name ImGui neither loads nor saves window positions, so one run cannot
  // influence the next.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  io.DisplaySize = display;
  // A fixed step makes anything that depends on time repeatable.
  io.DeltaTime = 1.0f / 60.0f;
  io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
  // Maps each key to itself, which lets key() index KeysDown by ImGuiKey directly.
  for (int key = 0; key < ImGuiKey_COUNT; ++key) io.KeyMap[key] = key;
  ImGui::GetStyle() = make_style(Theme::light);
  // ImGui calls the item hooks only while this is set. TestEngine then leads them back to this
  // object, whose address must not change.
  context_->TestEngineHookItems = true;
  context_->TestEngine = this;
  io.Fonts->AddFontDefault();
  // NewFrame needs a built atlas, and there is no renderer to build it. `fonts_` stays unset until
  // build_fonts().
  io.Fonts->Build();
}

Headless::~Headless() { ImGui::DestroyContext(context_); }

// Must run between frames. Clear() frees the old fonts, so font pointers in texts from earlier
// frames are dead afterwards; `fonts_` is taken from the book once its loader has created the new
// ones.
void Headless::build_fonts(FontBook& book, float pixels_per_point) {
  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  atlas.Clear();
  book.loader()(atlas, pixels_per_point);
  atlas.Build();
  fonts_ = book.fonts();
}

// Makes its own context current first, since another Headless may have been used in between. Items
// are published only after Render, so a query does not see half a frame.
void Headless::frame(const std::function<void()>& draw) {
  ImGui::SetCurrentContext(context_);
  building_.clear();
  ImGui::NewFrame();
  draw();
  ImGui::Render();
  items_ = std::move(building_);
  building_.clear();
  read_draw_data();
}

void Headless::resize(ImVec2 display) { ImGui::GetIO().DisplaySize = display; }

void Headless::mouse_move(ImVec2 position) { ImGui::GetIO().MousePos = position; }
void Headless::mouse_button(bool down) { ImGui::GetIO().MouseDown[0] = down; }
// ImGui resets the wheel at the end of a frame, while buttons and keys stay down until they are
// released.
void Headless::mouse_wheel(float notches) { ImGui::GetIO().MouseWheel = notches; }
void Headless::key(ImGuiKey key, bool down) { ImGui::GetIO().KeysDown[key] = down; }
void Headless::shift(bool down) { ImGui::GetIO().KeyShift = down; }
void Headless::ctrl(bool down) { ImGui::GetIO().KeyCtrl = down; }
void Headless::type(const char* utf8) { ImGui::GetIO().AddInputCharactersUTF8(utf8); }

std::optional<Item> Headless::item(const std::string& label) const {
  for (const Item& item : items_) {
    if (item.label == label) return item;
  }
  return std::nullopt;
}

std::vector<Item> Headless::items(const std::string& label) const {
  std::vector<Item> found;
  for (const Item& item : items_) {
    if (item.label == label) found.push_back(item);
  }
  return found;
}

// Tests vertices, not covered pixels: a fill whose corners all lie outside the rectangle is not
// found even if it covers it. The colour must match including alpha, so the faded vertices of
// anti-aliased edges do not count.
bool Headless::drawn_in(const ImRect& rect, ImU32 colour) const {
  return std::any_of(vertices_.begin(), vertices_.end(), [&](const ImDrawVert& v) {
    return v.col == colour && rect.Contains(v.pos);
  });
}

std::optional<ImRect> Headless::drawn_bounds(const ImRect& rect, ImU32 colour) const {
  std::optional<ImRect> bounds;
  for (const ImDrawVert& v : vertices_) {
    if (v.col != colour || !rect.Contains(v.pos)) continue;
    // Starts from the first match; a default rectangle would pull the origin into the bounds.
    if (!bounds) bounds.emplace(v.pos, v.pos);
    bounds->Add(v.pos);
  }
  return bounds;
}

// Looks within single runs, so a sentence that wraps or changes colour is found only by a part
// that stays together.
std::optional<DrawnText> Headless::text(const std::string& needle) const {
  for (const DrawnText& text : texts_) {
    if (text.text.find(needle) != std::string::npos) return text;
  }
  return std::nullopt;
}

std::optional<DrawnText> Headless::exact_text(const std::string& whole) const {
  for (const DrawnText& text : texts_) {
    if (text.text == whole) return text;
  }
  return std::nullopt;
}

// Joins the texts of tooltip windows with spaces. A tooltip that drew no text has no entry and
// gives nullopt, as if there were none.
std::optional<std::string> Headless::tooltip() const {
  std::optional<std::string> shown;
  for (const auto& [window, text] : window_texts_) {
    if (window.rfind("##Tooltip", 0) != 0) continue;
    if (!shown) shown.emplace();
    if (!shown->empty()) *shown += ' ';
    *shown += text;
  }
  return shown;
}

std::optional<ImRect> Headless::tooltip_rect() const {
  for (const ImGuiWindow* window : context_->Windows) {
    // ImGui keeps closed windows in its list and hides a new tooltip while it measures its size,
    // hence both checks.
    if ((window->Flags & ImGuiWindowFlags_Tooltip) != 0 && window->Active && !window->Hidden) {
      return window->Rect();
    }
  }
  return std::nullopt;
}

bool Headless::tooltip_drew(ImU32 colour) const {
  return std::any_of(tooltip_vertices_.begin(), tooltip_vertices_.end(),
                     [&](const ImDrawVert& v) { return v.col == colour; });
}

namespace {

struct GlyphRef {
  const ImFont* font;
  const ImFontGlyph* glyph;
};

}  // namespace

// Works backwards from vertices to text. A glyph's top-left texture coordinates identify it in the
// atlas, and ImGui copies them unchanged into the quad, so exact float comparison works. Glyphs
// clipped at an edge have altered coordinates and are passed over. The positions assume that fonts
// are drawn at the size they were baked.
void Headless::read_draw_data() {
  texts_.clear();
  window_texts_.clear();
  vertices_.clear();
  tooltip_vertices_.clear();
  std::map<std::pair<float, float>, GlyphRef> by_uv;
  for (const ImFont* font : ImGui::GetIO().Fonts->Fonts) {
    for (const ImFontGlyph& glyph : font->Glyphs) {
      // Spaces draw no quad; they are recovered below from the gaps between glyphs.
      if (glyph.Visible) by_uv[{glyph.U0, glyph.V0}] = {font, &glyph};
    }
  }
  const ImDrawData* data = ImGui::GetDrawData();
  if (data == nullptr) return;
  for (int list_index = 0; list_index < data->CmdListsCount; ++list_index) {
    const ImDrawList* list = data->CmdLists[list_index];
    const std::string owner = list->_OwnerName != nullptr ? list->_OwnerName : "";
    const ImVector<ImDrawVert>& v = list->VtxBuffer;
    vertices_.insert(vertices_.end(), v.begin(), v.end());
    if (owner.rfind("##Tooltip", 0) == 0) {
      tooltip_vertices_.insert(tooltip_vertices_.end(), v.begin(), v.end());
    }
    // Points into `texts_` and is set again right after each push_back, which may move the
    // elements. It starts null per list, so a run does not cross windows.
    DrawnText* run = nullptr;
    float next_pen = 0.0f;
    float baseline = 0.0f;
    std::string all;
    for (int i = 0; i + 3 < v.Size;) {
      const auto found = by_uv.find({v[i].uv.x, v[i].uv.y});
      // A glyph quad runs top left, top right, bottom right, bottom left. Checking the opposite
      // corner and two edges rules out other shapes that happen to share a coordinate.
      const bool glyph_quad = found != by_uv.end() && v[i + 2].uv.x == found->second.glyph->U1 &&
                              v[i + 2].uv.y == found->second.glyph->V1 &&
                              v[i + 1].pos.y == v[i].pos.y && v[i + 3].pos.x == v[i].pos.x;
      if (!glyph_quad) {
        // Other shapes need not have a multiple of four vertices, so the search moves by one until
        // a glyph lines up.
        ++i;
        continue;
      }
      const ImFont* font = found->second.font;
      const ImFontGlyph& glyph = *found->second.glyph;
      // Takes the glyph's own offset off the quad to get the pen position and the top of the line.
      // With X0 of 1, a quad at 101 means a pen at 100; an advance of 8 then expects the next
      // glyph at 108.
      const float pen = v[i].pos.x - glyph.X0;
      const float line = v[i].pos.y - glyph.Y0;
      const float space = font->FindGlyph(' ')->AdvanceX;
      const bool same_line = run != nullptr && run->font == font && run->colour == v[i].col &&
                             std::abs(line - baseline) < 0.5f;
      const float gap = pen - next_pen;
      if (same_line && std::abs(gap) < 0.5f) {
        // continues the run
      } else if (same_line && gap > 0.0f && gap < space * 3.5f) {
        // With a space 4 wide, a gap of 8 becomes two spaces; from 14 on (3.5 spaces), or when the
        // pen moves back, a new run starts instead.
        const std::string spaces(static_cast<std::size_t>(std::lround(gap / space)), ' ');
        run->text += spaces;
        all += spaces;
      } else {
        texts_.push_back({{}, v[i].pos, v[i].col, font, 0.0f, owner.rfind("##Tooltip", 0) == 0});
        run = &texts_.back();
        baseline = line;
        if (!all.empty()) all += ' ';
      }
      std::string character;
      quorrel::append_utf8(character, glyph.Codepoint);
      run->text += character;
      all += character;
      run->right = v[i + 2].pos.x;
      next_pen = pen + glyph.AdvanceX;
      i += 4;
    }
    if (!all.empty()) window_texts_.emplace_back(owner, all);
  }
}

}  // namespace quorrel::ui::testing
