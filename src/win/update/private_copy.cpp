#include "win/update/private_copy.h"

#include <windows.h>

#include <sddl.h>

#include <memory>
#include <vector>

#include "core/update/private_copy_name.h"
#include "core/update/release_feed.h"
#include "win/system/wide.h"
#include "win/update/sha256.h"

namespace quorrel::win {
namespace {

struct LocalFreer {
  void operator()(void* memory) const { LocalFree(memory); }
};

// "D:P(A;OICI;FA;;;<this user>)": full access for this user alone, nothing inherited from the
// temporary folder.
std::unique_ptr<void, LocalFreer> only_this_user() {
  HANDLE raw = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &raw)) return nullptr;
  const UniqueHandle token(raw);
  DWORD size = 0;
  GetTokenInformation(token.get(), TokenUser, nullptr, 0, &size);
  if (size == 0) return nullptr;
  std::vector<unsigned char> buffer(size);
  if (!GetTokenInformation(token.get(), TokenUser, buffer.data(), size, &size)) return nullptr;
  LPWSTR sid_text = nullptr;
  if (!ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid,
                              &sid_text)) {
    return nullptr;
  }
  const std::unique_ptr<void, LocalFreer> sid_owner(sid_text);
  const std::wstring text = L"D:P(A;OICI;FA;;;" + std::wstring(sid_text) + L")";
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(text.c_str(), SDDL_REVISION_1,
                                                            &descriptor, nullptr)) {
    return nullptr;
  }
  return std::unique_ptr<void, LocalFreer>(descriptor);
}

std::optional<std::wstring> temporary_folder() {
  wchar_t temp[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, temp);
  if (length == 0 || length > MAX_PATH) return std::nullopt;
  return std::wstring(temp, length);
}

// A folder that did not exist before: a name someone else made first is never used.
std::optional<std::wstring> new_private_folder() {
  const auto temp = temporary_folder();
  if (!temp) return std::nullopt;
  const auto descriptor = only_this_user();
  if (!descriptor) return std::nullopt;
  SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor.get(), FALSE};
  for (int attempt = 0; attempt < 16; ++attempt) {
    const std::wstring folder =
        *temp + to_wide(private_copy_folder_name(GetCurrentProcessId(), GetTickCount64() + attempt));
    if (CreateDirectoryW(folder.c_str(), &attributes)) return folder;
    if (GetLastError() != ERROR_ALREADY_EXISTS) return std::nullopt;
  }
  return std::nullopt;
}

bool copy_checked(HANDLE source, HANDLE target, const Sha256Digest& digest) {
  LARGE_INTEGER start{};
  if (!SetFilePointerEx(source, start, nullptr, FILE_BEGIN)) return false;
  Sha256 hash;
  std::vector<char> buffer(1 << 16);
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(source, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr)) {
      return false;
    }
    if (got == 0) break;
    DWORD written = 0;
    if (!hash.update(std::string_view(buffer.data(), got)) ||
        !WriteFile(target, buffer.data(), got, &written, nullptr) || written != got) {
      return false;
    }
  }
  return FlushFileBuffers(target) && hash.finish() == digest;
}

bool process_runs(DWORD id) {
  const UniqueHandle process(OpenProcess(SYNCHRONIZE, FALSE, id));
  return process && WaitForSingleObject(process.get(), 0) == WAIT_TIMEOUT;
}

// Empties and removes one leftover folder, deleting only files named as setups; a folder holding
// anything else keeps it, and stays.
void remove_leftover(const std::wstring& folder) {
  WIN32_FIND_DATAW found;
  const UniqueFind search = adopt_find(FindFirstFileW((folder + L"\\*").c_str(), &found));
  if (search) {
    do {
      if (!(found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) &&
          is_package_file_name(from_wide(found.cFileName))) {
        DeleteFileW((folder + L"\\" + found.cFileName).c_str());
      }
    } while (FindNextFileW(search.get(), &found));
  }
  RemoveDirectoryW(folder.c_str());
}

}  // namespace

void remove_leftover_private_copies() {
  const auto temp = temporary_folder();
  if (!temp) return;
  WIN32_FIND_DATAW found;
  // Each long name is checked: the wildcard also matches other names through their 8.3 forms.
  const UniqueFind search =
      adopt_find(FindFirstFileW((*temp + L"quorrel-update-*").c_str(), &found));
  if (!search) return;
  do {
    // A link could lead anywhere: only real folders are emptied.
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
        (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
      continue;
    }
    const auto process = private_copy_folder_process(from_wide(found.cFileName));
    // A running updater's copy is in use; once its process is gone, its id may name another
    // process for a while, and the folder waits for a later start.
    if (!process || *process == GetCurrentProcessId() || process_runs(*process)) continue;
    remove_leftover(*temp + found.cFileName);
  } while (FindNextFileW(search.get(), &found));
}

std::optional<PrivateCopy> PrivateCopy::make(HANDLE source, const std::wstring& name,
                                             const Sha256Digest& digest) {
  const auto folder = new_private_folder();
  if (!folder) return std::nullopt;
  const std::wstring path = *folder + L"\\" + name;
  bool copied = false;
  {
    const UniqueHandle target = adopt_handle(CreateFileW(
        path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    copied = target && copy_checked(source, target.get(), digest);
  }
  // Others may read it (the setup reads itself), but not write, rename or delete it.
  UniqueHandle file = copied ? adopt_handle(CreateFileW(path.c_str(), GENERIC_READ,
                                                        FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                                        FILE_ATTRIBUTE_NORMAL, nullptr))
                             : nullptr;
  if (!file) {
    DeleteFileW(path.c_str());
    RemoveDirectoryW(folder->c_str());
    return std::nullopt;
  }
  return PrivateCopy(*folder, path, std::move(file));
}

PrivateCopy::PrivateCopy(PrivateCopy&& other) noexcept
    : folder_(std::move(other.folder_)), path_(std::move(other.path_)),
      file_(std::move(other.file_)) {
  other.folder_.clear();
  other.path_.clear();
}

PrivateCopy::~PrivateCopy() {
  if (folder_.empty()) return;
  file_.reset();
  DeleteFileW(path_.c_str());
  RemoveDirectoryW(folder_.c_str());
}

}  // namespace quorrel::win
