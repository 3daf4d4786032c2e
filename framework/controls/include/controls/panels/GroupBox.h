#pragma once
// "groupbox": a self-drawn container with a titled frame. Its children fill
// it ("layoutmanager" dynamic, the default) or keep their bounds ("fixed");
// the radio buttons among them form its radio group. A background image is
// drawn under the frame and gives the box its natural size.
#include "controls/common/BackgroundImageProperty.h"
#include "core/components/ComponentBase.h"
#include "core/containers/RadioGroupContainer.h"
#include "interfaces/EditTextFace.h"
#include "interfaces/Layout.h"
#include "interfaces/StaticControls.h"
#include "interfaces/ControlClasses.h"

class GroupBox : public AddFaces<ComponentBase, ITextProperty, IVYNUIVariableSizeConstraints> {
 public:
  GroupBox();

  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;
  void STDMETHODCALLTYPE Shutdown() override;

  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;
  // The background, the frame with its top line broken by the label, and
  // the label.
  HRESULT STDMETHODCALLTYPE Draw(IDrawingSurface* surface, const RECT* rect) override;
  // Also empties the radio group.
  HRESULT STDMETHODCALLTYPE ReleaseResources() override;

  // ITextProperty: the label.
  HRESULT STDMETHODCALLTYPE SetText(ITextObject* text) override { return SetLabel(text); }
  HRESULT STDMETHODCALLTYPE GetText(ITextObject** text) override { return GetLabel(text); }
  long STDMETHODCALLTYPE GetTextLength() override { return GetLabelLength(); }

  // IVYNUIVariableSizeConstraints
  HRESULT STDMETHODCALLTYPE SetMinSize(SIZE size) override;
  HRESULT STDMETHODCALLTYPE SetMaxSize(SIZE size) override;

  IRadioGroup* Group() { return &group_; }
  IImageProperty* Background() { return &background_; }
  long Border() const { return border_; }

 private:

  // The label's size in the component's font; 0, 0 without a label.
  SIZE LabelSize();

  RadioGroup group_;
  RadioGroupContainer container_;
  BackgroundImageProperty background_;
  long border_ = 0;
  COLORREF borderColor_ = 0x000000;
  long mnemonic_ = -1;
};
