#pragma once
// What the list windows share (nativelistbox, nativedropdownlist and with it
// nativecombobox): IListItems over the window's own messages, and the
// selection event.
#include "controls/lists/ListWindowItems.h"
#include "controls/native/NativeControl.h"

class NativeListWindow : public AddFaces<NativeControl, IListItems> {
 public:

  // IListItems
  HRESULT STDMETHODCALLTYPE InsertItem(IKSOXmlElement* item, long index) override;
  HRESULT STDMETHODCALLTYPE RemoveItem(long index) override;
  HRESULT STDMETHODCALLTYPE RemoveAllItems() override;
  long STDMETHODCALLTYPE FindItem(ITextObject* text, long start, BOOL exact, BOOL backward) override;
  long STDMETHODCALLTYPE GetTopIndex() override;
  HRESULT STDMETHODCALLTYPE SetTopIndex(long index) override;
  long STDMETHODCALLTYPE GetItemCount() override;
  HRESULT STDMETHODCALLTYPE GetItemText(long index, ITextObject** text) override;
  long STDMETHODCALLTYPE GetItemTextLength(long index) override;
  // A selected item stays selected under its new text.
  HRESULT STDMETHODCALLTYPE SetItemText(ITextObject* text, long index) override;

 protected:
  explicit NativeListWindow(const ListMessages& messages) : items_(messages) {}

  const ListWindowItems& Items() const { return items_; }
  void NotifySelection();
  virtual bool IsSelected(long index) = 0;
  // Selects the item again, telling nobody.
  virtual void Reselect(long index) = 0;

 private:
  ListWindowItems items_;
};
