#pragma once
// The texts of sharing the levels with other programs: the settings card's option and export,
// and what `quorrel --status` and `--export-history` say when they cannot answer. One record
// per language.

#include <array>
#include <string_view>

#include "core/text/language.h"

namespace quorrel {

struct SharingMessages {
  std::string_view share_levels_label;
  std::string_view share_levels_hint;
  std::string_view export_history;  // the settings card's button, which opens a save dialog
  std::string_view csv_files;       // the save dialog's file type
  std::string_view status_unknown;  // no running instance and no remembered devices
  std::string_view export_failed;   // {path}
  std::string_view export_needs_file;  // `--export-history` without its file
};

extern const std::array<SharingMessages, kAllLanguages.size()> kSharingMessageTables;

const SharingMessages& sharing_messages_for(Language language);

// Every text of the record, in declaration order.
std::array<std::string_view, 7> all_texts(const SharingMessages& messages);

}  // namespace quorrel
