#pragma once
// What every part of the window draws with in one frame.

#include <cstdint>

#include "core/history/level_log.h"
#include "ui/window/accessibility_recorder.h"
#include "ui/window/focus_order.h"
#include "ui/window/fonts.h"
#include "ui/window/palette.h"

namespace quorrel::ui {

struct DrawContext {
  const Palette& palette;
  const WindowFonts& fonts;
  float scale;        // pixels per point
  std::uint64_t now;  // seconds since 1970, read once per frame
  FocusOrder& focus;
  const LevelHistories& levels;  // the last week of the level log; empty until it is read
  // Set only while a UI Automation client has asked for the window's elements.
  AccessibilityRecorder* accessibility = nullptr;

  float px(float points) const { return points * scale; }
};

}  // namespace quorrel::ui
