#include "win/system/system_settings.h"

#include <windows.h>

#include <objbase.h>
#include <shellapi.h>

#include <system_error>
#include <thread>

namespace quorrel::win {

void open_settings_page(const wchar_t* address) {
  try {
    std::thread([address] {
      // The shell hands an address to its handler through COM, on a thread of its own.
      const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
      SHELLEXECUTEINFOW info{};
      info.cbSize = sizeof info;
      info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
      info.lpVerb = L"open";
      info.lpFile = address;
      info.nShow = SW_SHOWNORMAL;
      ShellExecuteExW(&info);
      if (SUCCEEDED(com)) CoUninitialize();
    }).detach();
  } catch (const std::system_error&) {
    // No thread for it: nothing opens.
  }
}

}  // namespace quorrel::win
