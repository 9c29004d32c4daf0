/*
 * Lets the toast code call the notification classes through plain C++ virtual calls. A call is
 * resolved by its position in the interface, so an inserted, dropped or reordered method would
 * make the later ones reach the wrong function. The path through the types runs from the manager's
 * statics to a notifier, and from an XML document through the toast factory to a toast, which the
 * notifier shows. An object is asked for one of these interfaces by its kIid.
 */
#pragma once
// Our declarations of the Windows Runtime notification interfaces Quorrel calls, written from
// the published Windows metadata: IInspectable's six slots first, then each method in slot
// order, up to the last one called.

#include <hstring.h>
#include <inspectable.h>

#include "win/system/com_ptr.h"

namespace quorrel::win::abi {

// NotificationSetting.
inline constexpr INT32 kNotificationEnabled = 0;

// Windows.Data.Xml.Dom.XmlDocument's default interface; only passed on, never called.
struct IXmlDocument : IInspectable {
  static constexpr GUID kIid = {
      0xf7f3a506, 0x1e87, 0x42d6, {0xbc, 0xfb, 0xb8, 0xc8, 0x09, 0xfa, 0x54, 0x94}};
};

// A second interface of the XML document object: the toast code loads the text through this one
// and hands the same object to the factory as IXmlDocument.
struct IXmlDocumentIO : IInspectable {
  static constexpr GUID kIid = {
      0x6cd0e74e, 0xee65, 0x4489, {0x9e, 0xbf, 0xca, 0x43, 0xe8, 0x7b, 0xa6, 0x37}};
  virtual HRESULT STDMETHODCALLTYPE LoadXml(HSTRING xml) = 0;
};

// Declared ahead because the handler's Invoke takes a toast, while the toast's add_Activated takes
// the handler.
struct IToastNotification;

// Invoke receives its arguments as a bare IInspectable, so the handler queries for this interface
// before it can read the launch string.
struct IToastActivatedEventArgs : IInspectable {
  static constexpr GUID kIid = {
      0xe3bf92f3, 0xc197, 0x436f, {0x82, 0x65, 0x06, 0x25, 0x82, 0x4f, 0x8d, 0xac}};
  virtual HRESULT STDMETHODCALLTYPE get_Arguments(HSTRING* arguments) = 0;
};

// TypedEventHandler<ToastNotification, Object>, the Activated event's delegate: IUnknown's
// three slots, then Invoke.
struct IToastActivatedHandler : IUnknown {
  static constexpr GUID kIid = {
      0xab54de2d, 0x97d9, 0x5528, {0xb6, 0xad, 0x10, 0x5a, 0xfe, 0x15, 0x65, 0x30}};
  virtual HRESULT STDMETHODCALLTYPE Invoke(IToastNotification* sender, IInspectable* args) = 0;
};

// Windows.UI.Notifications.ToastNotification's default interface.
struct IToastNotification : IInspectable {
  static constexpr GUID kIid = {
      0x997e2675, 0x059e, 0x4e60, {0x8b, 0x06, 0x17, 0x60, 0x91, 0x7c, 0x8b, 0x80}};
  // IInspectable fills slots 0 to 5, so these first five methods take 6 to 10 and put
  // add_Activated, the one show calls, at 11. Removing one of the five would shift it.
  virtual HRESULT STDMETHODCALLTYPE get_Content(IXmlDocument** content) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ExpirationTime(IInspectable* time) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ExpirationTime(IInspectable** time) = 0;
  virtual HRESULT STDMETHODCALLTYPE add_Dismissed(IUnknown* handler, INT64* token) = 0;
  virtual HRESULT STDMETHODCALLTYPE remove_Dismissed(INT64 token) = 0;
  virtual HRESULT STDMETHODCALLTYPE add_Activated(IToastActivatedHandler* handler,
                                                  INT64* token) = 0;
};

struct IToastNotification2 : IInspectable {
  static constexpr GUID kIid = {
      0x9dfb9fd1, 0x143a, 0x490e, {0x90, 0xbf, 0xb9, 0xfb, 0xa7, 0x13, 0x2d, 0xe7}};
  virtual HRESULT STDMETHODCALLTYPE put_Tag(HSTRING tag) = 0;
  // Keeps slot 7, so that put_Group is found at 8.
  virtual HRESULT STDMETHODCALLTYPE get_Tag(HSTRING* tag) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Group(HSTRING group) = 0;
};

// The ToastNotification class's activation factory.
struct IToastNotificationFactory : IInspectable {
  static constexpr GUID kIid = {
      0x04124b20, 0x82c6, 0x4229, {0xb1, 0x09, 0xfd, 0x9e, 0xd4, 0x66, 0x2b, 0x53}};
  virtual HRESULT STDMETHODCALLTYPE CreateToastNotification(IXmlDocument* content,
                                                            IToastNotification** toast) = 0;
};

struct IToastNotifier : IInspectable {
  static constexpr GUID kIid = {
      0x75927b93, 0x03f3, 0x41ec, {0x91, 0xd3, 0x6e, 0x5b, 0xac, 0x1b, 0x38, 0xe7}};
  virtual HRESULT STDMETHODCALLTYPE Show(IToastNotification* toast) = 0;
  // Holds slot 7 between Show at 6 and get_Setting at 8.
  virtual HRESULT STDMETHODCALLTYPE Hide(IToastNotification* toast) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Setting(INT32* setting) = 0;
};

struct IToastNotificationHistory : IInspectable {
  static constexpr GUID kIid = {
      0x5caddc63, 0x01d3, 0x4c97, {0x98, 0x6f, 0x05, 0x33, 0x48, 0x3f, 0xee, 0x14}};
  // The two shorter forms hold slots 6 and 7; ToastNotifier::remove calls the third, which names
  // tag, group and application together.
  virtual HRESULT STDMETHODCALLTYPE RemoveGroup(HSTRING group) = 0;
  virtual HRESULT STDMETHODCALLTYPE RemoveGroupWithId(HSTRING group, HSTRING app_id) = 0;
  virtual HRESULT STDMETHODCALLTYPE RemoveGroupedTagWithId(HSTRING tag, HSTRING group,
                                                           HSTRING app_id) = 0;
};

// The ToastNotificationManager class's statics.
struct IToastNotificationManagerStatics : IInspectable {
  static constexpr GUID kIid = {
      0x50ac103f, 0xd235, 0x4598, {0xbb, 0xef, 0x98, 0xfe, 0x4d, 0x1a, 0x3a, 0xd4}};
  virtual HRESULT STDMETHODCALLTYPE CreateToastNotifier(IToastNotifier** notifier) = 0;
  // Takes the application identity explicitly; ToastNotifier uses this form with the id from its
  // constructor.
  virtual HRESULT STDMETHODCALLTYPE CreateToastNotifierWithId(HSTRING app_id,
                                                              IToastNotifier** notifier) = 0;
};

// Queried from the first statics interface, so a system lacking it loses only the removal of
// toasts, not the toasts themselves.
struct IToastNotificationManagerStatics2 : IInspectable {
  static constexpr GUID kIid = {
      0x7ab93c52, 0x0e48, 0x4750, {0xba, 0x9d, 0x1a, 0x41, 0x13, 0x98, 0x18, 0x47}};
  virtual HRESULT STDMETHODCALLTYPE get_History(IToastNotificationHistory** history) = 0;
};

// Windows 11's notification mode (10.0.23504 and later): ToastNotificationMode.
struct IToastNotificationManagerForUser3 : IInspectable {
  static constexpr GUID kIid = {
      0x3efcb176, 0x6cc1, 0x56dc, {0x97, 0x3b, 0x25, 0x1f, 0x7a, 0xac, 0xb1, 0xc5}};
  virtual HRESULT STDMETHODCALLTYPE get_NotificationMode(INT32* mode) = 0;
};

struct IToastNotificationManagerStatics5 : IInspectable {
  static constexpr GUID kIid = {
      0xd6f5f569, 0xd40d, 0x407c, {0x89, 0x89, 0x88, 0xca, 0xb4, 0x2c, 0xfd, 0x14}};
  // The ToastNotificationManagerForUser of the current user.
  virtual HRESULT STDMETHODCALLTYPE GetDefault(IInspectable** manager) = 0;
};

}  // namespace quorrel::win::abi
