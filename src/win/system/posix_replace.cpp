#include "win/system/posix_replace.h"

#include <cstddef>
#include <cstring>
#include <vector>

namespace quorrel::win {
namespace {

// FILE_INFO_BY_HANDLE_CLASS's FileRenameInfoEx and its flags, which the SDK declares only for
// builds that target Windows 10 1607 and later; this program runs on older systems too.
constexpr int kFileRenameInfoEx = 22;
constexpr DWORD kReplaceIfExists = 0x1;
constexpr DWORD kPosixSemantics = 0x2;

// FILE_RENAME_INFO with the flags in place of its first member.
struct RenameInfoEx {
  DWORD flags;
  HANDLE root_directory;
  DWORD file_name_length;  // in bytes
  WCHAR file_name[1];
};

}  // namespace

bool replace_with_posix_semantics(HANDLE file, const std::wstring& target) {
  const std::size_t name_bytes = target.size() * sizeof(WCHAR);
  std::vector<std::byte> buffer(offsetof(RenameInfoEx, file_name) + name_bytes + sizeof(WCHAR));
  auto* info = reinterpret_cast<RenameInfoEx*>(buffer.data());
  info->flags = kReplaceIfExists | kPosixSemantics;
  info->root_directory = nullptr;
  info->file_name_length = static_cast<DWORD>(name_bytes);
  std::memcpy(info->file_name, target.data(), name_bytes);
  return SetFileInformationByHandle(file, static_cast<FILE_INFO_BY_HANDLE_CLASS>(kFileRenameInfoEx),
                                    info, static_cast<DWORD>(buffer.size())) != FALSE;
}

}  // namespace quorrel::win
