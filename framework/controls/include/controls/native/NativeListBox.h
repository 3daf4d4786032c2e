#pragma once
// "nativelistbox": a LISTBOX window with the items of its "listitem"
// children, single- or multi-select, answering IListItems and IListControl.
#include "controls/native/NativeListWindow.h"
#include "interfaces/ControlClasses.h"

class NativeListBox : public AddFaces<NativeListWindow, IListControl> {
 public:
  NativeListBox() : AddFaces(kListBoxMessages) {}


  // "selecttype" ("singleline" or "multiline"), the items, the tooltips and
  // the common native attributes.
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;
  HRESULT STDMETHODCALLTYPE HandleMessage(NativeMessage* message) override;

  // IListControl
  BOOL STDMETHODCALLTYPE IsSelectable() override { return TRUE; }
  BOOL STDMETHODCALLTYPE IsMultiSelect() override { return multiSelect_; }
  HRESULT STDMETHODCALLTYPE SetItemSelected(long index, BOOL selected) override;
  HRESULT STDMETHODCALLTYPE SelectItem(long index, BOOL selected) override;
  HRESULT STDMETHODCALLTYPE ClearSelection() override;
  HRESULT STDMETHODCALLTYPE ClearAllSelected() override;
  BOOL STDMETHODCALLTYPE IsItemSelected(long index) override;
  long STDMETHODCALLTYPE GetSelectedCount() override;
  HRESULT STDMETHODCALLTYPE GetSelectedItems(long* indices, long* count) override;

 protected:
  bool IsSelected(long index) override { return IsItemSelected(index) != FALSE; }
  void Reselect(long index) override { SetItemSelected(index, TRUE); }

 private:
  bool multiSelect_ = false;
};
