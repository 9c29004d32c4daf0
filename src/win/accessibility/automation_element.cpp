/*
 * Answers UI Automation's questions about the window's controls from a published description of
 * them, so that no call has to wait for the UI thread. An element stores only its key; a call
 * fetches the tree of the moment through current(), finds the key's node there and answers from
 * it, and the shared pointer to that tree keeps the node valid until the call ends. Changes go the
 * other way, as actions posted to the channel. Elements are made on demand for navigation, hit
 * testing and focus, while the root one is shared through the context and read under its mutex. An
 * absent node is an error for a control, but mostly an empty success for the root.
 */
#include "win/accessibility/automation_element.h"

#include <cmath>
#include <utility>

#include "win/accessibility/element_values.h"
#include "win/accessibility/ole_automation.h"
#include "win/accessibility/uia_library.h"
#include "win/system/wide.h"

namespace quorrel::win::uia {
namespace {

// Half-open on the right and bottom, so a point on the edge between two touching controls belongs
// to one of them: left 10 and width 20 take x from 10 up to, but not including, 30. Empty bounds
// contain nothing.
bool contains(const AccessibleBounds& b, float x, float y) {
  return b.width > 0 && b.height > 0 && x >= b.left && y >= b.top && x < b.left + b.width &&
         y < b.top + b.height;
}

// Walks the children from last to first, so where siblings overlap the later one wins. The node
// itself is not tested: null means that the point lies in none of its children, and the caller
// decides what that stands for. A child reaching outside its parent's bounds is found only where
// the parent contains the point too.
const AccessibleNode* deepest_at(const AccessibleNode& node, float x, float y) {
  for (auto child = node.children.rbegin(); child != node.children.rend(); ++child) {
    if (contains(child->bounds, x, y)) {
      const AccessibleNode* inner = deepest_at(*child, x, y);
      return inner != nullptr ? inner : &*child;
    }
  }
  return nullptr;
}

}  // namespace

// The count starts at 1 in the object, and put() hands that reference to the ComPtr without adding
// another. When memory runs out the pointer is empty, which callers turn into E_OUTOFMEMORY.
ComPtr<AutomationElement> AutomationElement::make(std::shared_ptr<ElementContext> context,
                                                  std::string key) {
  ComPtr<AutomationElement> element;
  *element.put() = new (std::nothrow) AutomationElement(std::move(context), std::move(key));
  return element;
}

HRESULT AutomationElement::QueryInterface(REFIID iid, void** result) {
  if (result == nullptr) return E_POINTER;
  *result = nullptr;
  // Each interface is a separate base with its own address, so the static_cast must name the one
  // asked for. IUnknown has to give the same pointer every time, since COM compares objects by it;
  // here it is the IRawElementProviderSimple base.
  const auto is = [&](const GUID& other) { return IsEqualGUID(iid, other) != 0; };
  if (is(IID_IUnknown) || is(iid_of<IRawElementProviderSimple>)) {
    *result = static_cast<IRawElementProviderSimple*>(this);
  } else if (is(iid_of<IRawElementProviderFragment>)) {
    *result = static_cast<IRawElementProviderFragment*>(this);
  } else if (is(iid_of<IRawElementProviderFragmentRoot>) && is_root()) {
    *result = static_cast<IRawElementProviderFragmentRoot*>(this);
  } else {
    // Pattern interfaces depend on the control's role, so from here on a node is needed. The
    // fragment interfaces above are answered even while the window is hidden.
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

// The new count is kept in a local because the member is gone after the delete. The atomic
// subtraction lets just one thread see zero.
ULONG AutomationElement::Release() {
  const ULONG left = references_.fetch_sub(1) - 1;
  if (left == 0) delete this;
  return left;
}

// Leaves the node null both when no tree is published and when the key is not in it. Callers must
// keep the returned value alive while they use the node, as it points into the tree held there.
AutomationElement::Current AutomationElement::current() const {
  Current now;
  now.tree = context_->channel->tree();
  if (now.tree) now.at = locate(*now.tree, key_);
  return now;
}

// The one table of which role has which pattern. The range pattern also demands a range, and the
// readers in the patterns code dereference it on the strength of that. A spinner has two patterns,
// the range and the text value.
bool AutomationElement::supports(const AccessibleNode& node, PATTERNID pattern) const {
  switch (pattern) {
    case kInvokePattern:
      return node.role == AccessibleRole::button;
    case kTogglePattern:
      return node.role == AccessibleRole::check_box;
    case kRangeValuePattern:
      return node.range.has_value() &&
             (node.role == AccessibleRole::slider || node.role == AccessibleRole::spinner);
    case kValuePattern:
      return node.role == AccessibleRole::spinner || node.role == AccessibleRole::combo_box;
    case kSelectionItemPattern:
      return node.role == AccessibleRole::radio_button || node.role == AccessibleRole::combo_entry;
    case kSelectionPattern:
    case kExpandCollapsePattern:
      return node.role == AccessibleRole::combo_box;
    default:
      return false;
  }
}

// S_OK means that the action was queued, not that it has taken effect. The checks run from absent
// to unsupported to disabled, so the caller gets the most basic reason first.
HRESULT AutomationElement::act(PATTERNID pattern, AccessibleAction action) const {
  const Current now = current();
  if (now.at.node == nullptr) return kElementNotAvailable;
  if (!supports(*now.at.node, pattern)) return kInvalidOperation;
  if (!now.at.node->enabled) return kElementNotEnabled;
  action.key = key_;
  context_->channel->post(std::move(action));
  return S_OK;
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
  // A null pattern with S_OK is how UI Automation is told that the pattern is not supported; an
  // error code would say that the call failed.
  if (!supports(*now.at.node, pattern)) return S_OK;
  *result = static_cast<IRawElementProviderSimple*>(this);
  AddRef();
  return S_OK;
}

HRESULT AutomationElement::GetPropertyValue(PROPERTYID property, VARIANT* result) {
  if (result == nullptr) return E_INVALIDARG;
  *result = ole::empty_variant();
  const Current now = current();
  if (now.at.node == nullptr) {
    // The window itself is there while hidden; its host provider answers for it.
    return is_root() ? S_OK : kElementNotAvailable;
  }
  *result = property_value(*now.at.node, property, is_root());
  return S_OK;
}

// Only the root has a window of its own behind it. The other elements give null with S_OK, as does
// the root while the library is not loaded or there is no window handle.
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
  // The root has no parent, so its own children merely give the reference something to bind to;
  // the sibling cases test the parent before using it.
  const auto& siblings = now.at.parent != nullptr ? now.at.parent->children : node.children;
  switch (direction) {
    case NavigateDirection_Parent: {
      if (now.at.parent == nullptr) return S_OK;
      // A top-level control's parent is the shared root element, not a new object with an empty
      // key. It is tested and referenced under the mutex, and QueryInterface adds the caller's
      // reference.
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
      // With three siblings, index 1 moves on to 2, while index 2 stops because 3 is not below 3.
      // The null result with S_OK then says that there is no further element.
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
  // The local pointer drops its reference on return, so the AddRef below leaves the caller with
  // exactly one.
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
  // Two integers: the marker that has UI Automation prepend the window's own id, then a number
  // computed from the key. Separate objects made for the same key thus count as one element.
  SAFEARRAY* ids = ole::create_vector(VT_I4, 0, 2);
  if (ids == nullptr) return E_OUTOFMEMORY;
  LONG index = 0;
  int value = kAppendRuntimeId;
  ole::put_element(ids, &index, &value);
  index = 1;
  value = accessible_runtime_id(key_);
  ole::put_element(ids, &index, &value);
  *result = ids;
  return S_OK;
}

HRESULT AutomationElement::get_BoundingRectangle(UiaRect* result) {
  if (result == nullptr) return E_INVALIDARG;
  *result = UiaRect{0, 0, 0, 0};
  if (is_root()) return S_OK;  // the host provider knows the window's rectangle
  const Current now = current();
  if (now.at.node == nullptr) return kElementNotAvailable;
  const AccessibleBounds& b = now.at.node->bounds;
  // A control without an area keeps the zero rectangle set above. Otherwise the client origin is
  // added: with the origin at (100, 200), bounds at (10, 20) are reported at (110, 220).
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
  // Focus belongs to no control pattern, so the node's focusable flag decides and the action is
  // posted here instead of through act().
  if (!now.at.node->focusable) return kInvalidOperation;
  AccessibleAction focus = action_of(AccessibleActionKind::focus);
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
  // The reverse of get_BoundingRectangle: with the client origin at (100, 200), the screen point
  // (115, 230) is looked up at (15, 30).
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
  const AccessibleNode* focused = focused_node(*now.tree);
  // Focus on the window itself is reported as null, like no focus at all; only a control below the
  // root gets an element.
  if (focused == nullptr || focused == &now.tree->root) return S_OK;
  ComPtr<AutomationElement> element = make(context_, focused->key);
  if (!element) return E_OUTOFMEMORY;
  *result = static_cast<IRawElementProviderFragment*>(element.get());
  (*result)->AddRef();
  return S_OK;
}

}  // namespace quorrel::win::uia
