// The naive reference: ImGui on DirectX 11 drawn in a loop that never sleeps, presenting with
// vertical sync, the way ImGui's own examples do. With --tray the window is hidden but the loop
// goes on, as it would in such a program.

#include <windows.h>

#include <d3d11.h>
#include <wrl/client.h>

#include <cstring>

#include "demo_widgets.h"
#include "first_frame_marker.h"
#include "imgui.h"
#include "imgui_impl_dx11.h"
#include "imgui_impl_win32.h"

// Draws the demo widgets into a Direct3D 11 swap chain for as long as the window lives. Start-up
// runs in a fixed order: window, then device and swap chain for it, then the render target view,
// then ImGui and its two back ends. From there each pass empties the message queue, builds an
// ImGui frame, renders and presents it. The window procedure and the loop share the globals below:
// a resize replaces the view that the next frame draws to.
extern IMGUI_IMPL_API LRESULT ImGui_ImplWin32_WndProcHandler(HWND hwnd, UINT message,
                                                             WPARAM wparam, LPARAM lparam);

namespace {

using Microsoft::WRL::ComPtr;

ComPtr<ID3D11Device> device;
ComPtr<ID3D11DeviceContext> context;
ComPtr<IDXGISwapChain> swap_chain;
ComPtr<ID3D11RenderTargetView> target;

// The local back buffer pointer is dropped on return, so afterwards the view is what keeps the
// buffer referenced from here.
void create_target() {
  ComPtr<ID3D11Texture2D> back_buffer;
  swap_chain->GetBuffer(0, IID_PPV_ARGS(&back_buffer));
  device->CreateRenderTargetView(back_buffer.Get(), nullptr, &target);
}

LRESULT CALLBACK window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  // ImGui sees each message first; one that it reports as handled goes no further.
  if (ImGui_ImplWin32_WndProcHandler(hwnd, message, wparam, lparam)) return TRUE;
  switch (message) {
    case WM_SIZE:
      // The swap chain is null until the device exists, so earlier size messages are ignored. A
      // minimized window has no client area to size buffers for and keeps the old ones.
      if (swap_chain && wparam != SIZE_MINIMIZED) {
        // The view must go first: ResizeBuffers fails while a reference to a back buffer is still
        // held.
        target.Reset();
        // Zeros keep the buffer count and take the size from the window's client area; the unknown
        // format keeps the present one.
        swap_chain->ResizeBuffers(0, 0, 0, DXGI_FORMAT_UNKNOWN, 0);
        create_target();
      }
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(hwnd, message, wparam, lparam);
  }
}

}  // namespace

int main(int argc, char** argv) {
  bool hidden = false;
  for (int i = 1; i < argc; ++i) hidden = hidden || std::strcmp(argv[i], "--tray") == 0;

  WNDCLASSW window_class{};
  window_class.lpfnWndProc = window_proc;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.lpszClassName = L"QuorrelNaiveWindow";
  RegisterClassW(&window_class);
  const HWND hwnd = CreateWindowExW(0, window_class.lpszClassName, L"naive", WS_OVERLAPPEDWINDOW,
                                    CW_USEDEFAULT, CW_USEDEFAULT, 576, 759, nullptr, nullptr,
                                    window_class.hInstance, nullptr);
  if (hwnd == nullptr) return 1;

  DXGI_SWAP_CHAIN_DESC desc{};
  desc.BufferCount = 2;
  desc.BufferDesc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
  desc.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
  desc.OutputWindow = hwnd;
  desc.SampleDesc.Count = 1;
  desc.Windowed = TRUE;
  desc.SwapEffect = DXGI_SWAP_EFFECT_DISCARD;
  const D3D_FEATURE_LEVEL levels[] = {D3D_FEATURE_LEVEL_11_0, D3D_FEATURE_LEVEL_10_0};
  if (FAILED(D3D11CreateDeviceAndSwapChain(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, 0, levels, 2,
                                           D3D11_SDK_VERSION, &desc, &swap_chain, &device,
                                           nullptr, &context))) {
    return 1;
  }
  create_target();
  ShowWindow(hwnd, hidden ? SW_HIDE : SW_SHOWDEFAULT);

  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;
  ImGui::StyleColorsDark();
  ImGui_ImplWin32_Init(hwnd);
  ImGui_ImplDX11_Init(device.Get(), context.Get());

  for (;;) {
    MSG message;
    // PeekMessageW returns at once when the queue is empty, where GetMessageW would wait, so a
    // frame follows whether or not there was input.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) return 0;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    // Both back ends go before ImGui::NewFrame, which reads the display size and elapsed time that
    // the Win32 one sets.
    ImGui_ImplDX11_NewFrame();
    ImGui_ImplWin32_NewFrame();
    ImGui::NewFrame();
    quorrel::bench::draw_demo_widgets();
    ImGui::Render();
    const float clear[4] = {0.1f, 0.1f, 0.1f, 1.0f};
    // Fetched anew in each frame, because a WM_SIZE dispatched above may have replaced the view.
    ID3D11RenderTargetView* targets[] = {target.Get()};
    context->OMSetRenderTargets(1, targets, nullptr);
    context->ClearRenderTargetView(target.Get(), clear);
    ImGui_ImplDX11_RenderDrawData(ImGui::GetDrawData());
    // The sync interval of 1 ties each present to a vertical blank; nothing else in the loop paces
    // it.
    swap_chain->Present(1, 0);
    quorrel::bench::mark_first_frame();
  }
}
