/*
 * Holds list items as plain strings in a public vector, so a test can fill or inspect them
 * directly while the code under test goes through the COM interfaces. The selection is a separate
 * number that inserting and removing single items leave alone. Changing it through SelectIndex or
 * ClearSelectionNotify calls the listeners kept by the event source base, while SetSelection and
 * ClearSelection stay silent.
 */
#pragma once
// A drop-down list for actor tests: configured from an element with a "role"
// and a "manager", it keeps its items' texts and its selection, and tells its
// selection listeners when selected with the event.
#include <string>
#include <vector>

#include "FakeEventSource.h"
#include "TestElements.h"
#include "core/text/ShortString.h"
#include "core/text/TextFunctions.h"
#include "interfaces/Events.h"
#include "interfaces/ListItems.h"
#include "interfaces/XmlConfigurable.h"

class FakeDropDown final : public AddFaces<testsupport::FakeEventSource, IXmlConfigurable, IListItems, IDropDownList> {
 public:
  FakeDropDown(const char* role, const char* manager) : AddFaces("droplist"), element_(testsupport::Element("droplist")) {
    element_.With("role", role).With("manager", manager);
  }

  std::vector<std::string> items;
  // -1 means nothing is selected. With 1 selected, removing item 0 leaves the value at 1.
  long selection = -1;

  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetElement(IKSOXmlElement** out) override {
    InterfacePtr<IKSOXmlElement> element = element_;
    return element.CopyTo(out);
  }
  // Adds no reference for the caller, unlike GetElement, so the pointer is good only while this
  // object holds the element.
  IKSOXmlElement* Element() const { return element_; }

  HRESULT STDMETHODCALLTYPE InsertItem(IKSOXmlElement* item, long index) override {
    InterfacePtr<ITextObject> text;
    ShortString copy;
    if (item && SUCCEEDED(item->GetAttributeText("text", text.Receive()))) TextToShortString(text.Get(), copy);
    // Any index outside the list appends: with three items, both -1 and 7 become 3.
    if (index < 0 || index > static_cast<long>(items.size())) index = static_cast<long>(items.size());
    items.insert(items.begin() + index, copy.c_str());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE RemoveItem(long index) override {
    // Stricter than InsertItem: an index equal to the item count is refused.
    if (index < 0 || index >= static_cast<long>(items.size())) return E_INVALIDARG;
    items.erase(items.begin() + index);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE RemoveAllItems() override {
    items.clear();
    selection = -1;
    return S_OK;
  }
  // The search includes start itself, so passing the last hit plus one finds the next match. Both
  // flags are ignored, and texts must match exactly, case included.
  long STDMETHODCALLTYPE FindItem(ITextObject* text, long start, BOOL, BOOL) override {
    ShortString wanted;
    TextToShortString(text, wanted);
    for (long index = start < 0 ? 0 : start; index < static_cast<long>(items.size()); ++index) {
      if (items[index] == wanted.c_str()) return index;
    }
    return -1;
  }
  long STDMETHODCALLTYPE GetTopIndex() override { return 0; }
  HRESULT STDMETHODCALLTYPE SetTopIndex(long) override { return S_OK; }
  long STDMETHODCALLTYPE GetItemCount() override { return static_cast<long>(items.size()); }
  HRESULT STDMETHODCALLTYPE GetItemText(long index, ITextObject** text) override {
    if (index < 0 || index >= static_cast<long>(items.size())) return E_INVALIDARG;
    return CreateTextFromString(items[index].c_str(), text);
  }
  long STDMETHODCALLTYPE GetItemTextLength(long index) override {
    return index >= 0 && index < static_cast<long>(items.size()) ? static_cast<long>(items[index].size()) : -1;
  }
  HRESULT STDMETHODCALLTYPE SetItemText(ITextObject*, long) override { return E_NOTIMPL; }

  BOOL STDMETHODCALLTYPE IsDropDownList() override { return TRUE; }
  HRESULT STDMETHODCALLTYPE SetSelection(long index) override {
    selection = index;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SelectIndex(long index) override {
    // Stored before the listeners run, so one that calls GetSelection sees the new index. They are
    // told even if the index has not changed.
    selection = index;
    Fire<ISelectionListener>([&](ISelectionListener* listener) { listener->SelectionChanged(AsUnknown()); });
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ClearSelectionNotify() override { return SelectIndex(-1); }
  HRESULT STDMETHODCALLTYPE ClearSelection() override { return SetSelection(-1); }
  long STDMETHODCALLTYPE GetSelection() override { return selection; }

 private:
  testsupport::ElementRef element_;
};
