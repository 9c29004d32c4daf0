#pragma once
// The UI Automation declarations mingw-w64 10 lacks, written from Microsoft's public
// documentation; beside each group is the title of the page its values were checked against.
// mingw-w64 declares the four core provider interfaces (uiautomationcore.h) and nothing else we
// use; its uiautomationcoreapi.h does not compile as C++. Functions are loaded at run time
// (uia_library.h): Wine and older systems lack some of them.

#include <windows.h>

#include <oleauto.h>
#include <uiautomationcore.h>

#include "win/system/com_ptr.h"

namespace quorrel::win::uia {

// "AutomationInteropProvider.RootObjectId Field": the object id a UI Automation client asks for
// with WM_GETOBJECT.
inline constexpr LONG kRootObjectId = -25;  // UiaRootObjectId
// "AutomationInteropProvider.AppendRuntimeId Field" and "IRawElementProviderFragment::GetRuntimeId
// method (uiautomationcore.h)": the first element of a fragment's runtime id.
inline constexpr int kAppendRuntimeId = 3;

// "Error Codes (UIAutomationCoreApi.h)".
inline constexpr HRESULT kElementNotEnabled = static_cast<HRESULT>(0x80040200L);
inline constexpr HRESULT kElementNotAvailable = static_cast<HRESULT>(0x80040201L);
inline constexpr HRESULT kInvalidOperation = static_cast<HRESULT>(0x80131509L);

// "Control Pattern Identifiers".
inline constexpr PATTERNID kInvokePattern = 10000;
inline constexpr PATTERNID kSelectionPattern = 10001;
inline constexpr PATTERNID kValuePattern = 10002;
inline constexpr PATTERNID kRangeValuePattern = 10003;
inline constexpr PATTERNID kExpandCollapsePattern = 10005;
inline constexpr PATTERNID kSelectionItemPattern = 10010;
inline constexpr PATTERNID kTogglePattern = 10015;

// "Automation Element Property Identifiers".
inline constexpr PROPERTYID kRuntimeIdProperty = 30000;
inline constexpr PROPERTYID kBoundingRectangleProperty = 30001;
inline constexpr PROPERTYID kControlTypeProperty = 30003;
inline constexpr PROPERTYID kNameProperty = 30005;
inline constexpr PROPERTYID kHasKeyboardFocusProperty = 30008;
inline constexpr PROPERTYID kIsKeyboardFocusableProperty = 30009;
inline constexpr PROPERTYID kIsEnabledProperty = 30010;
inline constexpr PROPERTYID kAutomationIdProperty = 30011;
inline constexpr PROPERTYID kClassNameProperty = 30012;
inline constexpr PROPERTYID kHelpTextProperty = 30013;
inline constexpr PROPERTYID kIsControlElementProperty = 30016;
inline constexpr PROPERTYID kIsContentElementProperty = 30017;
inline constexpr PROPERTYID kIsOffscreenProperty = 30022;
inline constexpr PROPERTYID kFrameworkIdProperty = 30024;
inline constexpr PROPERTYID kLiveSettingProperty = 30135;
inline constexpr PROPERTYID kPositionInSetProperty = 30152;
inline constexpr PROPERTYID kSizeOfSetProperty = 30153;
inline constexpr PROPERTYID kHeadingLevelProperty = 30173;
// "Control Pattern Property Identifiers".
inline constexpr PROPERTYID kValueValueProperty = 30045;
inline constexpr PROPERTYID kRangeValueValueProperty = 30047;
inline constexpr PROPERTYID kExpandCollapseStateProperty = 30070;
inline constexpr PROPERTYID kSelectionItemIsSelectedProperty = 30079;
inline constexpr PROPERTYID kToggleStateProperty = 30086;
// "Heading Level Identifiers".
inline constexpr int kHeadingLevel1 = 80051;

// "Control Type Identifiers".
inline constexpr CONTROLTYPEID kButtonControl = 50000;
inline constexpr CONTROLTYPEID kCheckBoxControl = 50002;
inline constexpr CONTROLTYPEID kComboBoxControl = 50003;
inline constexpr CONTROLTYPEID kListItemControl = 50007;
inline constexpr CONTROLTYPEID kListControl = 50008;
inline constexpr CONTROLTYPEID kRadioButtonControl = 50013;
inline constexpr CONTROLTYPEID kSliderControl = 50015;
inline constexpr CONTROLTYPEID kSpinnerControl = 50016;
inline constexpr CONTROLTYPEID kTextControl = 50020;
inline constexpr CONTROLTYPEID kGroupControl = 50026;
inline constexpr CONTROLTYPEID kWindowControl = 50032;

// "Event Identifiers".
inline constexpr EVENTID kStructureChangedEvent = 20002;
inline constexpr EVENTID kFocusChangedEvent = 20005;

// "LiveSetting enumeration (uiautomationcore.h)".
inline constexpr int kLiveAssertive = 2;
// "ToggleState enumeration" (uiautomationcore.h; the .NET "ToggleState Enum" gives the values).
enum ToggleState { ToggleState_Off = 0, ToggleState_On = 1, ToggleState_Indeterminate = 2 };
// "ExpandCollapseState enumeration (uiautomationcore.h)".
enum ExpandCollapseState {
  ExpandCollapseState_Collapsed = 0,
  ExpandCollapseState_Expanded = 1,
  ExpandCollapseState_PartiallyExpanded = 2,
  ExpandCollapseState_LeafNode = 3,
};
// "StructureChangeType enumeration (uiautomationcore.h)".
enum StructureChangeType { StructureChangeType_ChildrenInvalidated = 2 };
// "NotificationKind enumeration (uiautomationcore.h)", "NotificationProcessing enumeration
// (uiautomationcore.h)".
enum NotificationKind { NotificationKind_ItemAdded = 0, NotificationKind_Other = 4 };
enum NotificationProcessing { NotificationProcessing_ImportantAll = 0 };

// The pattern interfaces ("IInvokeProvider interface (uiautomationcore.h)" and its siblings).
// Their reference pages list members alphabetically, so the slot order is taken from the published
// vtables ("Struct IRangeValueProvider_Vtbl" and its siblings in Microsoft's windows crate
// reference) where one was found; beside each interface is where its order was checked. The IIDs
// are those of the same interfaces on the .NET reference pages ("IInvokeProvider Interface"
// and its siblings, System.Windows.Automation.Provider, GuidAttribute).
struct IInvokeProvider : IUnknown {
  // 54fcb24b-e18e-47a2-b4d3-eccbe77599a2
  static constexpr GUID kIid{
      0x54fcb24b, 0xe18e, 0x47a2, {0xb4, 0xd3, 0xec, 0xcb, 0xe7, 0x75, 0x99, 0xa2}};
  virtual HRESULT STDMETHODCALLTYPE Invoke() = 0;
};

// Order: "Struct IToggleProvider_Vtbl".
struct IToggleProvider : IUnknown {
  // 56d00bd0-c4f4-433c-a836-1a52a57e0892
  static constexpr GUID kIid{
      0x56d00bd0, 0xc4f4, 0x433c, {0xa8, 0x36, 0x1a, 0x52, 0xa5, 0x7e, 0x08, 0x92}};
  virtual HRESULT STDMETHODCALLTYPE Toggle() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ToggleState(ToggleState* result) = 0;
};

// Order: "Struct IRangeValueProvider_Vtbl".
struct IRangeValueProvider : IUnknown {
  // 36dc7aef-33e6-4691-afe1-2be7274b3d33
  static constexpr GUID kIid{
      0x36dc7aef, 0x33e6, 0x4691, {0xaf, 0xe1, 0x2b, 0xe7, 0x27, 0x4b, 0x3d, 0x33}};
  virtual HRESULT STDMETHODCALLTYPE SetValue(double value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Value(double* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IsReadOnly(BOOL* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Maximum(double* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Minimum(double* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_LargeChange(double* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_SmallChange(double* result) = 0;
};

// No published vtable found; setter first, then getters, as IRangeValueProvider's published
// vtable begins with the same three.
struct IValueProvider : IUnknown {
  // c7935180-6fb3-4201-b174-7df73adbf64a
  static constexpr GUID kIid{
      0xc7935180, 0x6fb3, 0x4201, {0xb1, 0x74, 0x7d, 0xf7, 0x3a, 0xdb, 0xf6, 0x4a}};
  virtual HRESULT STDMETHODCALLTYPE SetValue(LPCWSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Value(BSTR* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IsReadOnly(BOOL* result) = 0;
};

// No published vtable found ("Struct ISelectionProvider2_Vtbl" shows only that it extends this
// one); the method, then the getters, as in the published pattern vtables above.
struct ISelectionProvider : IUnknown {
  // fb8b03af-3bdf-48d4-bd36-1a65793be168
  static constexpr GUID kIid{
      0xfb8b03af, 0x3bdf, 0x48d4, {0xbd, 0x36, 0x1a, 0x65, 0x79, 0x3b, 0xe1, 0x68}};
  virtual HRESULT STDMETHODCALLTYPE GetSelection(SAFEARRAY** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CanSelectMultiple(BOOL* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IsSelectionRequired(BOOL* result) = 0;
};

// Order: "Struct ISelectionItemProvider_Vtbl".
struct ISelectionItemProvider : IUnknown {
  // 2acad808-b2d4-452d-a407-91ff1ad167b2
  static constexpr GUID kIid{
      0x2acad808, 0xb2d4, 0x452d, {0xa4, 0x07, 0x91, 0xff, 0x1a, 0xd1, 0x67, 0xb2}};
  virtual HRESULT STDMETHODCALLTYPE Select() = 0;
  virtual HRESULT STDMETHODCALLTYPE AddToSelection() = 0;
  virtual HRESULT STDMETHODCALLTYPE RemoveFromSelection() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IsSelected(BOOL* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_SelectionContainer(IRawElementProviderSimple** result) = 0;
};

// No published vtable found; the methods, then the getter, as in the published pattern vtables
// above.
struct IExpandCollapseProvider : IUnknown {
  // d847d3a5-cab0-4a98-8c32-ecb45c59ad24
  static constexpr GUID kIid{
      0xd847d3a5, 0xcab0, 0x4a98, {0x8c, 0x32, 0xec, 0xb4, 0x5c, 0x59, 0xad, 0x24}};
  virtual HRESULT STDMETHODCALLTYPE Expand() = 0;
  virtual HRESULT STDMETHODCALLTYPE Collapse() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ExpandCollapseState(ExpandCollapseState* result) = 0;
};

// The provider functions of uiautomationcore.dll: "UiaReturnRawElementProvider function",
// "UiaHostProviderFromHwnd function", "UiaRaiseAutomationEvent function",
// "UiaRaiseAutomationPropertyChangedEvent function", "UiaRaiseStructureChangedEvent function",
// "UiaRaiseNotificationEvent function", "UiaDisconnectAllProviders function",
// "UiaClientsAreListening function" (all uiautomationcoreapi.h).
using ReturnRawElementProviderFn = LRESULT(WINAPI*)(HWND, WPARAM, LPARAM,
                                                    IRawElementProviderSimple*);
using HostProviderFromHwndFn = HRESULT(WINAPI*)(HWND, IRawElementProviderSimple**);
using RaiseAutomationEventFn = HRESULT(WINAPI*)(IRawElementProviderSimple*, EVENTID);
using RaisePropertyChangedEventFn = HRESULT(WINAPI*)(IRawElementProviderSimple*, PROPERTYID,
                                                     VARIANT, VARIANT);
using RaiseStructureChangedEventFn = HRESULT(WINAPI*)(IRawElementProviderSimple*,
                                                      StructureChangeType, int*, int);
// Windows 10 1709 and later; not exported by Wine 8.
using RaiseNotificationEventFn = HRESULT(WINAPI*)(IRawElementProviderSimple*, NotificationKind,
                                                  NotificationProcessing, BSTR, BSTR);
using DisconnectAllProvidersFn = HRESULT(WINAPI*)();
using ClientsAreListeningFn = BOOL(WINAPI*)();

// The client side, which the program itself never calls; its tests read the window through it
// as a screen reader would: "UiaCondition structure", "ConditionType enumeration",
// "TreeScope enumeration", "AutomationElementMode enumeration", "UiaCacheRequest structure",
// "UiaNodeFromHandle function", "UiaNavigate function", "UiaGetPropertyValue function",
// "UiaGetRuntimeId function", "UiaHUiaNodeFromVariant function", "UiaNodeRelease function"
// (all uiautomationcoreapi.h).
DECLARE_HANDLE(HUIANODE);
enum ConditionType { ConditionType_True = 0 };
struct UiaCondition {
  ConditionType condition_type;
};
enum TreeScope { TreeScope_Element = 1 };
enum AutomationElementMode { AutomationElementMode_Full = 1 };
struct UiaCacheRequest {
  UiaCondition* view_condition;
  TreeScope scope;
  PROPERTYID* properties;
  int property_count;
  PATTERNID* patterns;
  int pattern_count;
  AutomationElementMode element_mode;
};
using NodeFromHandleFn = HRESULT(WINAPI*)(HWND, HUIANODE*);
using NavigateFn = HRESULT(WINAPI*)(HUIANODE, NavigateDirection, UiaCondition*, UiaCacheRequest*,
                                    SAFEARRAY**, BSTR*);
using GetPropertyValueFn = HRESULT(WINAPI*)(HUIANODE, PROPERTYID, VARIANT*);
using GetRuntimeIdFn = HRESULT(WINAPI*)(HUIANODE, SAFEARRAY**);
using HUiaNodeFromVariantFn = HRESULT(WINAPI*)(VARIANT*, HUIANODE*);
using NodeReleaseFn = BOOL(WINAPI*)(HUIANODE);

}  // namespace quorrel::win::uia

// The core interfaces mingw-w64 declares carry no kIid; ComPtr::as finds theirs here, without
// needing the header's GUID objects at link time. Checked against "IRawElementProviderSimple
// Interface", "IRawElementProviderFragment Interface" and "IRawElementProviderFragmentRoot
// Interface" (System.Windows.Automation.Provider, GuidAttribute).
namespace quorrel::win {
template <>
inline constexpr GUID iid_of<IRawElementProviderSimple>{
    0xd6dd68d1, 0x86fd, 0x4332, {0x86, 0x66, 0x9a, 0xbe, 0xde, 0xa2, 0xd2, 0x4c}};
template <>
inline constexpr GUID iid_of<IRawElementProviderFragment>{
    0xf7063da8, 0x8359, 0x439c, {0x92, 0x97, 0xbb, 0xc5, 0x29, 0x9a, 0x7d, 0x87}};
template <>
inline constexpr GUID iid_of<IRawElementProviderFragmentRoot>{
    0x620ce2a5, 0xab8f, 0x40a9, {0x86, 0xcb, 0xde, 0x3c, 0x75, 0x59, 0x9b, 0x58}};
}  // namespace quorrel::win
