#include "ui/window/palette.h"

#include "ui/window/looks.h"

namespace quorrel::ui {
namespace {

// The alpha is fixed at opaque: 0x2F6BFF becomes 0xFFFF6B2F.
constexpr ImU32 rgb(unsigned value) {
  // ImGui packs colours as ABGR.
  return IM_COL32((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF, 0xFF);
}

// The kind label's text and the caution text are a shade darker than the accent and amber of the
// design: at its size the label needs 4.5:1 on its own fill, as the caution text does on the card.
constexpr Palette kLight{rgb(0xF4F5F8), rgb(0xFFFFFF), rgb(0xE1E4EA), rgb(0x181C25),
                         rgb(0x68707E), rgb(0x2458E0), rgb(0xE8EFFF), rgb(0xDDE2EC),
                         rgb(0x189452), rgb(0x9A5F00), rgb(0xCF3A3A),
                         kSelectionText, rgb(0xFFFFFF), rgb(0x181C25)};
constexpr Palette kDark{rgb(0x15171C), rgb(0x1E2128), rgb(0x2F333D), rgb(0xE8EAEF),
                        rgb(0x969DAA), rgb(0x86A8FF), rgb(0x24304E), rgb(0x3E4452),
                        rgb(0x46BE7C), rgb(0xE2AA4C), rgb(0xF06E6E),
                        kSelectionText, rgb(0x262A33), rgb(0xE8EAEF)};

}  // namespace

ImU32 Palette::of(Tone tone) const {
  switch (tone) {
    case Tone::text:
      return text;
    case Tone::text_muted:
      return text_muted;
    case Tone::good:
      return good;
    case Tone::caution:
      return caution;
    case Tone::danger:
      // Shares the return after the switch, which also gives a value outside the enumerators a
      // colour.
      break;
  }
  return danger;
}

const Palette& palette_for(Theme theme) { return theme == Theme::light ? kLight : kDark; }

}  // namespace quorrel::ui
