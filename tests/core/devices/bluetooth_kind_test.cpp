/*
 * Pins the two tables that turn a Bluetooth device's own description into a DeviceKind, one for
 * the Low Energy appearance value and one for the classic class of device. Both functions are
 * pure, so each test walks a table of values and expected kinds, with near misses that must fall
 * back to other.
 */
#include "core/devices/bluetooth_kind.h"

#include <gtest/gtest.h>

namespace quorrel {
namespace {

// Puts the category above the six subcategory bits: category 0x00F with subcategory 2 gives 0x3C2.
// A subcategory above 63 would spill into the category.
constexpr std::uint16_t appearance(unsigned category, unsigned subcategory) {
  return static_cast<std::uint16_t>(category << 6 | subcategory);
}

// Categories 0x00E and 0x010 with subcategory 2 guard against a loose match around 0x00F, where 2
// means mouse.
TEST(BluetoothKind, FromAppearance) {
  const struct {
    std::uint16_t value;
    DeviceKind kind;
  } cases[] = {
      {appearance(0x025, 0), DeviceKind::headphones},
      {appearance(0x025, 63), DeviceKind::headphones},
      {appearance(0x021, 1), DeviceKind::headphones},
      {appearance(0x00F, 0), DeviceKind::other},
      {appearance(0x00F, 1), DeviceKind::keyboard},
      {appearance(0x00F, 2), DeviceKind::mouse},
      {appearance(0x00F, 3), DeviceKind::gamepad},
      {appearance(0x00F, 4), DeviceKind::gamepad},
      {appearance(0x00F, 5), DeviceKind::other},
      {appearance(0x00F, 63), DeviceKind::other},
      {appearance(0x00E, 2), DeviceKind::other},
      {appearance(0x010, 2), DeviceKind::other},
      {appearance(0x3FF, 63), DeviceKind::other},
      {0, DeviceKind::other},
  };
  for (const auto& c : cases) EXPECT_EQ(kind_from_appearance(c.value), c.kind) << c.value;
}

// The major class is bits 8 to 12, so 0x001508 has major 0x15, which is 21. With both the keyboard
// and the pointer bit set, 0x0005C0 counts as a keyboard.
TEST(BluetoothKind, FromClassOfDevice) {
  const struct {
    std::uint32_t value;
    DeviceKind kind;
  } cases[] = {
      {0x240404, DeviceKind::headphones},  // wearable headset
      {0x000400, DeviceKind::headphones},
      {0x000414, DeviceKind::headphones},
      {0x000540, DeviceKind::keyboard},
      {0x00057C, DeviceKind::keyboard},
      {0x000580, DeviceKind::mouse},
      {0x002580, DeviceKind::mouse},  // service bits ignored
      {0x0005C0, DeviceKind::keyboard},
      {0x000504, DeviceKind::gamepad},
      {0x000508, DeviceKind::gamepad},
      {0x000500, DeviceKind::other},
      {0x00050C, DeviceKind::other},
      {0x000510, DeviceKind::other},
      {0x000584, DeviceKind::mouse},
      {0x000100, DeviceKind::other},
      {0x001F00, DeviceKind::other},
      {0x001508, DeviceKind::other},  // major 21, not 5
      {0, DeviceKind::other},
  };
  for (const auto& c : cases)
    EXPECT_EQ(kind_from_class_of_device(c.value), c.kind) << std::hex << c.value;
}

}  // namespace
}  // namespace quorrel
