#pragma once

#include <windows.h>

#include <string>

namespace quorrel::win {

// Renames the open file (opened with DELETE access) over `target` with POSIX semantics: the
// name moves at once even while readers hold the old file open with FILE_SHARE_DELETE, which
// keep reading the old bytes. Windows 10 1709 and later on NTFS; false where the system or the
// file system does not have it, or a reader holds the target without sharing its deletion.
bool replace_with_posix_semantics(HANDLE file, const std::wstring& target);

}  // namespace quorrel::win
