#pragma once
// What the native control wrappers share on top of the native control base:
// the focus and event-source faces, the window made after the common controls
// are initialised, the tooltip that follows the enabled state, and the
// label's mnemonic for the controls whose window shows '&' as one.
#include <initializer_list>
#include <string>

#include "core/components/ComponentFaces.h"
#include "core/components/NativeControlBase.h"
#include "core/components/TooltipSupport.h"
#include "interfaces/FullControlFaces.h"
#include "interfaces/Events.h"
#include "interfaces/Input.h"

class NativeControl : public AddFaces<EventSourceFace<FocusableFace<NativeControlBase>>, IMnemonicTargetFull> {
 public:
  // IMnemonicTarget is answered only where UsesMnemonicMarkup is set.
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;

  // Switches the tooltip between its enabled and disabled texts.
  void STDMETHODCALLTYPE OnEffectiveEnabledChanged(BOOL enabled) override;
  // Withdraws the tooltip (its registration holds the control) first.
  HRESULT STDMETHODCALLTYPE ReleaseResources() override;

  // IMnemonicTarget: the index of the underlined character of the label
  // (-1 for none); the window text is set again with its mark.
  HRESULT STDMETHODCALLTYPE SetMnemonic(long index) override;
  long STDMETHODCALLTYPE GetMnemonic() override { return GetMnemonicIndex(); }

 protected:
  NativeControl() = default;
  ~NativeControl() override = default;

  // Initialises the common controls, then has the window made.
  HRESULT CreateControlWindow(DWORD exStyle, const char* className, DWORD style);
  // Fetches the tooltip service and reads the texts of the named attributes.
  void ReadTooltips(IKSOXmlElement* element, std::initializer_list<const char*> names);
  // Shows the tooltip for the current state; the default follows the
  // enabled state.
  virtual void UpdateTooltip();
  TooltipSupport& tooltip() { return tooltip_; }

  // The window text in a new text object; E_FAIL when it cannot be had.
  HRESULT ReadWindowText(ITextObject** text);
  // Sends a message to the control's window (0 without one).
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

 private:
  TooltipSupport tooltip_;
};

// The local name of an element type "URI:local" (the part after the last ':').
std::string ElementLocalName(const std::string& type);
// Case-insensitive comparison of two words.
bool SameWord(const char* a, const char* b);
