#pragma once
// Included ahead of ImGui's Win32 backend (src/CMakeLists.txt): its calls of the desktop window
// manager go to the program's loader of dwmapi.dll from the system folder instead of an import.

#include "win/system/dwm_library.h"

#define DwmIsCompositionEnabled quorrel::win::dwm_is_composition_enabled
#define DwmGetColorizationColor quorrel::win::dwm_get_colorization_color
#define DwmEnableBlurBehindWindow quorrel::win::dwm_enable_blur_behind_window
