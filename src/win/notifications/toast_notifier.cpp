/*
 * Shows toasts, takes them back and reports clicks on them. claim_app_identity settles the
 * identity of the process and returns it; a ToastNotifier uses the id it was constructed with both
 * to create its notifier and to remove toasts. show and remove go through ready, which sets up
 * COM, fetches the system objects and keeps them. show turns the XML into a document and the
 * document into a toast, then attaches handler and tag before showing it. A click comes back
 * through ActivatedHandler, which outlives the show call by reference counting.
 */
#include "win/notifications/toast_notifier.h"

#include <objbase.h>
#include <roapi.h>
#include <shobjidl.h>
#include <windows.h>

#include <atomic>
#include <new>
#include <optional>

#include "win/runtime/winrt_activation.h"
#include "win/runtime/winrt_foundation_abi.h"
#include "win/runtime/winrt_string.h"
#include "win/system/wide.h"
#include "win/update/installation.h"

namespace quorrel::win {
namespace {

std::optional<HString> hstring(std::string_view utf8) {
  const std::wstring wide = to_wide(utf8);
  return HString::create(as_utf16(wide));
}

std::optional<HString> hstring(std::wstring_view wide) { return HString::create(as_utf16(wide)); }

// Doubles the buffer until the path fits: a truncated result is reported as a length equal to the
// buffer size, so 260 characters become 520, then 1040. Empty when the system call fails.
std::wstring executable_path() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

bool set_text(HKEY key, const wchar_t* name, const std::wstring& value) {
  // The size is in bytes and counts the terminating null: the 7 characters of "Quorrel" make (7 +
  // 1) * 2 = 16.
  return RegSetKeyValueW(key, nullptr, name, REG_SZ, value.c_str(),
                         static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) ==
         ERROR_SUCCESS;
}

// The Activated event's handler: hands the device named in the toast's launch arguments on.
// Quorrel stays in the tray while it has alerts out, so a click on a toast, on screen or in the
// notification centre, reaches this handler in the running program.
class ActivatedHandler final : public abi::IToastActivatedHandler {
 public:
  explicit ActivatedHandler(ToastNotifier::Activated callback) : callback_(std::move(callback)) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    // Claiming to be agile lets the system call the handler directly from any thread, so Invoke
    // must not depend on the thread that registered it.
    if (IsEqualGUID(iid, abi::IToastActivatedHandler::kIid) || IsEqualGUID(iid, abi::kIidUnknown) ||
        IsEqualGUID(iid, abi::kIidAgileObject)) {
      *object = static_cast<abi::IToastActivatedHandler*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    // Kept in a local because references_ is gone once the object deletes itself.
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }
  // Anything unusable, from missing arguments to a string that names no device, is dropped with
  // S_OK, so the event source sees no error.
  HRESULT STDMETHODCALLTYPE Invoke(abi::IToastNotification*, IInspectable* args) override {
    if (args == nullptr || !callback_) return S_OK;
    ComPtr<abi::IToastActivatedEventArgs> activated;
    if (FAILED(args->QueryInterface(abi::IToastActivatedEventArgs::kIid, activated.put_void()))) {
      return S_OK;
    }
    HString arguments;
    if (FAILED(activated->get_Arguments(arguments.put()))) return S_OK;
    const std::wstring wide(reinterpret_cast<const wchar_t*>(arguments.view().data()),
                            arguments.view().size());
    if (auto device = device_of_launch_arguments(from_wide(wide))) callback_(std::move(*device));
    return S_OK;
  }

 private:
  ~ActivatedHandler() = default;

  std::atomic<ULONG> references_{1};
  ToastNotifier::Activated callback_;
};

}  // namespace

std::wstring claim_app_identity() {
  if (const std::optional<Installation> installation = current_installation()) {
    // The update hook has given the process this identity already; the shortcut carries it.
    return to_wide(installation->record.app_user_model_id);
  }
  const std::wstring id(kAppUserModelId);
  const std::wstring subkey = L"Software\\Classes\\AppUserModelId\\" + id;
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, subkey.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                      &key, nullptr) == ERROR_SUCCESS) {
    set_text(key, L"DisplayName", L"Quorrel");
    // The notification centre shows the icon from a file; the program's own carries it.
    if (const std::wstring path = executable_path(); !path.empty()) set_text(key, L"IconUri", path);
    RegCloseKey(key);
  }
  // Runs even when the registry key could not be written; then only the registered name and icon
  // are missing.
  SetCurrentProcessExplicitAppUserModelID(id.c_str());
  return id;
}

