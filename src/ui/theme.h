#pragma once
// The two looks. The shell decides which one is current; the window's content draws with it.

namespace quorrel::ui {

enum class Theme { light, dark };

}  // namespace quorrel::ui
