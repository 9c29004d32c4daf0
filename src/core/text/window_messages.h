#pragma once
// The main window's texts for opening the system's Bluetooth settings and for saying why a copy
// cannot update itself, one record per language.

#include <array>
#include <string_view>

#include "core/text/language.h"

namespace quorrel {

struct WindowMessages {
  std::string_view open_bluetooth_settings;  // the empty list's button
  std::string_view update_needs_release_key;  // a build that accepts no update
  std::string_view update_needs_setup;        // a copy the setup did not install
};

extern const std::array<WindowMessages, kAllLanguages.size()> kWindowMessageTables;

const WindowMessages& window_messages_for(Language language);

// Every text of the record, in declaration order.
std::array<std::string_view, 3> all_texts(const WindowMessages& messages);

}  // namespace quorrel
