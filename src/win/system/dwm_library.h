#pragma once
// The desktop window manager's calls, from dwmapi.dll of the system folder. The library is not
// one that Windows always takes from there, so nothing imports it: an import would be looked for
// beside the program first, where anyone who can write that folder could plant one.
//
// Header-only, since ImGui's Win32 backend, built outside the program's libraries, calls it too.

#include <windows.h>

#include <dwmapi.h>

#include <optional>

#include "win/system/system_library.h"

namespace quorrel::win {

struct DwmApi {
  decltype(&DwmSetWindowAttribute) set_window_attribute;
  decltype(&DwmIsCompositionEnabled) is_composition_enabled;
  decltype(&DwmGetColorizationColor) get_colorization_color;
  decltype(&DwmEnableBlurBehindWindow) enable_blur_behind_window;
};

// Loaded at the first call and kept; nullptr when the library or one of its calls is missing.
inline const DwmApi* dwm() {
  static const std::optional<DwmApi> loaded = []() -> std::optional<DwmApi> {
    const SystemLibrary library(L"dwmapi.dll");
    DwmApi api{};
    if (!library.find("DwmSetWindowAttribute", api.set_window_attribute) ||
        !library.find("DwmIsCompositionEnabled", api.is_composition_enabled) ||
        !library.find("DwmGetColorizationColor", api.get_colorization_color) ||
        !library.find("DwmEnableBlurBehindWindow", api.enable_blur_behind_window)) {
      return std::nullopt;
    }
    return api;
  }();
  return loaded ? &*loaded : nullptr;
}

// The calls themselves; without the library each fails as a system without composition would.
inline HRESULT dwm_set_window_attribute(HWND window, DWORD attribute, LPCVOID value, DWORD size) {
  const DwmApi* api = dwm();
  return api ? api->set_window_attribute(window, attribute, value, size) : E_NOTIMPL;
}
inline HRESULT dwm_is_composition_enabled(BOOL* enabled) {
  const DwmApi* api = dwm();
  return api ? api->is_composition_enabled(enabled) : E_NOTIMPL;
}
inline HRESULT dwm_get_colorization_color(DWORD* colour, BOOL* opaque) {
  const DwmApi* api = dwm();
  return api ? api->get_colorization_color(colour, opaque) : E_NOTIMPL;
}
inline HRESULT dwm_enable_blur_behind_window(HWND window, const DWM_BLURBEHIND* blur) {
  const DwmApi* api = dwm();
  return api ? api->enable_blur_behind_window(window, blur) : E_NOTIMPL;
}

}  // namespace quorrel::win
