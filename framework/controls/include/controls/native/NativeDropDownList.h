#pragma once
// "nativedropdownlist": a drop-down list COMBOBOX with the items of its
// "listitem" children and one selection (IListItems, IDropDownList). Its
// list part is sized when the user first opens it after a move or resize.
#include "controls/native/NativeListWindow.h"
#include "interfaces/ControlClasses.h"

class NativeDropDownList : public AddFaces<NativeListWindow, IDropDownList> {
 public:
  NativeDropDownList() : AddFaces(kComboBoxMessages) {}

  // The most items the opened list shows without scrolling.
  static constexpr long kVisibleItems = 10;


  // The items, the tooltips and the common native attributes.
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;
  HRESULT STDMETHODCALLTYPE HandleMessage(NativeMessage* message) override;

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
  bool IsSelected(long index) override { return index >= 0 && GetSelection() == index; }
  void Reselect(long index) override { SetSelection(index); }

 private:
  // Gives the opened list room for its items.
  void SizeDropDown();

  bool sizePending_ = true;
};
