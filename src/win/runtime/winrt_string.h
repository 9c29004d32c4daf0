#pragma once
// Owner of one Windows Runtime string (HSTRING).

#include <hstring.h>
#include <winstring.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace quorrel::win {

class HString {
 public:
  HString() = default;
  HString(const HString&) = delete;
  HString& operator=(const HString&) = delete;
  HString(HString&& other) noexcept : h_(std::exchange(other.h_, nullptr)) {}
  HString& operator=(HString&& other) noexcept {
    if (this != &other) {
      reset();
      h_ = std::exchange(other.h_, nullptr);
    }
    return *this;
  }
  ~HString() { reset(); }

  // A copy of the text; nothing when the runtime refuses it.
  static std::optional<HString> create(std::u16string_view text) {
    HString s;
    if (FAILED(WindowsCreateString(reinterpret_cast<const wchar_t*>(text.data()),
                                   static_cast<UINT32>(text.size()), &s.h_))) {
      return std::nullopt;
    }
    return s;
  }

  HSTRING get() const { return h_; }
  // For out parameters: deletes what is held first.
  HSTRING* put() {
    reset();
    return &h_;
  }
  void reset() {
    if (h_ != nullptr) WindowsDeleteString(std::exchange(h_, nullptr));
  }

  // The null string is the empty string.
  std::u16string_view view() const {
    UINT32 length = 0;
    const wchar_t* text = WindowsGetStringRawBuffer(h_, &length);
    return {reinterpret_cast<const char16_t*>(text), length};
  }

 private:
  HSTRING h_ = nullptr;
};

}  // namespace quorrel::win
