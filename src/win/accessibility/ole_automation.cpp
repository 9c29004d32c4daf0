/*
 * Forwards string, variant and array calls to oleaut32.dll, which is loaded when one of them first
 * needs it. Each wrapper takes its pointer from a table that functions() fills once, and a pointer
 * left null becomes a failure result. Freeing a null string, clearing an empty variant and
 * destroying a null array return before the table is touched, so they never cause a load.
 */
#include "win/accessibility/ole_automation.h"

#include "win/system/system_library.h"

namespace quorrel::win::uia::ole {
namespace {

struct Functions {
  BSTR(WINAPI* alloc_string)(const OLECHAR*, UINT) = nullptr;
  void(WINAPI* free_string)(BSTR) = nullptr;
  HRESULT(WINAPI* clear)(VARIANTARG*) = nullptr;
  SAFEARRAY*(WINAPI* create_vector)(VARTYPE, LONG, ULONG) = nullptr;
  HRESULT(WINAPI* put_element)(SAFEARRAY*, LONG*, void*) = nullptr;
  HRESULT(WINAPI* destroy)(SAFEARRAY*) = nullptr;
};

const Functions& functions() {
  // Initialised once even if several threads arrive together; later calls only read it.
  static const Functions loaded = [] {
    Functions f;
    // Kept for the life of the process, as UI Automation keeps it.
    const SystemLibrary library(L"oleaut32.dll");
    library.find("SysAllocStringLen", f.alloc_string);
    library.find("SysFreeString", f.free_string);
    library.find("VariantClear", f.clear);
    library.find("SafeArrayCreateVector", f.create_vector);
    library.find("SafeArrayPutElement", f.put_element);
    library.find("SafeArrayDestroy", f.destroy);
    return f;
  }();
  return loaded;
}

}  // namespace

BSTR alloc_string(const wchar_t* text, UINT length) {
  const auto fn = functions().alloc_string;
  return fn != nullptr ? fn(text, length) : nullptr;
}

void free_string(BSTR text) {
  if (text == nullptr) return;
  if (const auto fn = functions().free_string) fn(text);
}

HRESULT clear(VARIANT* value) {
  // An empty variant owns nothing to free, and property_value() returns one whenever a node lacks
  // the property.
  if (value->vt == VT_EMPTY) return S_OK;
  const auto fn = functions().clear;
  return fn != nullptr ? fn(value) : E_OUTOFMEMORY;
}

SAFEARRAY* create_vector(VARTYPE type, LONG lower_bound, ULONG count) {
  const auto fn = functions().create_vector;
  return fn != nullptr ? fn(type, lower_bound, count) : nullptr;
}

HRESULT put_element(SAFEARRAY* array, LONG* index, void* value) {
  const auto fn = functions().put_element;
  return fn != nullptr ? fn(array, index, value) : E_OUTOFMEMORY;
}

HRESULT destroy(SAFEARRAY* array) {
  if (array == nullptr) return S_OK;
  const auto fn = functions().destroy;
  return fn != nullptr ? fn(array) : E_OUTOFMEMORY;
}

}  // namespace quorrel::win::uia::ole
