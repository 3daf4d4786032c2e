/*
 * Declares a list box control that joins the shared native control base to two interfaces, one for
 * the items and one for the selection. Item access is built on a message helper set up for list
 * boxes, while the selection mode is a flag of the control itself. Reference counting and
 * interface queries go through the base, whichever interface a caller holds.
 */
#pragma once
// "nativelistbox": a LISTBOX window with the items of its "listitem"
// children, single- or multi-select, answering IListItems and IListControl.
#include "controls/ListWindowItems.h"
#include "controls/NativeControl.h"

OSTREL_GUID(CLSID_NativeListBox, 0x1C56FC20, 0xD037, 0x11D3, 0x94, 0xE8, 0x00, 0xD0, 0xB7, 0x14, 0x16, 0x89);

class NativeListBox : public NativeControl, public IListItems, public IListControl {
 public:
  // The interface bases declare the three IUnknown methods again, so one override of each sends
  // every base to NativeControl's identity and single reference count; without them the class
  // would stay abstract.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    return NativeControl::QueryInterface(iid, out);
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return NativeControl::AddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return NativeControl::Release(); }
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;

  // "selecttype" ("singleline" or "multiline"), the items, the tooltips and
  // the common native attributes.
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

  // IListControl
  BOOL STDMETHODCALLTYPE IsSelectable() override { return TRUE; }
  // The bool converts to exactly 1 or 0, which are TRUE and FALSE.
  BOOL STDMETHODCALLTYPE IsMultiSelect() override { return multiSelect_; }
  HRESULT STDMETHODCALLTYPE SetItemSelected(long index, BOOL selected) override;
  HRESULT STDMETHODCALLTYPE SelectItem(long index, BOOL selected) override;
  HRESULT STDMETHODCALLTYPE ClearSelection() override;
  HRESULT STDMETHODCALLTYPE ClearAllSelected() override;
  BOOL STDMETHODCALLTYPE IsItemSelected(long index) override;
  long STDMETHODCALLTYPE GetSelectedCount() override;
  HRESULT STDMETHODCALLTYPE GetSelectedItems(long* indices, long* count) override;

 private:
  void NotifySelection();

  ListWindowItems items_{kListBoxMessages};
  // Must agree with the window's style: Windows accepts LB_SETSEL only for multiple-selection list
  // boxes and LB_SETCURSEL only for single-selection ones.
  bool multiSelect_ = false;
};
