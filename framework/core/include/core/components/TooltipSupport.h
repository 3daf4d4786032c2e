#pragma once
// The tooltip of a control whose text depends on its state: texts read from
// the control's element by attribute name, and the control registered with
// the host's tooltip service under the text of its current state.
#include "core/collections/NamedObjectMap.h"
#include "core/com/InterfacePtr.h"
#include "core/text/ShortString.h"
#include "interfaces/TooltipService.h"
#include "interfaces/XmlElement.h"

class TooltipSupport {
 public:
  TooltipSupport();
  TooltipSupport(const TooltipSupport&) = delete;
  TooltipSupport& operator=(const TooltipSupport&) = delete;

  HRESULT SetService(ITooltipService* service);
  // The name whose text is shown when the requested state has none.
  HRESULT SetDefaultName(const char* name);
  // Keeps a copy of the attribute's text under its name; E_FAIL when the
  // element does not have the attribute. A text longer than the system takes
  // is kept cut (BoundSystemText) and gives S_FALSE for the caller to report.
  HRESULT ReadTooltip(IKSOXmlElement* element, const char* name);
  // Registers the target with the text of the name (or of the default name).
  // Without a text nothing changes and the result is S_OK.
  HRESULT ShowFor(IUnknown* target, const char* name);
  // Unregisters the registered target, if any.
  HRESULT Remove(IUnknown* target);
  // The number of texts read.
  size_t HasTexts() const { return texts_.GetCount(); }
  HRESULT UpdateEnabled(IUnknown* target, bool enabled);
  // For on/off controls: the default becomes the enabled text of the state.
  HRESULT UpdateOnOff(IUnknown* target, bool enabled, bool on, const char* enabledOff = "enabledofftooltip",
                      const char* disabledOff = "disabledofftooltip", const char* enabledOn = "enabledontooltip",
                      const char* disabledOn = "disabledontooltip");

 private:
  NamedObjectMap texts_;  // ITextObject by attribute name
  InterfacePtr<ITooltipService> service_;
  // Not held: the target is the control that owns this support, and the
  // service holds it while it is registered. Holding it here too would keep
  // the control, its element and its whole layout alive after take-down.
  IUnknown* target_ = nullptr;
  ShortString defaultName_;
};
