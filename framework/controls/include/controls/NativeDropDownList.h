#pragma once
// "nativedropdownlist": a drop-down list COMBOBOX with the items of its
// "listitem" children and one selection (IListItems, IDropDownList). Its
// list part is sized when the user first opens it after a move or resize.
#include "controls/ListWindowItems.h"
#include "controls/NativeControl.h"

OSTREL_GUID(CLSID_NativeDropDownList, 0x03EC1870, 0x6A4C, 0x11D4, 0x83, 0x0F, 0x00, 0xD0, 0xB7, 0x72, 0xF2, 0x9D);

class NativeDropDownList : public NativeControl, public IListItems, public IDropDownList {
 public:
  // The most items the opened list shows without scrolling.
  static constexpr long kVisibleItems = 10;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    return NativeControl::QueryInterface(iid, out);
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return NativeControl::AddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return NativeControl::Release(); }
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;

  // The items, the tooltips and the common native attributes.
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;
  HRESULT STDMETHODCALLTYPE HandleMessage(NativeMessage* message) override;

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
  HRESULT STDMETHODCALLTYPE SetItemText(ITextObject* text, long index) override;

  // IDropDownList
  BOOL STDMETHODCALLTYPE IsDropDownList() override { return TRUE; }
  HRESULT STDMETHODCALLTYPE SetSelection(long index) override;
  HRESULT STDMETHODCALLTYPE SelectIndex(long index) override;
  HRESULT STDMETHODCALLTYPE ClearSelectionNotify() override;
  HRESULT STDMETHODCALLTYPE ClearSelection() override;
  long STDMETHODCALLTYPE GetSelection() override;

 protected:
  // Makes the window with the class's styles, then the shared set-up.
  HRESULT CreateListWindow(IKSOXmlElement* element, DWORD exStyle, DWORD style);
  void NotifySelection();

 private:
  // Gives the opened list room for its items.
  void SizeDropDown();

  ListWindowItems items_{kComboBoxMessages};
  bool sizePending_ = true;
};
