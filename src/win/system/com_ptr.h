#pragma once
// Owner of one COM interface pointer, released when the owner goes.

#include <unknwn.h>

#include <utility>

namespace quorrel::win {

// The IID of an interface type. Interfaces we declare carry it as kIid; instances of generic
// interfaces specialize this.
template <class I>
inline constexpr GUID iid_of = I::kIid;

template <class T>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  ComPtr(ComPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  ComPtr& operator=(ComPtr&& other) noexcept {
    if (this != &other) {
      reset();
      p_ = std::exchange(other.p_, nullptr);
    }
    return *this;
  }
  ~ComPtr() { reset(); }

  T* get() const { return p_; }
  T* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }

  // For out parameters: releases what is held first.
  T** put() {
    reset();
    return &p_;
  }
  void** put_void() { return reinterpret_cast<void**>(put()); }

  void reset() {
    if (p_ != nullptr) std::exchange(p_, nullptr)->Release();
  }

  // QueryInterface; empty when the object does not offer U.
  template <class U>
  ComPtr<U> as() const {
    ComPtr<U> other;
    if (p_ != nullptr) p_->QueryInterface(iid_of<U>, other.put_void());
    return other;
  }

 private:
  T* p_ = nullptr;
};

}  // namespace quorrel::win
