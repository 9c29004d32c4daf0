// The activation factories of the scripted classes, with their static members, and the entry
// point through which the runtime asks for them.

#include <roapi.h>
#include <winstring.h>

#include <string>

#include "advertisements.h"
#include "control.h"
#include "data_reader.h"
#include "devices.h"
#include "gatt.h"
#include "notifications.h"
#include "operation.h"
#include "scenario_state.h"
#include "vector_view.h"

namespace quorrel::scripted {

namespace {

// Borrows the string's own buffer, so the view must not outlive the HSTRING. A null HSTRING is the
// empty string in the Windows Runtime and gives an empty view.
std::u16string_view view(HSTRING text) {
  UINT32 length = 0;
  const wchar_t* buffer = WindowsGetStringRawBuffer(text, &length);
  return {reinterpret_cast<const char16_t*>(buffer), length};
}

bool is(std::u16string_view name, const wchar_t* class_name) {
  return name == std::u16string_view(reinterpret_cast<const char16_t*>(class_name));
}

// Works by UTF-16 code unit, so the result is as long as the input and a character outside the
// basic plane becomes two question marks.
std::string ascii(std::u16string_view text) {
  std::string narrow;
  for (const char16_t c : text) narrow.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  return narrow;
}

// An Advanced Query Syntax selector in the form the system gives, one per radio and pairing
// state, so that the enumeration can tell which devices were asked for.
std::u16string selector(bool le, bool paired) {
  // FindAllAsyncAqsFilter compares filters with the output of this same function, so a change to
  // the text stays consistent between handing out and recognising.
  std::u16string text = u"System.Devices.Aep.ProtocolId:=\"";
  text +=
      le ? u"{bb7bb05e-5972-42b5-94fc-76eaa7084d49}" : u"{e0cbf06c-cd8b-4647-bb8a-263b43f0f974}";
  text += u"\" AND System.Devices.Aep.IsPaired:=System.StructuredQueryType.Boolean#";
  text += paired ? u"True" : u"False";
  return text;
}

// Shared by both device statics, which differ only in the le flag. Any nonzero value of the
// byte-sized boolean counts as paired.
HRESULT give_selector(Tracked& statics, bool le, boolean paired, HSTRING* out) {
  if (!statics.alive("GetDeviceSelectorFromPairingState")) return E_UNEXPECTED;
  // Tested before the string is made, so none is created that no caller could delete.
  if (out == nullptr) return E_POINTER;
  *out = Records::get().hand_out(selector(le, paired != 0));
  return S_OK;
}

// FromIdAsync of either device class.
template <class Device, class I>
HRESULT open_device(Tracked& statics, const std::shared_ptr<const Scenario>& scenario,
                    const std::vector<DeviceScript>& devices, HSTRING id,
                    abi::IAsyncOperation<I>** operation) {
  // The devices must be a list inside the scenario passed with them, because the object made below
  // keeps a pointer to its entry.
  if (!statics.alive("FromIdAsync")) return E_UNEXPECTED;
  const std::u16string_view wanted = view(id);
  for (const DeviceScript& device : devices) {
    if (device.id != wanted) continue;
    // The loop variable is a reference, so its address is that of the scenario's own entry and
    // stays valid while DeviceRef holds the scenario. The device object is made now, and the
    // scripted step device.open goes with it to the operation.
    return Operation<I>::start(device_label("FromIdAsync", device), device.open,
                               make<Device>(DeviceRef{scenario, &device}).template as<I>(),
                               operation);
  }
  // An unknown id is recorded as a violation, yet the caller still gets an operation, with the
  // empty outcome and no device, instead of an immediate error.
  Records::get().violation(statics.label() +
                           ".FromIdAsync was given an id it never listed: " + ascii(wanted));
  return Operation<I>::start("FromIdAsync", Step{Outcome::empty}, {}, operation);
}

class LeDeviceStatics final : public Object<IActivationFactory, abi::IBluetoothLEDeviceStatics,
                                            abi::IBluetoothLEDeviceStatics2> {
 public:
  // The scenario is fixed when the factory is made. A program that keeps the factory goes on
  // opening devices of that scenario after another is loaded, and has to ask for a new factory to
  // see the change.
  explicit LeDeviceStatics(std::shared_ptr<const Scenario> scenario)
      : Object("BluetoothLEDevice statics"), scenario_(std::move(scenario)) {}

  // The real class has no public constructor; its devices come from static members such as
  // FromIdAsync.
  HRESULT STDMETHODCALLTYPE ActivateInstance(IInspectable**) override {
    return unexpected("ActivateInstance");
  }
  HRESULT STDMETHODCALLTYPE
  FromIdAsync(HSTRING id, abi::IAsyncOperation<abi::IBluetoothLEDevice>** operation) override {
    return open_device<LeDevice>(*this, scenario_, scenario_->le, id, operation);
  }
  HRESULT STDMETHODCALLTYPE GetDeviceSelectorFromPairingState(boolean paired,
                                                              HSTRING* selector) override {
    return give_selector(*this, true, paired, selector);
  }

 private:
  const std::shared_ptr<const Scenario> scenario_;
};

// The classic counterpart of LeDeviceStatics: it searches the scenario's classic list and asks for
// selectors with the le flag false, so an id listed only under the other class counts as unknown
// here.
class ClassicDeviceStatics final : public Object<IActivationFactory, abi::IBluetoothDeviceStatics,
                                                 abi::IBluetoothDeviceStatics2> {
 public:
  explicit ClassicDeviceStatics(std::shared_ptr<const Scenario> scenario)
      : Object("BluetoothDevice statics"), scenario_(std::move(scenario)) {}

  HRESULT STDMETHODCALLTYPE ActivateInstance(IInspectable**) override {
    return unexpected("ActivateInstance");
  }
  HRESULT STDMETHODCALLTYPE
  FromIdAsync(HSTRING id, abi::IAsyncOperation<abi::IBluetoothDevice>** operation) override {
    return open_device<ClassicDevice>(*this, scenario_, scenario_->classic, id, operation);
  }
  HRESULT STDMETHODCALLTYPE GetDeviceSelectorFromPairingState(boolean paired,
                                                              HSTRING* selector) override {
    return give_selector(*this, false, paired, selector);
  }

 private:
  const std::shared_ptr<const Scenario> scenario_;
};

// One class enumerates both kinds of device, so the selector text alone decides which list and
// which pairing state are meant. The other ways to enumerate or create device information are
// answered as unexpected calls.
class DeviceInformationStatics final
    : public Object<IActivationFactory, abi::IDeviceInformationStatics> {
  using Collection = abi::IVectorView<abi::IDeviceInformation>;

 public:
  explicit DeviceInformationStatics(std::shared_ptr<const Scenario> scenario)
      : Object("DeviceInformation statics"), scenario_(std::move(scenario)) {}

  HRESULT STDMETHODCALLTYPE ActivateInstance(IInspectable**) override {
    return unexpected("ActivateInstance");
  }
  HRESULT STDMETHODCALLTYPE CreateFromIdAsync(HSTRING, void**) override {
    return unexpected("CreateFromIdAsync");
  }
  HRESULT STDMETHODCALLTYPE CreateFromIdAsyncAdditionalProperties(HSTRING, void*, void**) override {
    return unexpected("CreateFromIdAsyncAdditionalProperties");
  }
  HRESULT STDMETHODCALLTYPE FindAllAsync(void**) override { return unexpected("FindAllAsync"); }
  HRESULT STDMETHODCALLTYPE FindAllAsyncDeviceClass(INT32, void**) override {
    return unexpected("FindAllAsyncDeviceClass");
  }

  // The devices the selector asks for, as the system would list them.
  HRESULT STDMETHODCALLTYPE
  FindAllAsyncAqsFilter(HSTRING aqs_filter, abi::IAsyncOperation<Collection>** operation) override {
    if (!alive("FindAllAsyncAqsFilter")) return E_UNEXPECTED;
    const std::u16string_view filter = view(aqs_filter);
    // Finds the meaning of the filter by rebuilding the four possible selectors. For the classic
    // paired one, both le rounds fail to match, then le false with paired true does: the classic
    // list is filtered to paired devices, find_all_classic is the step, and the log label is
    // "FindAllAsync classic paired".
    for (const bool le : {true, false}) {
      for (const bool paired : {true, false}) {
        // The match is exact, so a filter with an added condition or different spacing ends as a
        // violation below.
        if (filter != selector(le, paired)) continue;
        std::vector<win::ComPtr<abi::IDeviceInformation>> found;
        for (const DeviceScript& device : le ? scenario_->le : scenario_->classic) {
          // Devices keep the scenario's order. If none has the wanted pairing state, the result is
          // an empty collection, not an error.
          if (device.paired != paired) continue;
          found.push_back(
              make<DeviceInformation>(DeviceRef{scenario_, &device}).as<abi::IDeviceInformation>());
        }
        const std::string what = std::string("FindAllAsync ") + (le ? "le" : "classic") +
                                 (paired ? " paired" : " unpaired");
        // The step depends on the kind of device alone, so paired and unpaired enumerations of one
        // kind share the same scripted outcome.
        return Operation<Collection>::start(
            what, le ? scenario_->find_all_le : scenario_->find_all_classic,
            make<VectorView<abi::IDeviceInformation>>("DeviceInformationCollection",
                                                      std::move(found))
                .as<Collection>(),
            operation);
      }
    }
    // Unlike an unknown id in open_device, which ends empty, an unknown selector starts an
    // operation with the failing outcome.
    Records::get().violation("FindAllAsync was given a selector it never handed out: " +
                             ascii(filter));
    return Operation<Collection>::start("FindAllAsync", Step{Outcome::fails}, {}, operation);
  }

 private:
  const std::shared_ptr<const Scenario> scenario_;
};

// Its answer is a constant and needs no scenario, yet DllGetActivationFactory makes this object
// only while one is in force.
class GattServiceUuidsStatics final
    : public Object<IActivationFactory, abi::IGattServiceUuidsStatics> {
 public:
  GattServiceUuidsStatics() : Object("GattServiceUuids statics") {}
  HRESULT STDMETHODCALLTYPE ActivateInstance(IInspectable**) override {
    return unexpected("ActivateInstance");
  }
  HRESULT STDMETHODCALLTYPE get_Battery(GUID* uuid) override {
    if (!alive("get_Battery")) return E_UNEXPECTED;
    if (uuid == nullptr) return E_POINTER;
    *uuid = kBatteryServiceUuid;
    return S_OK;
  }
};

class GattCharacteristicUuidsStatics final
    : public Object<IActivationFactory, abi::IGattCharacteristicUuidsStatics> {
 public:
  GattCharacteristicUuidsStatics() : Object("GattCharacteristicUuids statics") {}
  HRESULT STDMETHODCALLTYPE ActivateInstance(IInspectable**) override {
    return unexpected("ActivateInstance");
  }
  HRESULT STDMETHODCALLTYPE get_BatteryLevel(GUID* uuid) override {
    if (!alive("get_BatteryLevel")) return E_UNEXPECTED;
    if (uuid == nullptr) return E_POINTER;
    *uuid = kBatteryLevelUuid;
    return S_OK;
  }
};

class DataReaderStatics final : public Object<IActivationFactory, abi::IDataReaderStatics> {
 public:
  DataReaderStatics() : Object("DataReader statics") {}
  HRESULT STDMETHODCALLTYPE ActivateInstance(IInspectable**) override {
    return unexpected("ActivateInstance");
  }
  // Only the factory's own state is checked here; both pointers go on to data_reader_from_buffer
  // as they came.
  HRESULT STDMETHODCALLTYPE FromBuffer(abi::IBuffer* buffer, abi::IDataReader** reader) override {
    if (!alive("FromBuffer")) return E_UNEXPECTED;
    return data_reader_from_buffer(buffer, reader);
  }
};

// Registered over Wine's own enumeration class, the server passes that class on while no
// scenario is in force, so that a prefix left registered behaves as before.
HRESULT system_factory(HSTRING class_id, IActivationFactory** factory) {
  if (!is(view(class_id), kDeviceInformationClass)) return CLASS_E_CLASSNOTAVAILABLE;
  // The library is not freed, because the factory returned below runs code inside it.
  const HMODULE module = LoadLibraryW(L"windows.devices.enumeration.dll");
  const auto get = module == nullptr
                       ? nullptr
                       : reinterpret_cast<PFNGETACTIVATIONFACTORY>(reinterpret_cast<void*>(
                             GetProcAddress(module, "DllGetActivationFactory")));
  // A missing library and a missing export both look to the caller like a class that is not
  // registered.
  return get == nullptr ? CLASS_E_CLASSNOTAVAILABLE : get(class_id, factory);
}

}  // namespace

}  // namespace quorrel::scripted

