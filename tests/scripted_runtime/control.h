#pragma once
// What the scripted Windows Runtime exports besides DllGetActivationFactory: the tests load a
// scenario through it and read back what the program did with the objects it was handed.

#include <windows.h>

#include <cstdint>

extern "C" {

struct ScriptedRuntimeCounts {
  std::int64_t live_objects;  // created and not yet released for the last time
  std::int64_t objects_created;
  std::int64_t live_strings;  // handed out, or made by a tracked module, and not yet deleted
  std::int64_t strings_handed_out;
  std::int64_t operations_started;
  std::int64_t operations_cancelled;
  std::int64_t services_handed_out;
  std::int64_t services_closed;
  std::int64_t violations;  // calls the real runtime would refuse or the program must not make
};

}  // extern "C"

namespace quorrel::scripted {

// The exported names and their types.
inline constexpr char kLoadExport[] = "scripted_runtime_load";
using LoadFunction = BOOL (*)(const wchar_t* scenario_paths);  // ';'-separated
inline constexpr char kCountsExport[] = "scripted_runtime_counts";
using CountsFunction = void (*)(ScriptedRuntimeCounts* counts);
// The call log, or the violations, since the last reset: one line each. Gives the full length;
// copies what fits.
inline constexpr char kLogExport[] = "scripted_runtime_log";
inline constexpr char kViolationsExport[] = "scripted_runtime_violations";
using TextFunction = std::uint32_t (*)(char* buffer, std::uint32_t size);
// Clears the log, the violations and every count but the live ones.
inline constexpr char kResetExport[] = "scripted_runtime_reset";
using ResetFunction = void (*)();
// Waits until no completion is due or running.
inline constexpr char kWaitIdleExport[] = "scripted_runtime_wait_idle";
using WaitIdleFunction = BOOL (*)(std::uint32_t milliseconds);
// Counts the strings the module creates and deletes through its import table, so that the
// strings it hands to the runtime are accounted for as well as those it is handed.
inline constexpr char kTrackStringsExport[] = "scripted_runtime_track_strings";
using TrackStringsFunction = BOOL (*)(HMODULE module);

// The classes the scripted runtime provides, by the full names the program activates.
inline constexpr wchar_t kLeDeviceClass[] = L"Windows.Devices.Bluetooth.BluetoothLEDevice";
inline constexpr wchar_t kClassicDeviceClass[] = L"Windows.Devices.Bluetooth.BluetoothDevice";
inline constexpr wchar_t kDeviceInformationClass[] =
    L"Windows.Devices.Enumeration.DeviceInformation";
inline constexpr wchar_t kGattServiceUuidsClass[] =
    L"Windows.Devices.Bluetooth.GenericAttributeProfile.GattServiceUuids";
inline constexpr wchar_t kGattCharacteristicUuidsClass[] =
    L"Windows.Devices.Bluetooth.GenericAttributeProfile.GattCharacteristicUuids";
inline constexpr wchar_t kDataReaderClass[] = L"Windows.Storage.Streams.DataReader";
inline constexpr wchar_t kXmlDocumentClass[] = L"Windows.Data.Xml.Dom.XmlDocument";
inline constexpr wchar_t kToastNotificationClass[] = L"Windows.UI.Notifications.ToastNotification";
inline constexpr wchar_t kToastNotificationManagerClass[] =
    L"Windows.UI.Notifications.ToastNotificationManager";
inline constexpr wchar_t kAdvertisementWatcherClass[] =
    L"Windows.Devices.Bluetooth.Advertisement.BluetoothLEAdvertisementWatcher";
inline constexpr const wchar_t* kScriptedClasses[] = {
    kLeDeviceClass,         kClassicDeviceClass,           kDeviceInformationClass,
    kGattServiceUuidsClass, kGattCharacteristicUuidsClass, kDataReaderClass,
    kXmlDocumentClass,      kToastNotificationClass,       kToastNotificationManagerClass,
    kAdvertisementWatcherClass};

// Serves the notification classes from now on, with the notifier's setting (0 enabled, 1 off
// for the program, ...) and Windows 11's notification mode (below 0: the system has none).
// The log then has one line per toast shown ("Show app=... tag=... group=... <xml>") and per
// toast removed ("Remove app=... tag=... group=...").
inline constexpr char kToastsExport[] = "scripted_runtime_toasts";
using ToastsFunction = void (*)(int setting, int notification_mode);
// Clicks the last toast shown: its Activated handlers get these launch arguments.
inline constexpr char kActivateToastExport[] = "scripted_runtime_activate_toast";
using ActivateToastFunction = BOOL (*)(const wchar_t* arguments);

// The environment variable that names the scenario files in a process the test starts.
inline constexpr wchar_t kScenarioVariable[] = L"QUORREL_SCRIPTED_RUNTIME_SCENARIO";

// The advertisement watcher's files, named by these variables in the process that activates it.
// The broadcasts file the test writes, one broadcast a line: the address and the company id in
// hexadecimal, the signal in dBm, the manufacturer section's bytes after the company id in
// hexadecimal ("e8abfa112233 -52 004c 07190114200b..."). A started watcher takes the file within
// 50 ms and raises Received for each line on a thread of its own.
inline constexpr wchar_t kBroadcastsVariable[] = L"QUORREL_SCRIPTED_BROADCASTS";
// The log it appends to, a line each: "activated", "passive" (or "active") for the scanning mode
// set, "start" (or "start active" while the mode is active), "stop", and "received <address>
// <signal> to <handlers>".
inline constexpr wchar_t kWatcherLogVariable[] = L"QUORREL_SCRIPTED_WATCHER_LOG";

}  // namespace quorrel::scripted
