#pragma once
// "nativechecklistbox": an owner-drawn LISTBOX whose items ("checklistitem"
// children, with "text" and "initialcheckedstate") each show a check box.
// Space toggles the selected item, a click in an item's check box or a
// double click anywhere on it toggles that item; ICheckStateListener
// listeners hear of each toggle.
//
// Attributes: "selecttype" ("singleline", "multiline"), "enabledtooltip",
// "disabledtooltip", the native controls' common attributes.
#include <vector>

#include "controls/native/NativeListBox.h"
#include "core/com/InterfacePtr.h"
#include "excomponents/native/CheckListItem.h"
#include "interfaces/ExtendedFaces.h"

class NativeCheckListBox final : public AddFaces<NativeListBox, ICheckListBox> {
 public:
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;
  HRESULT STDMETHODCALLTYPE HandleMessage(NativeMessage* message) override;
  void STDMETHODCALLTYPE Shutdown() override;

  // IListItems: an item added by code starts unchecked.
  HRESULT STDMETHODCALLTYPE InsertItem(IKSOXmlElement* item, long index) override;
  HRESULT STDMETHODCALLTYPE RemoveItem(long index) override;
  HRESULT STDMETHODCALLTYPE RemoveAllItems() override;

  // ICheckListBox
  HRESULT STDMETHODCALLTYPE SetChecked(long index, long state) override;
  HRESULT STDMETHODCALLTYPE SetCheckedAndNotify(long index, long state) override;
  HRESULT STDMETHODCALLTYPE UncheckAllAndNotify() override;
  HRESULT STDMETHODCALLTYPE UncheckAll() override;
  long STDMETHODCALLTYPE IsChecked(long index) override;
  long STDMETHODCALLTYPE GetCheckedCount() override;
  HRESULT STDMETHODCALLTYPE GetCheckedIndices(long* indices, long* count) override;

  // The check box of an item in client coordinates (empty for an invalid
  // index).
  RECT CheckBoxRect(long index);

 private:
  struct Entry {
    InterfacePtr<CheckListItem> item;
    long checked;
  };
  HRESULT AddEntry(IKSOXmlElement* element, long index, bool fromLayout);
  void Renumber();
  bool IsValid(long index) const { return index >= 0 && index < static_cast<long>(entries_.size()); }
  HRESULT Toggle(long index);
  // The item under a point of the client area, or -1.
  long ItemAt(LPARAM point);
  void DrawItem(const DRAWITEMSTRUCT& draw);
  HRESULT UncheckEach(HRESULT (STDMETHODCALLTYPE NativeCheckListBox::*set)(long, long));

  std::vector<Entry> entries_;
  HBITMAP checkBoxes_ = nullptr;
  SIZE cell_{13, 13};
};
