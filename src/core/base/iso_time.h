#pragma once

#include <cstdint>
#include <string>

namespace quorrel {

// "2027-01-04T18:30:05Z": the UTC time of the Unix seconds, as ISO 8601 writes it and every
// spreadsheet and script language reads it.
std::string iso_utc_time(std::uint64_t unix_seconds);

}  // namespace quorrel
