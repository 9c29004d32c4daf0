#include "ui/shell/dx11_renderer.h"

#include <dxgi.h>

#include <iterator>
#include <tuple>

#include "imgui_impl_dx11.h"
#include "win/system/system_library.h"

namespace quorrel::ui {

using Microsoft::WRL::ComPtr;

namespace {

// What the renderer calls into, in the order they are loaded: the swap chain's library, then the
// device's, which imports it. The renderer holds each itself, so that releasing it lets go of both.
struct Library {
  const wchar_t* file;
  const char* name;
};
constexpr Library kLibraries[] = {{L"dxgi.dll", "dxgi.dll"}, {L"d3d11.dll", "d3d11.dll"}};

}  // namespace

std::optional<std::string> Dx11Renderer::create(HWND window) {
  release();
  static_assert(std::size(kLibraries) == std::tuple_size_v<decltype(libraries_)>);
  for (std::size_t i = 0; i < libraries_.size(); ++i) {
    libraries_[i].reset(win::load_system_library(kLibraries[i].file));
    if (!libraries_[i]) {
      release();
      return std::string("Direct3D 11 is not available (") + kLibraries[i].name + ")";
    }
  }
  const auto create_device = win::find_function<PFN_D3D11_CREATE_DEVICE_AND_SWAP_CHAIN>(
      libraries_.back().get(), "D3D11CreateDeviceAndSwapChain");
  if (create_device == nullptr) {
    release();
    return "Direct3D 11 is not available (D3D11CreateDeviceAndSwapChain)";
  }

  // One buffer in the blit model: the window redraws rarely, and memory counts more than latency.
  DXGI_SWAP_CHAIN_DESC desc{};
  desc.BufferCount = 1;
  desc.BufferDesc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
  desc.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
  desc.OutputWindow = window;
  desc.SampleDesc.Count = 1;
  desc.Windowed = TRUE;
  desc.SwapEffect = DXGI_SWAP_EFFECT_DISCARD;

  const D3D_FEATURE_LEVEL levels[] = {D3D_FEATURE_LEVEL_11_0, D3D_FEATURE_LEVEL_10_0};
  HRESULT result = E_FAIL;
  // WARP, the software rasterizer, stands in where there is no usable graphics driver.
  for (const D3D_DRIVER_TYPE driver : {D3D_DRIVER_TYPE_HARDWARE, D3D_DRIVER_TYPE_WARP}) {
    result = create_device(nullptr, driver, nullptr, 0, levels, 2, D3D11_SDK_VERSION, &desc,
                           &swap_chain_, &device_, nullptr, &context_);
    if (SUCCEEDED(result)) break;
  }
  if (FAILED(result)) {
    release();
    char text[96];
    wsprintfA(text, "could not create the Direct3D 11 device (0x%08lX)",
              static_cast<unsigned long>(result));
    return std::string(text);
  }

  // The window is not a game: Alt+Enter must not switch it to full screen.
  ComPtr<IDXGIFactory> factory;
  if (SUCCEEDED(swap_chain_->GetParent(IID_PPV_ARGS(&factory)))) {
    factory->MakeWindowAssociation(window, DXGI_MWA_NO_ALT_ENTER);
  }

  if (!create_render_target() || !ImGui_ImplDX11_Init(device_.Get(), context_.Get())) {
    release();
    return "could not set up the Direct3D 11 renderer";
  }
  backend_ = true;
  return std::nullopt;
}

bool Dx11Renderer::create_render_target() {
  ComPtr<ID3D11Texture2D> back_buffer;
  if (FAILED(swap_chain_->GetBuffer(0, IID_PPV_ARGS(&back_buffer)))) return false;
  return SUCCEEDED(device_->CreateRenderTargetView(back_buffer.Get(), nullptr, &target_));
}

void Dx11Renderer::release() {
  if (backend_) {
    ImGui_ImplDX11_Shutdown();
    backend_ = false;
  }
  target_.Reset();
  swap_chain_.Reset();
  if (context_) {
    // Direct3D frees released objects lazily; this makes it let go of them now.
    context_->ClearState();
    context_->Flush();
  }
  context_.Reset();
  device_.Reset();
  for (auto library = libraries_.rbegin(); library != libraries_.rend(); ++library) {
    library->reset();
  }
}

void Dx11Renderer::resize() {
  if (!ready()) return;
  // The view refers to the back buffer, and ResizeBuffers fails while such references remain.
  target_.Reset();
  // The zeros and the unknown format keep the buffer count and format and take the size from the
  // window's client area.
  if (FAILED(swap_chain_->ResizeBuffers(0, 0, 0, DXGI_FORMAT_UNKNOWN, 0)) ||
      !create_render_target()) {
    release();
  }
}

void Dx11Renderer::invalidate_fonts() {
  if (backend_) ImGui_ImplDX11_InvalidateDeviceObjects();
}

void Dx11Renderer::render(ImDrawData* draw_data, const ImVec4& clear_color) {
  if (!ready() || !target_) return;
  const float clear[4] = {clear_color.x, clear_color.y, clear_color.z, clear_color.w};
  ID3D11RenderTargetView* targets[] = {target_.Get()};
  // ImGui's backend draws into whichever target is bound and binds none itself.
  context_->OMSetRenderTargets(1, targets, nullptr);
  context_->ClearRenderTargetView(target_.Get(), clear);
  ImGui_ImplDX11_RenderDrawData(draw_data);
  const HRESULT presented = swap_chain_->Present(1, 0);
  if (presented == DXGI_ERROR_DEVICE_REMOVED || presented == DXGI_ERROR_DEVICE_RESET) release();
}

}  // namespace quorrel::ui
