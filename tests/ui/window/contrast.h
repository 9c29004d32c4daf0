#pragma once
// Contrast between two opaque colours as the web's accessibility guidelines define it: from 1
// (the same) to 21 (black on white).

#include <algorithm>
#include <cmath>

#include "imgui.h"

namespace quorrel::ui::testing {

inline double relative_luminance(ImU32 colour) {
  const auto channel = [&](int shift) {
    const double c = static_cast<double>((colour >> shift) & 0xFF) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(IM_COL32_R_SHIFT) + 0.7152 * channel(IM_COL32_G_SHIFT) +
         0.0722 * channel(IM_COL32_B_SHIFT);
}

inline double contrast(ImU32 a, ImU32 b) {
  const double la = relative_luminance(a);
  const double lb = relative_luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace quorrel::ui::testing
