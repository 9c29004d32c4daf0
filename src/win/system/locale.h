#pragma once
// The UI language that the user's Windows locale asks for.

#include "core/text/language.h"

namespace quorrel {

// Asks Windows on every call; English when the locale name is unavailable or not one of ours.
Language detect_language();

}  // namespace quorrel
