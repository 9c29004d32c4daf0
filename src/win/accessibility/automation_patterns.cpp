// The control patterns of an element: reads come from the current description, actions go to the
// UI thread, which applies them through the controls' own code in its next frame.
#include <cmath>
#include <utility>

#include "core/settings/threshold.h"
#include "win/accessibility/automation_element.h"
#include "win/accessibility/element_values.h"
#include "win/accessibility/ole_automation.h"
#include "win/system/wide.h"

namespace quorrel::win::uia {

// Returns once the press is queued, so a button that opens something slow does not hold up the
// caller.
HRESULT AutomationElement::Invoke() {
  return act(kInvokePattern, action_of(AccessibleActionKind::invoke));
}

// Carries no target state: the control flips whatever it holds when the action is applied. The new
// state shows in get_ToggleState once a later description is published.
HRESULT AutomationElement::Toggle() {
  return act(kTogglePattern, action_of(AccessibleActionKind::toggle));
}

HRESULT AutomationElement::get_ToggleState(ToggleState* result) {
  return read(kTogglePattern, [&](const AccessibleNode& node) {
    return out(result, node.toggled.value_or(false) ? ToggleState_On : ToggleState_Off);
  });
}

// Checks the number against the current range first and leaves the enabled check to act(), which
// looks the element up again, so a control that vanished in between is still reported as
// unavailable.
HRESULT AutomationElement::SetValue(double value) {
  const Current now = current();
  if (now.at.node == nullptr) return kElementNotAvailable;
  if (!supports(*now.at.node, kRangeValuePattern)) return kInvalidOperation;
  // The dereference relies on supports(), which grants this pattern only to a node with a range.
  // Both bounds are allowed: with 5 to 50, 50 passes and 50.5 is refused. NaN needs the finite
  // test, since it compares false with either bound.
  const AccessibleRange& range = *now.at.node->range;
  // Out of range is the caller's mistake, as the pattern's documentation says.
  if (!std::isfinite(value) || value < range.minimum || value > range.maximum) return E_INVALIDARG;
  AccessibleAction action = action_of(AccessibleActionKind::set_range);
  action.number = value;
  return act(kRangeValuePattern, std::move(action));
}

// Like the other range readers below, uses the range without testing it, because read() has
// already asked supports().
HRESULT AutomationElement::get_Value(double* result) {
  return read(kRangeValuePattern,
              [&](const AccessibleNode& n) { return out(result, n.range->value); });
}

// One override serves both the range and the text value pattern, whose methods have the same
// signature. It therefore checks no single pattern and goes by role: true for the combo box, false
// for a slider or spinner.
HRESULT AutomationElement::get_IsReadOnly(BOOL* result) {
  const Current now = current();
  if (now.at.node == nullptr) return kElementNotAvailable;
  // The chooser's text shows the language; it changes through its entries only.
  return out<BOOL>(result, now.at.node->role == AccessibleRole::combo_box);
}

HRESULT AutomationElement::get_Maximum(double* result) {
  return read(kRangeValuePattern,
              [&](const AccessibleNode& n) { return out(result, n.range->maximum); });
}

HRESULT AutomationElement::get_Minimum(double* result) {
  return read(kRangeValuePattern,
              [&](const AccessibleNode& n) { return out(result, n.range->minimum); });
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
  // Narrower than supports(), which grants the value pattern to the combo box too: its text can be
  // read but not set.
  if (now.at.node->role != AccessibleRole::spinner) return kInvalidOperation;
  AccessibleAction action = action_of(AccessibleActionKind::set_value);
  action.text = from_wide(value);
  // Refused here, as typing it would be: the caller learns that nothing changed.
  const std::optional<int> number = threshold_from_text(action.text);
  const std::optional<AccessibleRange>& range = now.at.node->range;
  // The parsed number serves only this check; the action carries the text itself. Text that gives
  // no number is refused in the same way as a number outside the range.
  if (!number || !range || *number < range->minimum || *number > range->maximum) {
    return E_INVALIDARG;
  }
  return act(kValuePattern, std::move(action));
}

HRESULT AutomationElement::get_Value(BSTR* result) {
  return read(kValuePattern, [&](const AccessibleNode& n) {
    if (result == nullptr) return E_INVALIDARG;
    // A control without a value gives an empty string, not an error. The length is passed
    // explicitly, and the caller owns the string and frees it.
    const std::wstring wide = to_wide(n.value.value_or(std::string()));
    *result = ole::alloc_string(wide.data(), static_cast<UINT>(wide.size()));
    return *result != nullptr ? S_OK : E_OUTOFMEMORY;
  });
}

// Gives an array of one element, or an empty array when no entry is marked as selected. Should
// several be marked, the last one counts.
HRESULT AutomationElement::GetSelection(SAFEARRAY** result) {
  return read(kSelectionPattern, [&](const AccessibleNode& n) -> HRESULT {
    if (result == nullptr) return E_INVALIDARG;
    *result = nullptr;
    const AccessibleNode* chosen = nullptr;
    for (const AccessibleNode& child : n.children) {
      if (child.selected.value_or(false)) chosen = &child;
    }
    SAFEARRAY* items = ole::create_vector(VT_UNKNOWN, 0, chosen != nullptr ? 1 : 0);
    if (items == nullptr) return E_OUTOFMEMORY;
    if (chosen != nullptr) {
      ComPtr<AutomationElement> element = make(context_, chosen->key);
      if (!element) {
        // The array has not been handed to the caller yet, so it must be freed here or it would
        // leak.
        ole::destroy(items);
        return E_OUTOFMEMORY;
      }
      LONG index = 0;
      // SafeArrayPutElement takes its own reference.
      ole::put_element(items, &index, static_cast<IRawElementProviderSimple*>(element.get()));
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

HRESULT AutomationElement::Select() {
  return act(kSelectionItemPattern, action_of(AccessibleActionKind::select));
}

// Never posts an action: it succeeds only where the entry is selected already, so there is nothing
// to do. Choosing another entry goes through Select().
HRESULT AutomationElement::AddToSelection() {
  // One choice at a time: adding is selecting when nothing else could stay selected anyway.
  return read(kSelectionItemPattern, [&](const AccessibleNode& n) {
    return n.selected.value_or(false) ? S_OK : kInvalidOperation;
  });
}

// The mirror of AddToSelection: succeeds without doing anything for an entry that is not selected,
// and refuses the selected one.
HRESULT AutomationElement::RemoveFromSelection() {
  // A choice is required: the selected one cannot be removed, only replaced.
  return read(kSelectionItemPattern, [&](const AccessibleNode& n) {
    return n.selected.value_or(false) ? kInvalidOperation : S_OK;
  });
}

HRESULT AutomationElement::get_IsSelected(BOOL* result) {
  return read(kSelectionItemPattern, [&](const AccessibleNode& n) {
    return out<BOOL>(result, n.selected.value_or(false));
  });
}

HRESULT AutomationElement::get_SelectionContainer(IRawElementProviderSimple** result) {
  if (result == nullptr) return E_INVALIDARG;
  *result = nullptr;
  // Looks the element up itself instead of using read(), which passes on only the node, while this
  // needs its parent as well.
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

// Queues the opening like the other actions, so get_ExpandCollapseState may still say collapsed
// right after this returns.
HRESULT AutomationElement::Expand() {
  return act(kExpandCollapsePattern, action_of(AccessibleActionKind::expand));
}

HRESULT AutomationElement::Collapse() {
  return act(kExpandCollapsePattern, action_of(AccessibleActionKind::collapse));
}

// A combo box whose description gives no expanded flag counts as collapsed.
HRESULT AutomationElement::get_ExpandCollapseState(ExpandCollapseState* result) {
  return read(kExpandCollapsePattern, [&](const AccessibleNode& n) {
    return out(result, n.expanded.value_or(false) ? ExpandCollapseState_Expanded
                                                  : ExpandCollapseState_Collapsed);
  });
}

}  // namespace quorrel::win::uia
