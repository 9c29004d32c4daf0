/*
 * Reads the user's SID from the process token and returns it as bytes or as text. The text form is
 * converted from the bytes, so it is missing whenever they are.
 */
#include "win/system/user_sid.h"

#include <windows.h>

#include <sddl.h>

#include "win/system/handle.h"

namespace quorrel::win {

std::optional<std::vector<unsigned char>> current_user_sid() {
  HANDLE raw = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &raw)) return std::nullopt;
  const UniqueHandle token(raw);
  DWORD size = 0;
  // Asks for the size only: the record is followed by a SID of variable length.
  GetTokenInformation(token.get(), TokenUser, nullptr, 0, &size);
  if (size == 0) return std::nullopt;
  std::vector<unsigned char> buffer(size);
  if (!GetTokenInformation(token.get(), TokenUser, buffer.data(), size, &size)) return std::nullopt;
  const PSID sid = reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid;
  if (!IsValidSid(sid)) return std::nullopt;
  const auto* bytes = static_cast<const unsigned char*>(sid);
  // The SID lies inside the local buffer, so its bytes are copied out before that goes.
  return std::vector<unsigned char>(bytes, bytes + GetLengthSid(sid));
}

std::optional<std::wstring> current_user_sid_text() {
  std::optional<std::vector<unsigned char>> sid = current_user_sid();
  if (!sid) return std::nullopt;
  LPWSTR text = nullptr;
  if (!ConvertSidToStringSidW(sid->data(), &text)) return std::nullopt;
  std::wstring out(text);
  LocalFree(text);
  return out;
}

}  // namespace quorrel::win
