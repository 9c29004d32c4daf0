// ImGui's DirectX 11 backend compiles its two small shaders with D3DCompile each time its device
// objects are made, which for us is each time the window is shown again. It is built to call this
// function instead. Importing D3DCompile would keep the compiler library loaded for the whole
// life of the process; here it is loaded for the first compile only, the bytecode is kept, and the
// library is freed again.

#include <windows.h>

#include <d3dcompiler.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "win/system/system_library.h"

namespace {

// A blob that owns a copy of the bytes, so that nothing refers into the freed library.
class ByteBlob final : public ID3DBlob {
 public:
  ByteBlob(const void* data, std::size_t size)
      : bytes_(static_cast<const char*>(data), static_cast<const char*>(data) + size) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    if (IsEqualIID(iid, __uuidof(IUnknown)) || IsEqualIID(iid, __uuidof(ID3D10Blob))) {
      *out = static_cast<ID3DBlob*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }
  LPVOID STDMETHODCALLTYPE GetBufferPointer() override { return bytes_.data(); }
  SIZE_T STDMETHODCALLTYPE GetBufferSize() override { return bytes_.size(); }

 private:
  std::atomic<ULONG> references_{1};
  std::vector<char> bytes_;
};

struct CompiledShader {
  std::string source;
  std::string entry_point;
  std::string target;
  std::vector<char> bytecode;
};

std::mutex cache_mutex;
std::vector<CompiledShader> cache;

struct LibraryFree {
  void operator()(HMODULE module) const { FreeLibrary(module); }
};

// Moves a blob of the compiler library into one of ours and releases the original.
ID3DBlob* adopt(ID3DBlob* foreign) {
  if (foreign == nullptr) return nullptr;
  ID3DBlob* own = new (std::nothrow)
      ByteBlob(foreign->GetBufferPointer(), foreign->GetBufferSize());
  foreign->Release();
  return own;
}

}  // namespace

extern "C" HRESULT WINAPI quorrel_d3d_compile(const void* data, SIZE_T data_size,
                                              const char* file_name,
                                              const D3D_SHADER_MACRO* defines,
                                              ID3DInclude* include, const char* entry_point,
                                              const char* target, UINT flags1, UINT flags2,
                                              ID3DBlob** code, ID3DBlob** errors) {
  if (code == nullptr) return E_INVALIDARG;
  *code = nullptr;
  if (errors != nullptr) *errors = nullptr;
  const std::string source(static_cast<const char*>(data), data_size);
  const std::string entry(entry_point != nullptr ? entry_point : "");
  const std::string profile(target != nullptr ? target : "");
  // Only plain compiles are remembered: macros and includes could change the result.
  const bool cacheable = defines == nullptr && include == nullptr && flags1 == 0 && flags2 == 0;

  std::lock_guard lock(cache_mutex);
  if (cacheable) {
    for (const CompiledShader& shader : cache) {
      if (shader.source == source && shader.entry_point == entry && shader.target == profile) {
        *code = new (std::nothrow) ByteBlob(shader.bytecode.data(), shader.bytecode.size());
        return *code != nullptr ? S_OK : E_OUTOFMEMORY;
      }
    }
  }

  const std::unique_ptr<std::remove_pointer_t<HMODULE>, LibraryFree> compiler(
      quorrel::win::load_system_library(L"d3dcompiler_47.dll"));
  if (!compiler) return HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND);
  const auto compile = quorrel::win::find_function<pD3DCompile>(compiler.get(), "D3DCompile");
  if (compile == nullptr) return HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND);

  ID3DBlob* compiled = nullptr;
  ID3DBlob* messages = nullptr;
  const HRESULT result = compile(data, data_size, file_name, defines, include, entry_point,
                                 target, flags1, flags2, &compiled, &messages);
  if (errors != nullptr) {
    *errors = adopt(messages);
  } else if (messages != nullptr) {
    messages->Release();
  }
  if (FAILED(result) || compiled == nullptr) {
    if (compiled != nullptr) compiled->Release();
    return FAILED(result) ? result : E_FAIL;
  }
  *code = adopt(compiled);
  if (*code == nullptr) return E_OUTOFMEMORY;
  if (cacheable) {
    const char* bytes = static_cast<const char*>((*code)->GetBufferPointer());
    cache.push_back({source, entry, profile,
                     std::vector<char>(bytes, bytes + (*code)->GetBufferSize())});
  }
  return S_OK;
}
