#pragma once
// The DirectX 11 device, swap chain and ImGui's DirectX 11 backend for one window. Direct3D's
// libraries are loaded only while the renderer exists, so a hidden window keeps none of them.

#include <windows.h>

#include <d3d11.h>
#include <wrl/client.h>

#include <array>
#include <optional>
#include <string>

#include "imgui.h"
#include "win/system/system_library.h"

namespace quorrel::ui {

class Dx11Renderer {
 public:
  Dx11Renderer() = default;
  ~Dx11Renderer() { release(); }
  Dx11Renderer(const Dx11Renderer&) = delete;
  Dx11Renderer& operator=(const Dx11Renderer&) = delete;

  // Nothing on success, otherwise why it failed.
  std::optional<std::string> create(HWND window);
  // Drops the device, the swap chain, ImGui's device objects and the Direct3D libraries.
  void release();
  bool ready() const { return device_ != nullptr; }

  // Follows the window's client size.
  void resize();
  // Makes ImGui rebuild its device objects, the font texture among them, on the next frame.
  void invalidate_fonts();
  // Clears, draws and presents; a lost device releases the renderer for the next frame to recreate.
  void render(ImDrawData* draw_data, const ImVec4& clear_color);

 private:
  bool create_render_target();

  // In the order they are loaded; freed in the reverse one.
  std::array<win::UniqueLibrary, 2> libraries_;
  bool backend_ = false;
  Microsoft::WRL::ComPtr<ID3D11Device> device_;
  Microsoft::WRL::ComPtr<ID3D11DeviceContext> context_;
  Microsoft::WRL::ComPtr<IDXGISwapChain> swap_chain_;
  Microsoft::WRL::ComPtr<ID3D11RenderTargetView> target_;
};

}  // namespace quorrel::ui
