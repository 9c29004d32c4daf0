// The properties of an element as UI Automation reads them, from its node.
#include <string_view>

#include "win/accessibility/automation_element.h"
#include "win/accessibility/ole_automation.h"
#include "win/system/wide.h"

namespace quorrel::win::uia {
namespace {

// Turns one accessibility node into the VARIANT a UI Automation client receives for a property id.
// property_value() picks the node's field by id, and the helpers above it wrap that field as a
// string, integer, boolean or double. VT_EMPTY stands for having no answer for that property. Node
// text is UTF-8 and is widened before it becomes a BSTR, which whoever receives the result has to
// clear. If that allocation fails, the type stays VT_EMPTY, so a client is never handed a VT_BSTR
// with a null pointer.
VARIANT bstr_variant(std::string_view utf8) {
  VARIANT v = ole::empty_variant();
  const std::wstring wide = to_wide(utf8);
  v.bstrVal = ole::alloc_string(wide.data(), static_cast<UINT>(wide.size()));
  if (v.bstrVal != nullptr) v.vt = VT_BSTR;
  return v;
}

VARIANT int_variant(int value) {
  VARIANT v = ole::empty_variant();
  v.vt = VT_I4;
  v.lVal = value;
  return v;
}

VARIANT bool_variant(bool value) {
  VARIANT v = ole::empty_variant();
  v.vt = VT_BOOL;
  // VARIANT_TRUE is -1, all bits set, so a plain C++ true, which converts to 1, must not be stored
  // here.
  v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
  return v;
}

VARIANT double_variant(double value) {
  VARIANT v = ole::empty_variant();
  v.vt = VT_R8;
  v.dblVal = value;
  return v;
}

CONTROLTYPEID control_type(AccessibleRole role) {
  switch (role) {
    case AccessibleRole::window:
      return kWindowControl;
    case AccessibleRole::button:
      return kButtonControl;
    case AccessibleRole::banner:
      return kGroupControl;
    case AccessibleRole::list:
      return kListControl;
    case AccessibleRole::list_item:
      return kListItemControl;
    case AccessibleRole::radio_button:
      return kRadioButtonControl;
    case AccessibleRole::slider:
      return kSliderControl;
    case AccessibleRole::spinner:
      return kSpinnerControl;
    case AccessibleRole::check_box:
      return kCheckBoxControl;
    case AccessibleRole::combo_box:
      return kComboBoxControl;
    // Combo entries share a control type with list items; only class_name() tells them apart, as
    // QuorrelComboEntry and QuorrelDeviceCard.
    case AccessibleRole::combo_entry:
      return kListItemControl;
    case AccessibleRole::heading:
    case AccessibleRole::text:
      return kTextControl;
  }
  // Reached only when the role holds a value no case names. The switch has no default, so a
  // compiler that checks switches can point out a newly added role.
  return kTextControl;
}

const char* class_name(AccessibleRole role) {
  switch (role) {
    case AccessibleRole::window:
      return "QuorrelWindow";
    case AccessibleRole::heading:
      return "QuorrelHeading";
    case AccessibleRole::button:
      return "QuorrelButton";
    case AccessibleRole::banner:
      return "QuorrelBanner";
    case AccessibleRole::list:
      return "QuorrelDeviceList";
    case AccessibleRole::list_item:
      return "QuorrelDeviceCard";
    case AccessibleRole::radio_button:
      return "QuorrelRadioButton";
    case AccessibleRole::slider:
      return "QuorrelSlider";
    case AccessibleRole::spinner:
      return "QuorrelValueBox";
    case AccessibleRole::check_box:
      return "QuorrelCheckBox";
    case AccessibleRole::combo_box:
      return "QuorrelComboBox";
    case AccessibleRole::combo_entry:
      return "QuorrelComboEntry";
    case AccessibleRole::text:
      return "QuorrelText";
  }
  return "QuorrelText";
}

}  // namespace

// For the root, class name, keyboard focus and offscreen state stay empty whatever its node holds;
// the other properties do not depend on is_root.
VARIANT property_value(const AccessibleNode& node, PROPERTYID property, bool is_root) {
  VARIANT empty = ole::empty_variant();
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
      // Only the size decides, not the position: bounds of 0 by 40 count as offscreen, bounds of
      // 120 by 40 do not, wherever they lie.
      return is_root ? empty : bool_variant(node.bounds.width <= 0 || node.bounds.height <= 0);
    case kLiveSettingProperty:
      if (!node.live) return empty;
      return int_variant(kLiveAssertive);
    case kPositionInSetProperty:
      // Zero means the node belongs to no set, so a real position has to start at 1. The set size
      // below follows the same rule.
      if (node.position_in_set == 0) return empty;
      return int_variant(node.position_in_set);
    case kSizeOfSetProperty:
      if (node.size_of_set == 0) return empty;
      return int_variant(node.size_of_set);
    case kHeadingLevelProperty:
      if (node.role != AccessibleRole::heading) return empty;
      return int_variant(kHeadingLevel1);
    case kToggleStateProperty:
      // An unset state differs from a false one: unset gives VT_EMPTY, while false gives
      // ToggleState_Off. The range, value, selected and expanded cases keep the same distinction.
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
    // An id added to the declarations reads as empty until it gets a case here.
    default:
      return empty;
  }
}

}  // namespace quorrel::win::uia
