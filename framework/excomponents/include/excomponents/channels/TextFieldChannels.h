#pragma once
// "gridtextfieldchannel": the field's text, trimmed, as the target's text.
// "gridedittextfieldchannel": the same into an editable target; a text the
// user changed is written back to the record source when the target loses
// the focus, and put back as it was when the source does not take it.
// XML: GridChannel's only.
#include <vector>

#include "excomponents/channels/GridChannel.h"
#include "interfaces/Events.h"

class GridTextFieldChannel : public GridChannel {
 public:
  HRESULT STDMETHODCALLTYPE OnRowField(long row, const char* field, IKSOXmlElement* rowElement) override;
};

class GridEditTextFieldChannel final : public AddFaces<GridTextFieldChannel, IFocusListener> {
 public:
  HRESULT STDMETHODCALLTYPE OnRowField(long row, const char* field, IKSOXmlElement* rowElement) override;
  HRESULT STDMETHODCALLTYPE StopListening(IUnknown* control) override;

  HRESULT STDMETHODCALLTYPE FocusGained(IFocusable* sender) override;
  HRESULT STDMETHODCALLTYPE FocusLost(IFocusable* sender) override;

 private:
  struct Edited {
    InterfacePtr<IUnknown> target;  // identity
    std::string field;
  };
  // The field the edited component shows, or null.
  const std::string* FieldOf(IUnknown* component) const;
  HRESULT WriteBack(IFocusable* sender, ITextObject* text);

  std::vector<Edited> listened_;  // targets this channel hears the focus of
  InterfacePtr<ITextObject> before_;
  InterfacePtr<ITextObject> after_;
};
