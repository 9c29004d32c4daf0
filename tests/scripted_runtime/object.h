#pragma once
// What every scripted object shares: its reference count, its interface lookup, and the
// accounting that lets a test see whether the program released all it was handed.

#include <activation.h>
#include <inspectable.h>

#include <atomic>
#include <string>
#include <utility>

#include "records.h"
#include "win/runtime/winrt_foundation_abi.h"
#include "win/system/com_ptr.h"

namespace quorrel::scripted {

class Tracked {
 public:
  explicit Tracked(std::string label) : label_(std::move(label)) {
    Records::get().object_created();
  }
  virtual ~Tracked() = default;
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;

  ULONG add_ref() {
    if (!alive("AddRef", false)) return 0;
    return static_cast<ULONG>(++references_);
  }
  ULONG release() {
    if (!alive("Release", false)) return 0;
    const LONG left = --references_;
    if (left == 0) {
      drop_references();
      Records::get().object_released(this);
    }
    return static_cast<ULONG>(left);
  }

  // Logs a call of `method`; false, and a violation, when the object was already released.
  bool alive(const char* method, bool log = true) {
    if (log) Records::get().call(label_ + "." + method);
    if (references_.load() > 0) return true;
    Records::get().violation(label_ + "." + method + " after its last release");
    return false;
  }

  const std::string& label() const { return label_; }

  // An operation whose time has come finishes and calls its handler.
  virtual void complete_due() {}

 protected:
  // Releases what the object holds, at its last release; the memory stays a while longer.
  virtual void drop_references() {}

 private:
  std::atomic<LONG> references_{1};
  const std::string label_;
};

template <class I>
inline const GUID& interface_id() {
  return win::iid_of<I>;
}
template <>
inline const GUID& interface_id<IActivationFactory>() {
  static constexpr GUID kIid = {
      0x00000035, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
  return kIid;
}

inline constexpr GUID kIidInspectable = {
    0xaf86e2e0, 0xb12d, 0x4c6a, {0x9c, 0x5a, 0xd7, 0xaa, 0x65, 0x10, 0x1e, 0x90}};

// A Windows Runtime object implementing the interfaces `First, Rest...`. It is created with
// one reference, which the creator hands on.
template <class First, class... Rest>
class Object : public Tracked, public First, public Rest... {
 public:
  using Tracked::Tracked;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (!alive("QueryInterface", false)) return E_UNEXPECTED;
    if (iid == win::abi::kIidUnknown || iid == kIidInspectable ||
        iid == win::abi::kIidAgileObject || iid == interface_id<First>()) {
      *object = static_cast<First*>(this);
    } else {
      ((*object == nullptr && iid == interface_id<Rest>()
            ? (*object = static_cast<Rest*>(this), true)
            : false),
       ...);
    }
    if (*object == nullptr) return E_NOINTERFACE;
    add_ref();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return add_ref(); }
  ULONG STDMETHODCALLTYPE Release() override { return release(); }
  HRESULT STDMETHODCALLTYPE GetIids(ULONG* count, IID** iids) override {
    if (count == nullptr || iids == nullptr) return E_POINTER;
    *count = 0;
    *iids = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetRuntimeClassName(HSTRING* name) override {
    if (name == nullptr) return E_POINTER;
    const std::string& text = label();
    *name = Records::get().hand_out(std::u16string(text.begin(), text.end()));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTrustLevel(TrustLevel* level) override {
    if (level == nullptr) return E_POINTER;
    *level = BaseTrust;
    return S_OK;
  }

 protected:
  // For methods the program has no business calling.
  HRESULT unexpected(const char* method) {
    alive(method);
    Records::get().violation(label() + "." + method + " is not a call the program makes");
    return E_NOTIMPL;
  }
};

// A new object as the owner of its first reference.
template <class T, class... Args>
win::ComPtr<T> make(Args&&... args) {
  win::ComPtr<T> object;
  *object.put() = new T(std::forward<Args>(args)...);
  return object;
}

// Gives the caller a reference to the object, as interface I.
template <class I, class T>
HRESULT hand_out(const win::ComPtr<T>& object, I** out) {
  if (out == nullptr) return E_POINTER;
  *out = object.get();
  if (*out != nullptr) (*out)->AddRef();
  return S_OK;
}

}  // namespace quorrel::scripted
