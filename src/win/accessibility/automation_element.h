#pragma once
// One element of the window for UI Automation: the root fragment (the window itself) or a
// control below it, named by its key in the published description. Every call reads the
// description current at that moment and never touches ImGui; actions are posted to the UI
// thread. An element whose control is gone, or whose window is hidden, answers
// UIA_E_ELEMENTNOTAVAILABLE.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "core/accessibility/accessibility_channel.h"
#include "win/accessibility/uia_declarations.h"

namespace quorrel::win::uia {

// What every element of one window shares.
struct ElementContext {
  std::shared_ptr<AccessibilityChannel> channel;
  HWND hwnd = nullptr;
  std::mutex mutex;
  // The root element, for get_FragmentRoot; dropped when the window's provider disconnects.
  ComPtr<IRawElementProviderFragmentRoot> root;
};

class AutomationElement final : public IRawElementProviderSimple,
                                public IRawElementProviderFragment,
                                public IRawElementProviderFragmentRoot,
                                public IInvokeProvider,
                                public IToggleProvider,
                                public IRangeValueProvider,
                                public IValueProvider,
                                public ISelectionProvider,
                                public ISelectionItemProvider,
                                public IExpandCollapseProvider {
 public:
  // Holds one reference.
  static ComPtr<AutomationElement> make(std::shared_ptr<ElementContext> context, std::string key);

  const std::string& key() const { return key_; }
  bool is_root() const { return key_.empty(); }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** result) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  // IRawElementProviderSimple
  HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions* result) override;
  HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID pattern, IUnknown** result) override;
  HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID property, VARIANT* result) override;
  HRESULT STDMETHODCALLTYPE get_HostRawElementProvider(IRawElementProviderSimple** result) override;

  // IRawElementProviderFragment
  HRESULT STDMETHODCALLTYPE Navigate(NavigateDirection direction,
                                     IRawElementProviderFragment** result) override;
  HRESULT STDMETHODCALLTYPE GetRuntimeId(SAFEARRAY** result) override;
  HRESULT STDMETHODCALLTYPE get_BoundingRectangle(UiaRect* result) override;
  HRESULT STDMETHODCALLTYPE GetEmbeddedFragmentRoots(SAFEARRAY** result) override;
  HRESULT STDMETHODCALLTYPE SetFocus() override;
  HRESULT STDMETHODCALLTYPE get_FragmentRoot(IRawElementProviderFragmentRoot** result) override;

  // IRawElementProviderFragmentRoot
  HRESULT STDMETHODCALLTYPE ElementProviderFromPoint(double x, double y,
                                                     IRawElementProviderFragment** result) override;
  HRESULT STDMETHODCALLTYPE GetFocus(IRawElementProviderFragment** result) override;

  // Patterns
  HRESULT STDMETHODCALLTYPE Invoke() override;
  HRESULT STDMETHODCALLTYPE Toggle() override;
  HRESULT STDMETHODCALLTYPE get_ToggleState(ToggleState* result) override;
  HRESULT STDMETHODCALLTYPE SetValue(double value) override;
  HRESULT STDMETHODCALLTYPE get_Value(double* result) override;
  HRESULT STDMETHODCALLTYPE get_IsReadOnly(BOOL* result) override;
  HRESULT STDMETHODCALLTYPE get_Maximum(double* result) override;
  HRESULT STDMETHODCALLTYPE get_Minimum(double* result) override;
  HRESULT STDMETHODCALLTYPE get_LargeChange(double* result) override;
  HRESULT STDMETHODCALLTYPE get_SmallChange(double* result) override;
  HRESULT STDMETHODCALLTYPE SetValue(LPCWSTR value) override;
  HRESULT STDMETHODCALLTYPE get_Value(BSTR* result) override;
  HRESULT STDMETHODCALLTYPE GetSelection(SAFEARRAY** result) override;
  HRESULT STDMETHODCALLTYPE get_CanSelectMultiple(BOOL* result) override;
  HRESULT STDMETHODCALLTYPE get_IsSelectionRequired(BOOL* result) override;
  HRESULT STDMETHODCALLTYPE Select() override;
  HRESULT STDMETHODCALLTYPE AddToSelection() override;
  HRESULT STDMETHODCALLTYPE RemoveFromSelection() override;
  HRESULT STDMETHODCALLTYPE get_IsSelected(BOOL* result) override;
  HRESULT STDMETHODCALLTYPE get_SelectionContainer(IRawElementProviderSimple** result) override;
  HRESULT STDMETHODCALLTYPE Expand() override;
  HRESULT STDMETHODCALLTYPE Collapse() override;
  HRESULT STDMETHODCALLTYPE get_ExpandCollapseState(ExpandCollapseState* result) override;

 private:
  AutomationElement(std::shared_ptr<ElementContext> context, std::string key)
      : context_(std::move(context)), key_(std::move(key)) {}
  ~AutomationElement() = default;

  // The description now and this element's node in it; null node when not available.
  struct Current {
    std::shared_ptr<const AccessibilityTree> tree;
    LocatedNode at;
  };
  Current current() const;
  bool supports(const AccessibleNode& node, PATTERNID pattern) const;
  // Posts the action when the element is there, enabled and supports the pattern.
  HRESULT act(PATTERNID pattern, AccessibleAction action) const;
  // Reads the node when the element is there and supports the pattern.
  template <class Read>
  HRESULT read(PATTERNID pattern, Read read) const {
    const Current now = current();
    if (now.at.node == nullptr) return kElementNotAvailable;
    if (!supports(*now.at.node, pattern)) return kInvalidOperation;
    return read(*now.at.node);
  }

  std::atomic<ULONG> references_{1};
  std::shared_ptr<ElementContext> context_;
  std::string key_;  // empty for the root
};

// The value of a property of a node, as GetPropertyValue gives it; VT_EMPTY when it has none.
VARIANT property_value(const AccessibleNode& node, PROPERTYID property, bool is_root);

}  // namespace quorrel::win::uia