// The order of the tests matters: notification classes come first while toasts are served, then
// the watcher, and only then the classes that need a scenario. The name is logged before any test,
// so refused requests appear in the call log too.
extern "C" __declspec(dllexport) HRESULT WINAPI
    DllGetActivationFactory(HSTRING class_id, IActivationFactory** factory) {
  using namespace quorrel::scripted;
  if (factory == nullptr) return E_POINTER;
  *factory = nullptr;
  const std::u16string_view name = view(class_id);
  Records::get().call("DllGetActivationFactory " + ascii(name));
  if (toasts_served()) {
    const HRESULT notification = notification_factory(name, factory);
    // Only "class not available" means the name is not a notification class. Any other result, a
    // failure included, is final and goes to the caller.
    if (notification != CLASS_E_CLASSNOTAVAILABLE) return notification;
  }
  // Wine has no watcher to fall back on: it is served with or without a scenario.
  if (is(name, kAdvertisementWatcherClass)) return advertisement_watcher_factory(factory);
  // Fetched once, so the test for null and the factory made below use the same scenario even if
  // another is loaded meanwhile.
  const auto scenario = current_scenario();
  if (!scenario) return system_factory(class_id, factory);
  // Each request gets a new statics object, so none is shared between callers or carried over from
  // an earlier scenario.
  if (is(name, kLeDeviceClass)) return hand_out(make<LeDeviceStatics>(scenario), factory);
  if (is(name, kClassicDeviceClass)) return hand_out(make<ClassicDeviceStatics>(scenario), factory);
  if (is(name, kDeviceInformationClass)) {
    return hand_out(make<DeviceInformationStatics>(scenario), factory);
  }
  if (is(name, kGattServiceUuidsClass)) return hand_out(make<GattServiceUuidsStatics>(), factory);
  if (is(name, kGattCharacteristicUuidsClass)) {
    return hand_out(make<GattCharacteristicUuidsStatics>(), factory);
  }
  if (is(name, kDataReaderClass)) return hand_out(make<DataReaderStatics>(), factory);
  // With a scenario in force, an unlisted class is refused and not passed to system_factory, which
  // is consulted only without one.
  return CLASS_E_CLASSNOTAVAILABLE;
}
