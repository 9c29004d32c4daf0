/*
 * Draws the language chooser and the version text at the right end of one row, and applies a
 * language change once the row is drawn. The chooser only reports a pick, whether it came from a
 * click, a key or an accessibility client. The row function then writes it to the window state and
 * passes it to the host for fonts, saved settings and publishing. When a recorder is present, the
 * same pass describes the controls to it and takes its requests.
 */
#include "ui/window/footer_row.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/text/language.h"
#include "imgui_internal.h"
#include "ui/window/accessible_controls.h"
#include "ui/window/looks.h"
#include "ui/window/tooltip_placement.h"
#include "ui/window/widgets.h"

namespace quorrel::ui {
namespace {

// The chooser's list; the language picked in this frame, if another one.
std::optional<Language> language_chooser(const WindowState& state, const DrawContext& context,
                                         float width) {
  std::optional<Language> picked;
  const std::string current(language_display_name(state.language));
  AccessibilityRecorder* accessibility = context.accessibility;
  // A client's Expand opens the list as a click on the chooser does.
  if (accessibility != nullptr && accessibility->take("language", AccessibleActionKind::expand)) {
    // This must be the id BeginCombo derives for its own pop-up, and the pop-up must be opened
    // before BeginCombo runs for the list to show in this frame.
    const ImGuiID popup = ImHashStr("##ComboPopup", 0, ImGui::GetID("##language"));
    if (!ImGui::IsPopupOpen(popup, ImGuiPopupFlags_None)) {
      ImGui::OpenPopupEx(popup, ImGuiPopupFlags_None);
    }
  }
  ImGui::SetNextItemWidth(width);
  // Taken before BeginCombo: once the list is open, its window is current, and the same label
  // would hash to another id there.
  const ImGuiID chooser_id = ImGui::GetID("##language");
  // All fourteen at once, without a scroll bar.
  const bool open = ImGui::BeginCombo("##language", current.c_str(), ImGuiComboFlags_HeightLargest);
  // Read before the entries are drawn, because each Selectable replaces ImGui's last item.
  const bool hovered = ImGui::IsItemHovered();
  const ImRect chooser_rect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
  if (accessibility != nullptr) {
    AccessibleNode chooser = control_node(AccessibleRole::combo_box, "language", "language",
                                          state.messages->language_label);
    chooser.value = current;
    chooser.expanded = open;
    accessibility->open(std::move(chooser));
  }
  if (open) {
    context.focus.add_open_list(chooser_id);
  } else {
    context.focus.add();
  }
  // Describes one entry and answers a client's select for it. Selecting the language already in
  // use leaves the pick empty, as clicking it does.
  const auto record_entry = [&](Language language, bool selected, bool drawn) {
    if (accessibility == nullptr) return;
    const std::string key = "language:" + std::string(language_code(language));
    AccessibleNode entry;
    if (drawn) {
      entry = control_node(AccessibleRole::combo_entry, key, key, language_display_name(language));
    } else {
      // Listed while the list is closed too, as a closed native combo box lists its entries.
      entry.role = AccessibleRole::combo_entry;
      entry.automation_id = entry.key = key;
      entry.name = std::string(language_display_name(language));
    }
    entry.selected = selected;
    accessibility->add(std::move(entry));
    if (accessibility->take(key, AccessibleActionKind::select) && !selected) picked = language;
  };
  if (open) {
    for (const Language language : kAllLanguages) {
      const bool selected = language == state.language;
      const std::string name(language_display_name(language));
      {
        // The optional lets the selected entry alone change its text colour, and the block ends
        // that before anything else is drawn.
        std::optional<SelectedEntry> on_selection;
        if (selected) on_selection.emplace(context.palette.selection_text);
        if (ImGui::Selectable(name.c_str(), selected) && !selected) picked = language;
      }
      // Follows the Selectable directly, while ImGui's last item is still this entry.
      record_entry(language, selected, true);
      if (selected) ImGui::SetItemDefaultFocus();
    }
    // Handled between BeginCombo and EndCombo, since CloseCurrentPopup acts on the pop-up being
    // drawn.
    if (accessibility != nullptr &&
        accessibility->take("language", AccessibleActionKind::collapse)) {
      ImGui::CloseCurrentPopup();
    }
    ImGui::EndCombo();
  } else {
    for (const Language language : kAllLanguages) {
      record_entry(language, language == state.language, false);
    }
  }
  if (accessibility != nullptr) accessibility->close();
  if (hovered) tooltip_beside(chooser_rect, state.messages->language_label, context.scale);
  return picked;
}

}  // namespace

void footer_row(WindowState& state, WindowHost& host, const DrawContext& context, float width) {
  const Palette& palette = context.palette;
  const ImGuiStyle& style = ImGui::GetStyle();
  const ImVec2 origin = ImGui::GetCursorScreenPos();
  const float row = context.px(kControlHeight);

  // Right, from the edge leftwards: the version, then the chooser.
  const std::string version = "v" + state.version_text;
  ImFont* small = font_or_current(context.fonts.small);
  const ImVec2 version_size = text_size(small, version);
  // Right-aligned: with the origin at 10, a width of 400 and a text 40 wide, the version starts at
  // 370.
  const float version_x = origin.x + width - version_size.x;
  ImGui::GetWindowDrawList()->AddText(small, small->FontSize,
                                      {version_x, origin.y + (row - version_size.y) / 2},
                                      palette.text_muted, version.c_str(),
                                      version.c_str() + version.size());

  std::optional<Language> picked;
  {
    const FrameHeight frame(row);
    const std::string current(language_display_name(state.language));
    // Widens the box for a long name: text of 100, padding of 8 on each side and a 28 wide arrow
    // need 144, used when the scaled minimum is smaller.
    const float combo_width =
        std::max(context.px(kComboWidth), ImGui::CalcTextSize(current.c_str()).x +
                                              2 * style.FramePadding.x + ImGui::GetFrameHeight());
    ImGui::SetCursorScreenPos({version_x - style.ItemSpacing.x - combo_width, origin.y});
    picked = language_chooser(state, context, combo_width);
  }
  if (AccessibilityRecorder* accessibility = context.accessibility) {
    AccessibleNode text;
    text.automation_id = text.key = "version";
    text.name = version;
    const float top = origin.y + (row - version_size.y) / 2;
    text.bounds = AccessibilityRecorder::bounds({version_x, top},
                                                {version_x + version_size.x, top + version_size.y});
    accessibility->add(std::move(text));
  }
  // The items above were placed by absolute position, so the cursor returns to the origin and a
  // dummy claims the whole row for the layout that follows.
  ImGui::SetCursorScreenPos(origin);
  ImGui::Dummy({width, row});

  if (picked) {
    // The next frame draws in the new language; the tray follows through the published state.
    state.language = *picked;
    state.messages = &messages_for(*picked);
    host.install_fonts(*picked, host.detect_language());
    // Set before saving, which is handed these settings.
    state.settings.language = *picked;
    host.save_settings(state.settings);
    host.publish_settings();
  }
}

}  // namespace quorrel::ui
