/*
 * Turns two numbers that a Bluetooth device advertises into a DeviceKind by cutting bit fields out
 * of them. Both functions are pure, and values they do not list become other.
 */
#include "core/devices/bluetooth_kind.h"

namespace quorrel {

DeviceKind kind_from_appearance(std::uint16_t appearance) {
  // The category sits above six bits of subcategory: 0x03C2 splits into 0x00F and 2, a mouse.
  const unsigned category = appearance >> 6;
  const unsigned subcategory = appearance & 0x3Fu;
  switch (category) {
    case 0x025:  // wearable audio device
    case 0x021:  // audio sink
      return DeviceKind::headphones;
    case 0x00F:  // human interface device
      switch (subcategory) {
        case 1: return DeviceKind::keyboard;
        case 2: return DeviceKind::mouse;
        case 3:  // joystick
        case 4: return DeviceKind::gamepad;
        default: return DeviceKind::other;
      }
    default: return DeviceKind::other;
  }
}

DeviceKind kind_from_class_of_device(std::uint32_t class_of_device) {
  const unsigned major = (class_of_device >> 8) & 0x1Fu;
  if (major == 4) return DeviceKind::headphones;  // audio/video
  if (major != 5) return DeviceKind::other;       // anything but a peripheral
  // Bits 6 and 7 decide first: 0x2540 gives 1, a keyboard. 0x2508 gives 0 here, then minor 2, a
  // gamepad.
  switch ((class_of_device >> 6) & 0x3u) {
    case 1: return DeviceKind::keyboard;
    case 2: return DeviceKind::mouse;
    case 3: return DeviceKind::keyboard;  // keyboard with pointing device
    default: break;
  }
  const unsigned minor = (class_of_device >> 2) & 0xFu;
  return minor == 1 || minor == 2 ? DeviceKind::gamepad : DeviceKind::other;  // joystick, gamepad
}

}  // namespace quorrel
