#pragma once
// Whether this copy can update itself, and if not, why: the window greys out its automatic
// updates choice and says which.

#include <cstdint>

namespace quorrel {

enum class UpdateAvailability : std::uint8_t {
  available,
  no_release_key,  // built without the key that signs releases: it accepts no update
  not_installed,   // not a copy the setup installed: there is nothing for an update to replace
};

}  // namespace quorrel
