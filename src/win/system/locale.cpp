#include "win/system/locale.h"

#include <windows.h>

#include "core/text/messages.h"
#include "win/system/wide.h"

namespace quorrel {

Language detect_language() {
  wchar_t name[LOCALE_NAME_MAX_LENGTH];  // 85 units, the longest locale name Windows has
  const int length = GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH);
  // The length counts the terminating zero: below 2 there is no name.
  if (length < 2) return Language::En;
  return language_for_locale(win::from_wide(std::wstring_view(name, length - 1)));
}

}  // namespace quorrel
