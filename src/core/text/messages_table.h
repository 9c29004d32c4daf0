#pragma once
// The fourteen constant records, indexed by Language; reached through messages_for.

#include <array>

#include "core/text/language.h"
#include "core/text/messages.h"

namespace quorrel {

extern const std::array<Messages, kAllLanguages.size()> kMessageTables;

}  // namespace quorrel