bool ToastNotifier::ready() {
  if (notifier_ && factory_) return true;
  if (!com_ready_) {
    // The tray thread is the program's own; an apartment of either kind serves.
    const HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // RPC_E_CHANGED_MODE means the thread already has an apartment of the other kind. The flag
    // survives a failed lookup below, so a retry does not initialize COM a second time.
    com_ready_ = SUCCEEDED(result) || result == RPC_E_CHANGED_MODE;
    if (!com_ready_) return false;
  }
  const auto manager = activation_factory<abi::IToastNotificationManagerStatics>(
      u"Windows.UI.Notifications.ToastNotificationManager");
  factory_ = activation_factory<abi::IToastNotificationFactory>(
      u"Windows.UI.Notifications.ToastNotification");
  if (!manager || !factory_) return false;
  const auto id = hstring(std::wstring_view(app_id_));
  if (!id || FAILED(manager->CreateToastNotifierWithId(id->get(), notifier_.put()))) return false;
  // History is optional: without it remove does nothing, while show still works.
  if (const auto statics2 = manager.as<abi::IToastNotificationManagerStatics2>()) {
    statics2->get_History(history_.put());
  }
  return static_cast<bool>(notifier_);
}

bool ToastNotifier::show(const ToastContent& content) {
  if (!ready()) return false;
  INT32 setting = abi::kNotificationEnabled;
  // A setting that cannot be read counts as a refusal, so the caller learns that nothing was
  // shown.
  if (FAILED(notifier_->get_Setting(&setting)) || setting != abi::kNotificationEnabled) {
    return false;
  }
  ComPtr<IInspectable> document;
  const auto class_name = HString::create(u"Windows.Data.Xml.Dom.XmlDocument");
  if (!class_name || FAILED(RoActivateInstance(class_name->get(), document.put()))) return false;
  const auto io = document.as<abi::IXmlDocumentIO>();
  const auto xml = hstring(content.xml);
  if (!io || !xml || FAILED(io->LoadXml(xml->get()))) return false;
  const auto dom = document.as<abi::IXmlDocument>();
  ComPtr<abi::IToastNotification> toast;
  if (!dom || FAILED(factory_->CreateToastNotification(dom.get(), toast.put())) || !toast) {
    return false;
  }
  if (on_activated_) {
    // Running out of memory here costs only the click handling; the toast is still shown.
    ActivatedHandler* handler = new (std::nothrow) ActivatedHandler(on_activated_);
    if (handler != nullptr) {
      INT64 token = 0;
      toast->add_Activated(handler, &token);  // the toast holds the handler while it lives
      // With the toast's reference the count is 2 and drops to 1 here; if add_Activated failed, it
      // drops from 1 to 0 and the handler is freed.
      handler->Release();
    }
  }
  // Without a tag a toast still shows; it only stacks beside the device's earlier one.
  if (const auto tagged = toast.as<abi::IToastNotification2>()) {
    const auto tag = hstring(content.tag);
    const auto group = hstring(content.group);
    // Set both or neither, as remove looks a toast up by the pair.
    if (tag && group) {
      tagged->put_Tag(tag->get());
      tagged->put_Group(group->get());
    }
  }
  return SUCCEEDED(notifier_->Show(toast.get()));
}

void ToastNotifier::remove(std::string_view tag, std::string_view group) {
  if (!ready() || !history_) return;
  const auto t = hstring(tag);
  const auto g = hstring(group);
  const auto id = hstring(std::wstring_view(app_id_));
  if (t && g && id) history_->RemoveGroupedTagWithId(t->get(), g->get(), id->get());
}

}  // namespace quorrel::win
