/*
 * Answers the program's toast calls without showing anything: shown and removed toasts become
 * lines in Records, and a test can play a click on the last one shown. notification_factory makes
 * the entry objects. From there the text goes from an XmlDocument into a Toast, which
 * Notifier::Show logs and keeps in g_last_toast, and activate_last_toast calls that toast's
 * handlers. The setting, the mode and the last toast are globals under g_mutex, and
 * set_toast_state starts a new round by setting the first two and forgetting the third.
 */
#include "notifications.h"

#include <winstring.h>

#include <mutex>
#include <string>
#include <vector>

#include "control.h"
#include "object.h"
#include "win/notifications/toast_abi.h"

namespace quorrel::scripted {

namespace abi = win::abi;

namespace {

// Guards the three values below and g_last_toast. It is not recursive, so it must be free when the
// program's handlers are called, as they may come back into this code.
std::mutex g_mutex;
// Turned on by the first set_toast_state; nothing here turns it off again.
bool g_served = false;
int g_setting = 0;
int g_mode = -1;  // below 0: the system has no notification mode

// Copies nothing: the view points into the HSTRING and must not outlive it. The cast relies on
// wchar_t having 16 bits, as it does on Windows. An empty HSTRING is a null handle, for which the
// length comes back as 0.
std::u16string_view view(HSTRING text) {
  UINT32 length = 0;
  const wchar_t* buffer = WindowsGetStringRawBuffer(text, &length);
  return {reinterpret_cast<const char16_t*>(buffer), length};
}

// The log is ASCII apart from what the program wrote; UTF-8 keeps that readable.
std::string utf8(std::u16string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    // The test of i + 1 keeps a high surrogate at the very end from reading past the text. Such a
    // unit is then encoded by itself, as three bytes.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size()) {
      // D83D DD0B gives 0x10000 + 0xF400 + 0x10B = 0x1F50B, written below as F0 9F 94 8B. The ++i
      // also makes the loop skip the second unit.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      // Four bits, then six and six: 0x20AC becomes E2 82 AC.
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

class XmlDocument final : public Object<abi::IXmlDocument, abi::IXmlDocumentIO> {
 public:
  XmlDocument() : Object("XmlDocument") {}
  // Nothing is parsed: malformed XML gets S_OK too and shows up as written in the log. A second
  // load replaces the first.
  HRESULT STDMETHODCALLTYPE LoadXml(HSTRING xml) override {
    if (!alive("LoadXml", false)) return E_UNEXPECTED;
    xml_ = utf8(view(xml));
    return S_OK;
  }
  const std::string& xml() const { return xml_; }

 private:
  std::string xml_;
};

class XmlDocumentFactory final : public Object<IActivationFactory> {
 public:
  XmlDocumentFactory() : Object("XmlDocument factory") {}
  HRESULT STDMETHODCALLTYPE ActivateInstance(IInspectable** instance) override {
    if (!alive("ActivateInstance", false)) return E_UNEXPECTED;
    // The cast lets the IInspectable slot receive an IXmlDocumentIO pointer, which is itself an
    // IInspectable. The program can query that pointer for IXmlDocument.
    return hand_out(make<XmlDocument>().as<abi::IXmlDocumentIO>(),
                    reinterpret_cast<abi::IXmlDocumentIO**>(instance));
  }
};

class ActivatedArgs final : public Object<abi::IToastActivatedEventArgs> {
 public:
  explicit ActivatedArgs(std::u16string arguments)
      : Object("ToastActivatedEventArgs"), arguments_(std::move(arguments)) {}
  HRESULT STDMETHODCALLTYPE get_Arguments(HSTRING* arguments) override {
    if (!alive("get_Arguments", false)) return E_UNEXPECTED;
    if (arguments == nullptr) return E_POINTER;
    *arguments = Records::get().hand_out(arguments_);
    return S_OK;
  }

 private:
  std::u16string arguments_;
};

class Toast final : public Object<abi::IToastNotification, abi::IToastNotification2> {
 public:
  explicit Toast(std::string xml) : Object("ToastNotification"), xml_(std::move(xml)) {}

  HRESULT STDMETHODCALLTYPE get_Content(abi::IXmlDocument**) override {
    return unexpected("get_Content");
  }
  HRESULT STDMETHODCALLTYPE put_ExpirationTime(IInspectable*) override {
    return unexpected("put_ExpirationTime");
  }
  HRESULT STDMETHODCALLTYPE get_ExpirationTime(IInspectable**) override {
    return unexpected("get_ExpirationTime");
  }
  HRESULT STDMETHODCALLTYPE add_Dismissed(IUnknown*, INT64*) override {
    return unexpected("add_Dismissed");
  }
  HRESULT STDMETHODCALLTYPE remove_Dismissed(INT64) override {
    return unexpected("remove_Dismissed");
  }
  // Tokens count from 1 in the order of adding. The same handler added twice is kept twice and
  // called twice.
  HRESULT STDMETHODCALLTYPE add_Activated(abi::IToastActivatedHandler* handler,
                                          INT64* token) override {
    if (!alive("add_Activated", false)) return E_UNEXPECTED;
    if (handler == nullptr || token == nullptr) return E_POINTER;
    // handlers_ holds raw pointers, so the reference is taken by hand here and given back in
    // drop_references.
    handler->AddRef();
    handlers_.push_back(handler);
    *token = static_cast<INT64>(handlers_.size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Tag(HSTRING tag) override {
    if (!alive("put_Tag", false)) return E_UNEXPECTED;
    tag_ = utf8(view(tag));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Tag(HSTRING*) override { return unexpected("get_Tag"); }
  HRESULT STDMETHODCALLTYPE put_Group(HSTRING group) override {
    if (!alive("put_Group", false)) return E_UNEXPECTED;
    group_ = utf8(view(group));
    return S_OK;
  }

  // Tag and group are read when this is called, so what Show logs is their value at that moment.
  // Unset ones leave "tag= group=" with nothing after the signs.
  std::string described() const { return "tag=" + tag_ + " group=" + group_ + " " + xml_; }
  // Runs the handlers on the calling thread, in the order they were added, and ignores what they
  // return. Each gets its own arguments object, released after its Invoke, so a handler that wants
  // to keep it must add a reference. A handler must not add another one to this toast, since that
  // would change the vector being walked.
  void activate(std::u16string_view arguments) {
    for (abi::IToastActivatedHandler* handler : handlers_) {
      const auto args = make<ActivatedArgs>(std::u16string(arguments));
      handler->Invoke(this, static_cast<abi::IToastActivatedEventArgs*>(args.get()));
    }
  }

 protected:
  void drop_references() override {
    for (abi::IToastActivatedHandler* handler : handlers_) handler->Release();
    handlers_.clear();
  }

 private:
  std::string xml_;
  std::string tag_;
  std::string group_;
  std::vector<abi::IToastActivatedHandler*> handlers_;
};

// Holds a reference of its own, so the toast can still be activated after the program has let go
// of it.
win::ComPtr<abi::IToastNotification> g_last_toast;

class ToastFactory final : public Object<IActivationFactory, abi::IToastNotificationFactory> {
 public:
  ToastFactory() : Object("ToastNotification factory") {}
  HRESULT STDMETHODCALLTYPE ActivateInstance(IInspectable**) override {
    return unexpected("ActivateInstance");
  }
  HRESULT STDMETHODCALLTYPE CreateToastNotification(abi::IXmlDocument* content,
                                                    abi::IToastNotification** toast) override {
    if (!alive("CreateToastNotification", false)) return E_UNEXPECTED;
    if (toast == nullptr) return E_POINTER;
    // A null document and one of a foreign class both come out null here, and both count as a
    // violation.
    const auto* document = dynamic_cast<XmlDocument*>(content);
    if (document == nullptr) {
      Records::get().violation("CreateToastNotification was given no scripted XmlDocument");
      return E_INVALIDARG;
    }
    // The toast gets a copy of the text, so loading other XML into the document later does not
    // change it.
    return hand_out(make<Toast>(document->xml()).as<abi::IToastNotification>(), toast);
  }
};

class Notifier final : public Object<abi::IToastNotifier> {
 public:
  explicit Notifier(std::string app_id) : Object("ToastNotifier"), app_id_(std::move(app_id)) {}
  // A null or foreign toast is turned away before anything is logged, and the last toast stays as
  // it was. Otherwise the line reads "Show app=A tag=T group=G" followed by the XML.
  HRESULT STDMETHODCALLTYPE Show(abi::IToastNotification* toast) override {
    if (!alive("Show", false)) return E_UNEXPECTED;
    auto* scripted = dynamic_cast<Toast*>(toast);
    if (scripted == nullptr) return E_INVALIDARG;
    Records::get().call("Show app=" + app_id_ + " " + scripted->described());
    const std::lock_guard lock(g_mutex);
    // The assignment through put() stores the bare pointer without counting it, so the reference
    // g_last_toast owns is added here.
    toast->AddRef();
    *g_last_toast.put() = toast;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Hide(abi::IToastNotification*) override { return unexpected("Hide"); }
  HRESULT STDMETHODCALLTYPE get_Setting(INT32* setting) override {
    if (!alive("get_Setting", false)) return E_UNEXPECTED;
    if (setting == nullptr) return E_POINTER;
    // Read afresh on each call, so set_toast_state also reaches notifiers made earlier.
    // ManagerForUser differs: it keeps the mode it was made with.
    const std::lock_guard lock(g_mutex);
    *setting = g_setting;
    return S_OK;
  }

 private:
  std::string app_id_;
};

class History final : public Object<abi::IToastNotificationHistory> {
 public:
  History() : Object("ToastNotificationHistory") {}
  HRESULT STDMETHODCALLTYPE RemoveGroup(HSTRING) override { return unexpected("RemoveGroup"); }
  HRESULT STDMETHODCALLTYPE RemoveGroupWithId(HSTRING, HSTRING) override {
    return unexpected("RemoveGroupWithId");
  }
  // Only logs the request, whether or not such a toast was shown. g_last_toast is left alone, so a
  // removed toast can still be activated.
  HRESULT STDMETHODCALLTYPE RemoveGroupedTagWithId(HSTRING tag, HSTRING group,
                                                   HSTRING app_id) override {
    if (!alive("RemoveGroupedTagWithId", false)) return E_UNEXPECTED;
    Records::get().call("Remove app=" + utf8(view(app_id)) + " tag=" + utf8(view(tag)) +
                        " group=" + utf8(view(group)));
    return S_OK;
  }
};

class ManagerForUser final : public Object<abi::IToastNotificationManagerForUser3> {
 public:
  explicit ManagerForUser(int mode) : Object("ToastNotificationManagerForUser"), mode_(mode) {}
  HRESULT STDMETHODCALLTYPE get_NotificationMode(INT32* mode) override {
    if (!alive("get_NotificationMode", false)) return E_UNEXPECTED;
    if (mode == nullptr) return E_POINTER;
    *mode = mode_;
    return S_OK;
  }

 private:
  int mode_;
};

class ManagerStatics final
    : public Object<IActivationFactory, abi::IToastNotificationManagerStatics,
                    abi::IToastNotificationManagerStatics2, abi::IToastNotificationManagerStatics5> {
 public:
  ManagerStatics() : Object("ToastNotificationManager statics") {}
  // The mode is checked on each query, so a change through set_toast_state counts for existing
  // objects too. The lock is held across Object::QueryInterface, which therefore must not reach
  // anything that takes g_mutex.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    // A system without the notification mode has no fifth statics interface.
    const std::lock_guard lock(g_mutex);
    if (iid == win::iid_of<abi::IToastNotificationManagerStatics5> && g_mode < 0) {
      if (object != nullptr) *object = nullptr;
      return E_NOINTERFACE;
    }
    return Object::QueryInterface(iid, object);
  }
  HRESULT STDMETHODCALLTYPE ActivateInstance(IInspectable**) override {
    return unexpected("ActivateInstance");
  }
  HRESULT STDMETHODCALLTYPE CreateToastNotifier(abi::IToastNotifier**) override {
    // An unpackaged program has no identity of its own to default to.
    return unexpected("CreateToastNotifier");
  }
  HRESULT STDMETHODCALLTYPE CreateToastNotifierWithId(HSTRING app_id,
                                                      abi::IToastNotifier** notifier) override {
    if (!alive("CreateToastNotifierWithId", false)) return E_UNEXPECTED;
    // The id is converted to a string of its own, so the notifier does not depend on the caller's
    // HSTRING.
    return hand_out(make<Notifier>(utf8(view(app_id))), notifier);
  }
  HRESULT STDMETHODCALLTYPE get_History(abi::IToastNotificationHistory** history) override {
    if (!alive("get_History", false)) return E_UNEXPECTED;
    return hand_out(make<History>(), history);
  }
  HRESULT STDMETHODCALLTYPE GetDefault(IInspectable** manager) override {
    if (!alive("GetDefault", false)) return E_UNEXPECTED;
    if (manager == nullptr) return E_POINTER;
    int mode = 0;
    {
      // Held just long enough to copy the mode, so the object below is made with the mutex free.
      const std::lock_guard lock(g_mutex);
      mode = g_mode;
    }
    // This pointer gives up its reference on return, so the caller's one is added separately
    // below.
    const auto user = make<ManagerForUser>(mode);
    *manager = static_cast<abi::IToastNotificationManagerForUser3*>(user.get());
    (*manager)->AddRef();
    return S_OK;
  }
};

// Compares the whole name, with case, up to the terminator of class_name.
bool is(std::u16string_view name, const wchar_t* class_name) {
  return name == std::u16string_view(reinterpret_cast<const char16_t*>(class_name));
}

}  // namespace

void set_toast_state(int setting, int notification_mode) {
  const std::lock_guard lock(g_mutex);
  g_served = true;
  g_setting = setting;
  g_mode = notification_mode;
  // A toast from before this call can no longer be activated: activate_last_toast gives false
  // until the next Show.
  g_last_toast.reset();
}

bool toasts_served() {
  const std::lock_guard lock(g_mutex);
  return g_served;
}

// Makes a new factory on each call and does not look at g_served; that is for the caller to ask
// through toasts_served. An unknown name leaves *factory untouched.
HRESULT notification_factory(std::u16string_view name, IActivationFactory** factory) {
  if (is(name, kXmlDocumentClass)) return hand_out(make<XmlDocumentFactory>(), factory);
  if (is(name, kToastNotificationClass)) {
    return hand_out(make<ToastFactory>(), factory);
  }
  if (is(name, kToastNotificationManagerClass)) {
    return hand_out(make<ManagerStatics>(), factory);
  }
  return CLASS_E_CLASSNOTAVAILABLE;
}

bool activate_last_toast(std::u16string_view arguments) {
  win::ComPtr<abi::IToastNotification> toast;
  {
    // Takes a reference of its own under the lock and then lets go of the lock. A handler may call
    // Show, which locks g_mutex and may replace g_last_toast; without this the call would
    // deadlock, or the toast could go away while its handlers run.
    const std::lock_guard lock(g_mutex);
    if (!g_last_toast) return false;
    toast = g_last_toast.as<abi::IToastNotification>();
  }
  auto* scripted = dynamic_cast<Toast*>(toast.get());
  if (scripted == nullptr) return false;
  // The toast stays the last one, so it can be activated again. The answer is true even if it has
  // no handlers.
  scripted->activate(arguments);
  return true;
}

}  // namespace quorrel::scripted
