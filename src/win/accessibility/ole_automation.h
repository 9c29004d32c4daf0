#pragma once
// The few OLE Automation calls the elements make (strings, variants, arrays), loaded when first
// used: importing oleaut32.dll would load it at every start, for a window that no client may
// ever read. UI Automation loads it anyway once a client asks.

#include <windows.h>

#include <oaidl.h>

namespace quorrel::win::uia::ole {

// Each fails as its function does when out of memory if the library cannot be loaded.
BSTR alloc_string(const wchar_t* text, UINT length);
void free_string(BSTR text);
HRESULT clear(VARIANT* value);
SAFEARRAY* create_vector(VARTYPE type, LONG lower_bound, ULONG count);
HRESULT put_element(SAFEARRAY* array, LONG* index, void* value);
HRESULT destroy(SAFEARRAY* array);

inline VARIANT empty_variant() {
  VARIANT value{};
  value.vt = VT_EMPTY;
  return value;
}

}  // namespace quorrel::win::uia::ole
