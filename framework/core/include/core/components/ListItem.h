#pragma once
// One item of a list control, made from its "listitem" element: it keeps the
// item's text and its place in the owning list. Its text changes only
// through the list, so what it holds is what the list shows.
#include "core/collections/ListenerList.h"
#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/Activatable.h"
#include "interfaces/EditTextFace.h"
#include "interfaces/Events.h"
#include "interfaces/ListItems.h"
#include "interfaces/ListModelFaces.h"
#include "interfaces/XmlConfigurable.h"

class ListItem : public MultiInterfaceObject<IXmlConfigurable, ITextProperty, IEventSource, IActivatable,
                                             IListItemIndex> {
 public:
  // The list that shows the item; none detaches it.
  void SetOwner(IListItems* list) { owner_ = InterfacePtr<IListItems>(list); }

  // IXmlConfigurable: the element's "text" becomes the item text.
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;
  HRESULT STDMETHODCALLTYPE GetElement(IKSOXmlElement** element) override;

  // ITextProperty. A different text is handed to the owning list first and
  // kept only when the list took it; E_FAIL while detached.
  HRESULT STDMETHODCALLTYPE SetText(ITextObject* text) override;
  HRESULT STDMETHODCALLTYPE GetText(ITextObject** text) override;
  long STDMETHODCALLTYPE GetTextLength() override;

  // IEventSource
  HRESULT STDMETHODCALLTYPE AddListener(IUnknown* listener) override { return listeners_.AddListener(listener); }
  HRESULT STDMETHODCALLTYPE RemoveListener(IUnknown* listener) override {
    return listeners_.RemoveListener(listener);
  }

  // IActivatable: tells the IActivateListener listeners, whatever the state.
  HRESULT STDMETHODCALLTYPE Activate() override;

  // IListItemIndex
  long STDMETHODCALLTYPE GetIndex() override { return index_; }
  HRESULT STDMETHODCALLTYPE SetIndex(long index) override;

 protected:
  void STDMETHODCALLTYPE Shutdown() override;

 private:
  InterfacePtr<IKSOXmlElement> element_;
  InterfacePtr<ITextObject> text_;
  InterfacePtr<IListItems> owner_;
  long index_ = -1;
  ListenerList listeners_;
};
