#pragma once
// Device nodes named by the BT_DEVICE_NODES variable in place of those the configuration
// manager lists. Wine 8's configuration manager lists none (its CM_Get_Device_ID_List_SizeW is a
// stub that answers an empty list), so the tests that run this program against a scripted
// Runtime name the Bluetooth service nodes a PC with their devices would have, ';'-separated,
// such as BTHENUM\{0000110b-0000-1000-8000-00805f9b34fb}_VID&0001004c_PID&2014\7&1&0&E8ABFA112233_C00000000.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorrel::win {

// The nodes of the enumerator as CM_Get_Device_ID_ListW writes them (each id ends in a NUL,
// the list in one more), or nothing when the variable is unset.
std::optional<std::u16string> named_device_nodes(std::u16string_view enumerator);

}  // namespace quorrel::win
