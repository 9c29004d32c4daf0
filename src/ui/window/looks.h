#pragma once
// The window's two looks: ImGui's stock light and dark styles with our colours, outlines,
// corner radii and spacing, and the text sizes and control sizes the window lays out with.

#include "core/text/language.h"
#include "imgui.h"
#include "ui/theme.h"

namespace quorrel::ui {

// Text sizes, points.
inline constexpr float kBodySize = 14.5f;
inline constexpr float kSmallSize = 12.0f;
inline constexpr float kHeadingSize = 20.0f;
inline constexpr float kKindLabelSize = 11.0f;
// Ideographs and Hangul blur into blots at the Latin label's size.
inline constexpr float kKindLabelSizeEastAsian = 13.0f;

// The size of the device kind labels in this UI language.
float kind_label_size(Language language);

// Sizes that ImGui's style has no field for; the controls apply them where they are drawn.
inline constexpr float kControlHeight = 30.0f;  // buttons, the slider, the value box, the chooser
inline constexpr float kSliderWidth = 150.0f;
inline constexpr float kComboWidth = 110.0f;    // the narrowest the language chooser gets
inline constexpr float kIconWidth = 18.0f;      // the check boxes' squares

// Text on a selected entry, in both looks.
inline constexpr ImU32 kSelectionText = IM_COL32(0xFF, 0xFF, 0xFF, 0xFF);

// The style of a look, unscaled.
ImGuiStyle make_style(Theme theme);

}  // namespace quorrel::ui
