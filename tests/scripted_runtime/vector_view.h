/*
 * Serves a fixed list of objects by index and size, holding a reference to each until the view's
 * own last release.
 */
#pragma once
// A scripted IVectorView<T> over objects made in advance.

#include <vector>

#include "object.h"

namespace quorrel::scripted {

inline constexpr HRESULT kBounds = static_cast<HRESULT>(0x8000000B);

template <class T>
class VectorView final : public Object<win::abi::IVectorView<T>> {
 public:
  // The items must not be null, since GetAt adds a reference without checking.
  VectorView(std::string label, std::vector<win::ComPtr<T>> items)
      : Object<win::abi::IVectorView<T>>(std::move(label)), items_(std::move(items)) {}

  HRESULT STDMETHODCALLTYPE GetAt(UINT32 index, T** item) override {
    if (!this->alive("GetAt")) return E_UNEXPECTED;
    if (item == nullptr) return E_POINTER;
    *item = nullptr;
    // With 2 items, index 2 is refused and the output stays null.
    if (index >= items_.size()) return kBounds;
    *item = items_[index].get();
    (*item)->AddRef();
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE get_Size(UINT32* size) override {
    if (!this->alive("get_Size")) return E_UNEXPECTED;
    if (size == nullptr) return E_POINTER;
    *size = static_cast<UINT32>(items_.size());
    return S_OK;
  }

 private:
  // Runs at the last release, while the view's memory may live on, so the items are not kept alive
  // by it.
  void drop_references() override { items_.clear(); }

  std::vector<win::ComPtr<T>> items_;
};

}  // namespace quorrel::scripted
