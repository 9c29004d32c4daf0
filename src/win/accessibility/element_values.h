#pragma once
// Small helpers the element's files share.

#include "core/accessibility/accessibility_channel.h"
#include "win/accessibility/uia_declarations.h"

namespace quorrel::win::uia {

inline AccessibleAction action_of(AccessibleActionKind kind) {
  AccessibleAction action;
  action.kind = kind;
  return action;
}

// Writes an out parameter, which a caller may have left null.
template <class T>
HRESULT out(T* result, T value) {
  if (result == nullptr) return E_INVALIDARG;
  *result = value;
  return S_OK;
}

}  // namespace quorrel::win::uia
