#include "win/accessibility/automation_element.h"

#include <cmath>
#include <utility>

#include "win/accessibility/uia_library.h"
#include "win/wide.h"

namespace quorrel::win::uia {
namespace {

using ui::AccessibleActionKind;
using ui::AccessibleNode;
using ui::AccessibleRole;

VARIANT bstr_variant(std::string_view utf8) {
  VARIANT v;
  VariantInit(&v);
  const std::wstring wide = to_wide(utf8);
  v.bstrVal = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
  if (v.bstrVal != nullptr) v.vt = VT_BSTR;
  return v;
}

VARIANT int_variant(int value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = value;
  return v;
}

VARIANT bool_variant(bool value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BOOL;
  v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
  return v;
}

VARIANT double_variant(double value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_R8;
  v.dblVal = value;
  return v;
}

CONTROLTYPEID control_type(AccessibleRole role) {
  switch (role) {
    case AccessibleRole::window: return kWindowControl;
    case AccessibleRole::button: return kButtonControl;
    case AccessibleRole::banner: return kGroupControl;
    case AccessibleRole::list: return kListControl;
    case AccessibleRole::list_item: return kListItemControl;
    case AccessibleRole::radio_button: return kRadioButtonControl;
    case AccessibleRole::slider: return kSliderControl;
    case AccessibleRole::spinner: return kSpinnerControl;
    case AccessibleRole::check_box: return kCheckBoxControl;
    case AccessibleRole::combo_box: return kComboBoxControl;
    case AccessibleRole::combo_entry: return kListItemControl;
    case AccessibleRole::heading:
    case AccessibleRole::text: return kTextControl;
  }
  return kTextControl;
}

const char* class_name(AccessibleRole role) {
  switch (role) {
    case AccessibleRole::window: return "QuorrelWindow";
    case AccessibleRole::heading: return "QuorrelHeading";
    case AccessibleRole::button: return "QuorrelButton";
    case AccessibleRole::banner: return "QuorrelBanner";
    case AccessibleRole::list: return "QuorrelDeviceList";
    case AccessibleRole::list_item: return "QuorrelDeviceCard";
    case AccessibleRole::radio_button: return "QuorrelRadioButton";
    case AccessibleRole::slider: return "QuorrelSlider";
    case AccessibleRole::spinner: return "QuorrelValueBox";
    case AccessibleRole::check_box: return "QuorrelCheckBox";
    case AccessibleRole::combo_box: return "QuorrelComboBox";
    case AccessibleRole::combo_entry: return "QuorrelComboEntry";
    case AccessibleRole::text: return "QuorrelText";
  }
  return "QuorrelText";
}

bool contains(const ui::AccessibleBounds& b, float x, float y) {
  return b.width > 0 && b.height > 0 && x >= b.left && y >= b.top && x < b.left + b.width &&
         y < b.top + b.height;
}

const AccessibleNode* deepest_at(const AccessibleNode& node, float x, float y) {
  for (auto child = node.children.rbegin(); child != node.children.rend(); ++child) {
    if (contains(child->bounds, x, y)) {
      const AccessibleNode* inner = deepest_at(*child, x, y);
      return inner != nullptr ? inner : &*child;
    }
  }
  return nullptr;
}

ui::AccessibleAction action_of(AccessibleActionKind kind) {
  ui::AccessibleAction action;
  action.kind = kind;
  return action;
}

template <class T>
HRESULT out(T* result, T value) {
  if (result == nullptr) return E_INVALIDARG;
  *result = value;
  return S_OK;
}

}  // namespace

VARIANT property_value(const AccessibleNode& node, PROPERTYID property, bool is_root) {
  VARIANT empty;
  VariantInit(&empty);
  switch (property) {
    case kControlTypeProperty:
      return int_variant(control_type(node.role));
    case kNameProperty:
      // The window's own title serves for the root through its host provider.
      if (node.name.empty()) return empty;
      return bstr_variant(node.name);
    case kAutomationIdProperty:
      return bstr_variant(node.automation_id);
    case kClassNameProperty:
      return is_root ? empty : bstr_variant(class_name(node.role));
    case kFrameworkIdProperty:
      return bstr_variant("Quorrel");
    case kIsEnabledProperty:
      return bool_variant(node.enabled);
    case kIsKeyboardFocusableProperty:
      return bool_variant(node.focusable);
    case kHasKeyboardFocusProperty:
      return is_root ? empty : bool_variant(node.focused);
    case kHelpTextProperty:
      if (node.help_text.empty()) return empty;
      return bstr_variant(node.help_text);
    case kIsControlElementProperty:
    case kIsContentElementProperty:
      return bool_variant(true);
    case kIsOffscreenProperty:
      return is_root ? empty : bool_variant(node.bounds.width <= 0 || node.bounds.height <= 0);
    case kLiveSettingProperty:
      if (!node.live) return empty;
      return int_variant(kLiveAssertive);
    case kPositionInSetProperty:
      if (node.position_in_set == 0) return empty;
      return int_variant(node.position_in_set);
    case kSizeOfSetProperty:
      if (node.size_of_set == 0) return empty;
      return int_variant(node.size_of_set);
    case kHeadingLevelProperty:
      if (node.role != AccessibleRole::heading) return empty;
      return int_variant(kHeadingLevel1);
    case kToggleStateProperty:
      if (!node.toggled) return empty;
      return int_variant(*node.toggled ? ToggleState_On : ToggleState_Off);
    case kRangeValueValueProperty:
      if (!node.range) return empty;
      return double_variant(node.range->value);
    case kValueValueProperty:
      if (!node.value) return empty;
      return bstr_variant(*node.value);
    case kSelectionItemIsSelectedProperty:
      if (!node.selected) return empty;
      return bool_variant(*node.selected);
    case kExpandCollapseStateProperty:
      if (!node.expanded) return empty;
      return int_variant(*node.expanded ? ExpandCollapseState_Expanded
                                        : ExpandCollapseState_Collapsed);
    default:
      return empty;
  }
}

ComPtr<AutomationElement> AutomationElement::make(std::shared_ptr<ElementContext> context,
                                                  std::string key) {
  ComPtr<AutomationElement> element;
  *element.put() = new (std::nothrow) AutomationElement(std::move(context), std::move(key));
  return element;
}

HRESULT AutomationElement::QueryInterface(REFIID iid, void** result) {
  if (result == nullptr) return E_POINTER;
  *result = nullptr;
  const auto is = [&](const GUID& other) { return IsEqualGUID(iid, other) != 0; };
  if (is(IID_IUnknown) || is(iid_of<IRawElementProviderSimple>)) {
    *result = static_cast<IRawElementProviderSimple*>(this);
  } else if (is(iid_of<IRawElementProviderFragment>)) {
    *result = static_cast<IRawElementProviderFragment*>(this);
  } else if (is(iid_of<IRawElementProviderFragmentRoot>) && is_root()) {
    *result = static_cast<IRawElementProviderFragmentRoot*>(this);
  } else {
    const Current now = current();
    if (now.at.node == nullptr) return E_NOINTERFACE;
    const AccessibleNode& node = *now.at.node;
    if (is(IInvokeProvider::kIid) && supports(node, kInvokePattern)) {
      *result = static_cast<IInvokeProvider*>(this);
    } else if (is(IToggleProvider::kIid) && supports(node, kTogglePattern)) {
      *result = static_cast<IToggleProvider*>(this);
    } else if (is(IRangeValueProvider::kIid) && supports(node, kRangeValuePattern)) {
      *result = static_cast<IRangeValueProvider*>(this);
    } else if (is(IValueProvider::kIid) && supports(node, kValuePattern)) {
      *result = static_cast<IValueProvider*>(this);
    } else if (is(ISelectionProvider::kIid) && supports(node, kSelectionPattern)) {
      *result = static_cast<ISelectionProvider*>(this);
    } else if (is(ISelectionItemProvider::kIid) && supports(node, kSelectionItemPattern)) {
      *result = static_cast<ISelectionItemProvider*>(this);
    } else if (is(IExpandCollapseProvider::kIid) && supports(node, kExpandCollapsePattern)) {
      *result = static_cast<IExpandCollapseProvider*>(this);
    } else {
      return E_NOINTERFACE;
    }
  }
  AddRef();
  return S_OK;
}

ULONG AutomationElement::AddRef() { return references_.fetch_add(1) + 1; }

ULONG AutomationElement::Release() {
  const ULONG left = references_.fetch_sub(1) - 1;
  if (left == 0) delete this;
  return left;
}

AutomationElement::Current AutomationElement::current() const {
  Current now;
  now.tree = context_->channel->tree();
  if (now.tree) now.at = ui::locate(*now.tree, key_);
  return now;
}

bool AutomationElement::supports(const AccessibleNode& node, PATTERNID pattern) const {
  switch (pattern) {
    case kInvokePattern: return node.role == AccessibleRole::button;
    case kTogglePattern: return node.role == AccessibleRole::check_box;
    case kRangeValuePattern:
      return node.range.has_value() &&
             (node.role == AccessibleRole::slider || node.role == AccessibleRole::spinner);
    case kValuePattern:
      return node.role == AccessibleRole::spinner || node.role == AccessibleRole::combo_box;
    case kSelectionItemPattern:
      return node.role == AccessibleRole::radio_button || node.role == AccessibleRole::combo_entry;
    case kSelectionPattern:
    case kExpandCollapsePattern: return node.role == AccessibleRole::combo_box;
    default: return false;
  }
}

HRESULT AutomationElement::act(PATTERNID pattern, ui::AccessibleAction action) const {
  const Current now = current();
  if (now.at.node == nullptr) return kElementNotAvailable;
  if (!supports(*now.at.node, pattern)) return kInvalidOperation;
  if (!now.at.node->enabled) return kElementNotEnabled;
  action.key = key_;
  context_->channel->post(std::move(action));
  return S_OK;
}

template <class Read>
HRESULT AutomationElement::read(PATTERNID pattern, Read read) const {
  const Current now = current();
  if (now.at.node == nullptr) return kElementNotAvailable;
  if (!supports(*now.at.node, pattern)) return kInvalidOperation;
  return read(*now.at.node);
}

HRESULT AutomationElement::get_ProviderOptions(ProviderOptions* result) {
  // Never UseComThreading: with it, Wine's provider thread and the window thread wait on each
  // other. Calls come on UI Automation's threads instead, which this object is made for.
  return out(result, ProviderOptions_ServerSideProvider);
}

HRESULT AutomationElement::GetPatternProvider(PATTERNID pattern, IUnknown** result) {
  if (result == nullptr) return E_INVALIDARG;
  *result = nullptr;
  const Current now = current();
  if (now.at.node == nullptr) return is_root() ? S_OK : kElementNotAvailable;
  if (!supports(*now.at.node, pattern)) return S_OK;
  *result = static_cast<IRawElementProviderSimple*>(this);
  AddRef();
  return S_OK;
}

HRESULT AutomationElement::GetPropertyValue(PROPERTYID property, VARIANT* result) {
  if (result == nullptr) return E_INVALIDARG;
  VariantInit(result);
  const Current now = current();
  if (now.at.node == nullptr) {
    // The window itself is there while hidden; its host provider answers for it.
    return is_root() ? S_OK : kElementNotAvailable;
  }
  *result = property_value(*now.at.node, property, is_root());
  return S_OK;
}

HRESULT AutomationElement::get_HostRawElementProvider(IRawElementProviderSimple** result) {
  if (result == nullptr) return E_INVALIDARG;
  *result = nullptr;
  if (!is_root()) return S_OK;
  const UiaLibrary* library = uia_library_if_loaded();
  if (library == nullptr || context_->hwnd == nullptr) return S_OK;
  return library->host_provider_from_hwnd(context_->hwnd, result);
}

HRESULT AutomationElement::Navigate(NavigateDirection direction,
                                    IRawElementProviderFragment** result) {
  if (result == nullptr) return E_INVALIDARG;
  *result = nullptr;
  const Current now = current();
  if (now.at.node == nullptr) return is_root() ? S_OK : kElementNotAvailable;
  const AccessibleNode& node = *now.at.node;
  const AccessibleNode* target = nullptr;
  const auto& siblings = now.at.parent != nullptr ? now.at.parent->children : node.children;
  switch (direction) {
    case NavigateDirection_Parent: {
      if (now.at.parent == nullptr) return S_OK;
      if (now.at.parent == &now.tree->root) {
        const std::lock_guard lock(context_->mutex);
        if (!context_->root) return kElementNotAvailable;
        return context_->root->QueryInterface(iid_of<IRawElementProviderFragment>,
                                              reinterpret_cast<void**>(result));
      }
      target = now.at.parent;
      break;
    }
    case NavigateDirection_NextSibling:
      if (now.at.parent != nullptr && now.at.index + 1 < siblings.size()) {
        target = &siblings[now.at.index + 1];
      }
      break;
    case NavigateDirection_PreviousSibling:
      if (now.at.parent != nullptr && now.at.index > 0) target = &siblings[now.at.index - 1];
      break;
    case NavigateDirection_FirstChild:
      if (!node.children.empty()) target = &node.children.front();
      break;
    case NavigateDirection_LastChild:
      if (!node.children.empty()) target = &node.children.back();
      break;
  }
  if (target == nullptr) return S_OK;
  ComPtr<AutomationElement> element = make(context_, target->key);
  if (!element) return E_OUTOFMEMORY;
  *result = static_cast<IRawElementProviderFragment*>(element.get());
  (*result)->AddRef();
  return S_OK;
}

HRESULT AutomationElement::GetRuntimeId(SAFEARRAY** result) {
  if (result == nullptr) return E_INVALIDARG;
  *result = nullptr;
  // The root's id comes from its host provider.
  if (is_root()) return S_OK;
  if (current().at.node == nullptr) return kElementNotAvailable;
  SAFEARRAY* ids = SafeArrayCreateVector(VT_I4, 0, 2);
  if (ids == nullptr) return E_OUTOFMEMORY;
  LONG index = 0;
  int value = kAppendRuntimeId;
  SafeArrayPutElement(ids, &index, &value);
  index = 1;
  value = ui::accessible_runtime_id(key_);
  SafeArrayPutElement(ids, &index, &value);
  *result = ids;
  return S_OK;
}

HRESULT AutomationElement::get_BoundingRectangle(UiaRect* result) {
  if (result == nullptr) return E_INVALIDARG;
  *result = UiaRect{0, 0, 0, 0};
  if (is_root()) return S_OK;  // the host provider knows the window's rectangle
  const Current now = current();
  if (now.at.node == nullptr) return kElementNotAvailable;
  const ui::AccessibleBounds& b = now.at.node->bounds;
  if (b.width <= 0 || b.height <= 0) return S_OK;
  // Client pixels at the window's DPI, to the screen.
  POINT origin{0, 0};
  if (context_->hwnd != nullptr) ClientToScreen(context_->hwnd, &origin);
  *result = UiaRect{origin.x + static_cast<double>(b.left), origin.y + static_cast<double>(b.top),
                    b.width, b.height};
  return S_OK;
}

HRESULT AutomationElement::GetEmbeddedFragmentRoots(SAFEARRAY** result) {
  return out<SAFEARRAY*>(result, nullptr);
}

HRESULT AutomationElement::SetFocus() {
  const Current now = current();
  if (now.at.node == nullptr) return is_root() ? S_OK : kElementNotAvailable;
  if (!now.at.node->focusable) return kInvalidOperation;
  ui::AccessibleAction focus = action_of(AccessibleActionKind::focus);
  focus.key = key_;
  context_->channel->post(std::move(focus));
  return S_OK;
}

HRESULT AutomationElement::get_FragmentRoot(IRawElementProviderFragmentRoot** result) {
  if (result == nullptr) return E_INVALIDARG;
  *result = nullptr;
  if (is_root()) {
    *result = static_cast<IRawElementProviderFragmentRoot*>(this);
    AddRef();
    return S_OK;
  }
  const std::lock_guard lock(context_->mutex);
  if (!context_->root) return kElementNotAvailable;
  *result = context_->root.get();
  (*result)->AddRef();
  return S_OK;
}

HRESULT AutomationElement::ElementProviderFromPoint(double x, double y,
                                                    IRawElementProviderFragment** result) {
  if (result == nullptr) return E_INVALIDARG;
  *result = nullptr;
  const Current now = current();
  if (now.at.node == nullptr) return S_OK;
  POINT origin{0, 0};
  if (context_->hwnd != nullptr) ClientToScreen(context_->hwnd, &origin);
  const AccessibleNode* hit = deepest_at(now.tree->root, static_cast<float>(x - origin.x),
                                         static_cast<float>(y - origin.y));
  if (hit == nullptr) return S_OK;
  ComPtr<AutomationElement> element = make(context_, hit->key);
  if (!element) return E_OUTOFMEMORY;
  *result = static_cast<IRawElementProviderFragment*>(element.get());
  (*result)->AddRef();
  return S_OK;
}

HRESULT AutomationElement::GetFocus(IRawElementProviderFragment** result) {
  if (result == nullptr) return E_INVALIDARG;
  *result = nullptr;
  const Current now = current();
  if (!now.tree) return S_OK;
  const AccessibleNode* focused = ui::focused_node(*now.tree);
  if (focused == nullptr || focused == &now.tree->root) return S_OK;
  ComPtr<AutomationElement> element = make(context_, focused->key);
  if (!element) return E_OUTOFMEMORY;
  *result = static_cast<IRawElementProviderFragment*>(element.get());
  (*result)->AddRef();
  return S_OK;
}

HRESULT AutomationElement::Invoke() { return act(kInvokePattern, action_of(AccessibleActionKind::invoke)); }

HRESULT AutomationElement::Toggle() { return act(kTogglePattern, action_of(AccessibleActionKind::toggle)); }

HRESULT AutomationElement::get_ToggleState(ToggleState* result) {
  return read(kTogglePattern, [&](const AccessibleNode& node) {
    return out(result, node.toggled.value_or(false) ? ToggleState_On : ToggleState_Off);
  });
}

HRESULT AutomationElement::SetValue(double value) {
  const Current now = current();
  if (now.at.node == nullptr) return kElementNotAvailable;
  if (!supports(*now.at.node, kRangeValuePattern)) return kInvalidOperation;
  const ui::AccessibleRange& range = *now.at.node->range;
  // Out of range is the caller's mistake, as the pattern's documentation says.
  if (!std::isfinite(value) || value < range.minimum || value > range.maximum) return E_INVALIDARG;
  ui::AccessibleAction action = action_of(AccessibleActionKind::set_range);
  action.number = value;
  return act(kRangeValuePattern, std::move(action));
}

HRESULT AutomationElement::get_Value(double* result) {
  return read(kRangeValuePattern, [&](const AccessibleNode& n) { return out(result, n.range->value); });
}

HRESULT AutomationElement::get_IsReadOnly(BOOL* result) {
  const Current now = current();
  if (now.at.node == nullptr) return kElementNotAvailable;
  // The chooser's text shows the language; it changes through its entries only.
  return out<BOOL>(result, now.at.node->role == AccessibleRole::combo_box);
}

HRESULT AutomationElement::get_Maximum(double* result) {
  return read(kRangeValuePattern, [&](const AccessibleNode& n) { return out(result, n.range->maximum); });
}

HRESULT AutomationElement::get_Minimum(double* result) {
  return read(kRangeValuePattern, [&](const AccessibleNode& n) { return out(result, n.range->minimum); });
}

HRESULT AutomationElement::get_LargeChange(double* result) {
  return read(kRangeValuePattern,
              [&](const AccessibleNode& n) { return out(result, n.range->large_change); });
}

HRESULT AutomationElement::get_SmallChange(double* result) {
  return read(kRangeValuePattern,
              [&](const AccessibleNode& n) { return out(result, n.range->small_change); });
}

HRESULT AutomationElement::SetValue(LPCWSTR value) {
  if (value == nullptr) return E_INVALIDARG;
  const Current now = current();
  if (now.at.node == nullptr) return kElementNotAvailable;
  if (now.at.node->role != AccessibleRole::spinner) return kInvalidOperation;
  ui::AccessibleAction action = action_of(AccessibleActionKind::set_value);
  action.text = from_wide(value);
  return act(kValuePattern, std::move(action));
}

HRESULT AutomationElement::get_Value(BSTR* result) {
  return read(kValuePattern, [&](const AccessibleNode& n) {
    if (result == nullptr) return E_INVALIDARG;
    const std::wstring wide = to_wide(n.value.value_or(std::string()));
    *result = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    return *result != nullptr ? S_OK : E_OUTOFMEMORY;
  });
}

HRESULT AutomationElement::GetSelection(SAFEARRAY** result) {
  return read(kSelectionPattern, [&](const AccessibleNode& n) -> HRESULT {
    if (result == nullptr) return E_INVALIDARG;
    *result = nullptr;
    const AccessibleNode* chosen = nullptr;
    for (const AccessibleNode& child : n.children) {
      if (child.selected.value_or(false)) chosen = &child;
    }
    SAFEARRAY* items = SafeArrayCreateVector(VT_UNKNOWN, 0, chosen != nullptr ? 1 : 0);
    if (items == nullptr) return E_OUTOFMEMORY;
    if (chosen != nullptr) {
      ComPtr<AutomationElement> element = make(context_, chosen->key);
      if (!element) {
        SafeArrayDestroy(items);
        return E_OUTOFMEMORY;
      }
      LONG index = 0;
      // SafeArrayPutElement takes its own reference.
      SafeArrayPutElement(items, &index, static_cast<IRawElementProviderSimple*>(element.get()));
    }
    *result = items;
    return S_OK;
  });
}

HRESULT AutomationElement::get_CanSelectMultiple(BOOL* result) {
  return read(kSelectionPattern, [&](const AccessibleNode&) { return out<BOOL>(result, FALSE); });
}

HRESULT AutomationElement::get_IsSelectionRequired(BOOL* result) {
  return read(kSelectionPattern, [&](const AccessibleNode&) { return out<BOOL>(result, TRUE); });
}

HRESULT AutomationElement::Select() { return act(kSelectionItemPattern, action_of(AccessibleActionKind::select)); }

HRESULT AutomationElement::AddToSelection() {
  // One choice at a time: adding is selecting when nothing else could stay selected anyway.
  return read(kSelectionItemPattern, [&](const AccessibleNode& n) {
    return n.selected.value_or(false) ? S_OK : kInvalidOperation;
  });
}

HRESULT AutomationElement::RemoveFromSelection() {
  // A choice is required: the selected one cannot be removed, only replaced.
  return read(kSelectionItemPattern, [&](const AccessibleNode& n) {
    return n.selected.value_or(false) ? kInvalidOperation : S_OK;
  });
}

HRESULT AutomationElement::get_IsSelected(BOOL* result) {
  return read(kSelectionItemPattern,
              [&](const AccessibleNode& n) { return out<BOOL>(result, n.selected.value_or(false)); });
}

HRESULT AutomationElement::get_SelectionContainer(IRawElementProviderSimple** result) {
  if (result == nullptr) return E_INVALIDARG;
  *result = nullptr;
  const Current now = current();
  if (now.at.node == nullptr) return kElementNotAvailable;
  if (!supports(*now.at.node, kSelectionItemPattern)) return kInvalidOperation;
  // Each tray choice sits alone in its card; the languages share the chooser.
  if (now.at.parent == nullptr || now.at.parent->role != AccessibleRole::combo_box) return S_OK;
  ComPtr<AutomationElement> element = make(context_, now.at.parent->key);
  if (!element) return E_OUTOFMEMORY;
  *result = static_cast<IRawElementProviderSimple*>(element.get());
  (*result)->AddRef();
  return S_OK;
}

HRESULT AutomationElement::Expand() {
  return act(kExpandCollapsePattern, action_of(AccessibleActionKind::expand));
}

HRESULT AutomationElement::Collapse() {
  return act(kExpandCollapsePattern, action_of(AccessibleActionKind::collapse));
}

HRESULT AutomationElement::get_ExpandCollapseState(ExpandCollapseState* result) {
  return read(kExpandCollapsePattern, [&](const AccessibleNode& n) {
    return out(result, n.expanded.value_or(false) ? ExpandCollapseState_Expanded
                                                  : ExpandCollapseState_Collapsed);
  });
}

}  // namespace quorrel::win::uia
