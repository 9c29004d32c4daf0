// The floor: the least a Windows program with a window can cost. One hidden window and a message
// loop, nothing else.

#include <windows.h>

#include "first_frame_marker.h"

namespace {

LRESULT CALLBACK window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

}  // namespace

int main() {
  WNDCLASSW window_class{};
  window_class.lpfnWndProc = window_proc;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.lpszClassName = L"QuorrelFloorWindow";
  if (RegisterClassW(&window_class) == 0) return 1;
  if (CreateWindowExW(0, window_class.lpszClassName, L"floor", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                      CW_USEDEFAULT, 400, 300, nullptr, nullptr, window_class.hInstance,
                      nullptr) == nullptr) {
    return 1;
  }
  // No frame to draw: being ready to receive messages is this program's first frame.
  quorrel::bench::mark_first_frame();
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
