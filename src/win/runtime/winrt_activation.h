#pragma once
// Reaching a Windows Runtime class's static members through its activation factory.

#include <roapi.h>

#include "win/runtime/winrt_string.h"
#include "win/system/com_ptr.h"

namespace quorrel::win {

// The factory of the class with this full name, as its statics interface I; empty when the class
// is not registered or does not offer I.
template <class I>
ComPtr<I> activation_factory(std::u16string_view class_name) {
  ComPtr<I> factory;
  if (const auto name = HString::create(class_name)) {
    RoGetActivationFactory(name->get(), iid_of<I>, factory.put_void());
  }
  return factory;
}

}  // namespace quorrel::win
