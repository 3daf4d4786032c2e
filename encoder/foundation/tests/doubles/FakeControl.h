/*
 * Stands in for several kinds of control at once, with its state in public fields that a test can
 * set beforehand and read afterwards. Some calls only store what they are given, while SelectItem,
 * SetState, Type and the focus calls store first and then fire the matching listener event. Item
 * and value changes also go to the log. A request for an interface passes InnerQueryInterface
 * first, which can hide the toggle, and Face adds two more ids.
 */
#pragma once
// One control for the control actor tests, answering the faces of a list,
// a toggle, an edit and a value control with its steps. It keeps its listeners and fires
// the events the actors listen to; it is configured from an element, so an
// actor can read its "role" and "edittype". Calls that change it are logged:
// "InsertItem 0", "RemoveItem 2", "SetValue 12".
#include <string>

#include "FakeEventSource.h"
#include "interfaces/ControlState.h"
#include "interfaces/EditTextFace.h"
#include "interfaces/Input.h"
#include "interfaces/ListItems.h"
#include "interfaces/RangeControl.h"
#include "interfaces/XmlConfigurable.h"

class FakeControl final : public AddFaces<testsupport::FakeEventSource,
                                          IXmlConfigurable,
                                          IListItems,
                                          IListControl,
                                          IToggleState,
                                          IEditText,
                                          IFocusable,
                                          IValueControl,
                                          IRangeControl> {
 public:
  // Without an element the control still works, but GetElement then fails with E_FAIL.
  explicit FakeControl(IKSOXmlElement* element) : AddFaces("control"), element_(element) {}

  // Only a count: no item's content is kept, so a test can simply set the length it wants.
  long items = 0;
  // At most one item is selected, and a negative index means none.
  long selected = -1;
  // A failure code set here makes RemoveItem return it with `items` unchanged. The attempt is
  // still logged.
  HRESULT removeResult = S_OK;
  long state = 0;
  bool focused = false;
  BOOL enabled = TRUE;
  double value = 0.0;
  double increment = 1.0;
  double pageIncrement = 10.0;
  InterfacePtr<ITextObject> text;
  // Set to false to play a control that is no toggle.
  bool answersToggle = true;

  // IToggleState by choice.
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override {
    // Has to come before the base call, which would otherwise find IToggleState among the class's
    // own faces.
    if (IsEqualIID(iid, IID_IToggleState) && !answersToggle) return Answer(nullptr, out);
    return AddFaces::InnerQueryInterface(iid, out);
  }

  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetElement(IKSOXmlElement** out) override {
    return element_.IsSet() ? element_.CopyTo(out) : E_FAIL;
  }

  HRESULT STDMETHODCALLTYPE InsertItem(IKSOXmlElement*, long index) override {
    Write("InsertItem " + std::to_string(index));
    // Counts up whatever the index; the position appears only in the log.
    ++items;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE RemoveItem(long index) override {
    Write("RemoveItem " + std::to_string(index));
    if (FAILED(removeResult)) return removeResult;
    --items;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE RemoveAllItems() override { return E_NOTIMPL; }
  long STDMETHODCALLTYPE FindItem(ITextObject*, long, BOOL, BOOL) override { return -1; }
  long STDMETHODCALLTYPE GetTopIndex() override { return 0; }
  HRESULT STDMETHODCALLTYPE SetTopIndex(long) override { return S_OK; }
  long STDMETHODCALLTYPE GetItemCount() override { return items; }
  HRESULT STDMETHODCALLTYPE GetItemText(long, ITextObject**) override { return E_NOTIMPL; }
  long STDMETHODCALLTYPE GetItemTextLength(long) override { return 0; }
  HRESULT STDMETHODCALLTYPE SetItemText(ITextObject*, long) override { return S_OK; }

  BOOL STDMETHODCALLTYPE IsSelectable() override { return TRUE; }
  BOOL STDMETHODCALLTYPE IsMultiSelect() override { return FALSE; }
  HRESULT STDMETHODCALLTYPE SetItemSelected(long index, BOOL) override {
    // Stores the index without an event, unlike SelectItem below.
    selected = index;
    return S_OK;
  }
  // Selects and tells the listeners.
  HRESULT STDMETHODCALLTYPE SelectItem(long index, BOOL) override {
    // Stored before the event, so a listener that asks for the selection sees the new one.
    selected = index;
    Fire<ISelectionListener>([&](ISelectionListener* l) { l->SelectionChanged(AsUnknown()); });
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ClearSelection() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE ClearAllSelected() override { return S_OK; }
  BOOL STDMETHODCALLTYPE IsItemSelected(long index) override { return index == selected; }
  long STDMETHODCALLTYPE GetSelectedCount() override { return selected < 0 ? 0 : 1; }
  // `count` carries the room in `indices` on the way in and the number selected on the way out.
  // With item 3 selected and room for 0, nothing is stored but the count still becomes 1; with
  // room for 5, indices[0] is 3 and the count 1.
  HRESULT STDMETHODCALLTYPE GetSelectedItems(long* indices, long* count) override {
    if (selected < 0) {
      *count = 0;
      return S_OK;
    }
    if (*count > 0) indices[0] = selected;
    *count = 1;
    return S_OK;
  }

  long STDMETHODCALLTYPE GetState() override { return state; }
  // Sets and tells the listeners.
  HRESULT STDMETHODCALLTYPE SetState(long newState) override {
    state = newState;
    // Fires even if the state is the same as before, and hands listeners the new state along with
    // the control.
    Fire<IToggleListener>([&](IToggleListener* l) { l->StateChanged(this, newState); });
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE SetText(ITextObject* newText) override {
    // Changes the text without an event; Type is the call that tells the listeners.
    text = InterfacePtr<ITextObject>(newText);
    return S_OK;
  }
  // Before a text is set this fails and leaves `out` alone, while GetTextLength answers 0.
  HRESULT STDMETHODCALLTYPE GetText(ITextObject** out) override { return text.IsSet() ? text.CopyTo(out) : E_FAIL; }
  long STDMETHODCALLTYPE GetTextLength() override { return text.IsSet() ? text->GetLength() : 0; }
  BOOL STDMETHODCALLTYPE IsPassword() override { return FALSE; }
  BOOL STDMETHODCALLTYPE IsReadOnly() override { return FALSE; }
  HRESULT STDMETHODCALLTYPE SetReadOnly(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetSelection(long*, long*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetSelection(long, long) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetSelectedText(ITextObject**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ReplaceSelection(ITextObject*) override { return E_NOTIMPL; }
  long STDMETHODCALLTYPE GetMaxCharacters() override { return 0; }
  HRESULT STDMETHODCALLTYPE SetMaxCharacters(long) override { return S_OK; }
  // The user typed: the text changes and the listeners are told.
  void Type(ITextObject* newText) {
    text = InterfacePtr<ITextObject>(newText);
    Fire<ITextListener>([&](ITextListener* l) { l->TextChanged(AsUnknown()); });
  }

  HRESULT STDMETHODCALLTYPE SetEnabled(BOOL on) override {
    enabled = on;
    return S_OK;
  }
  BOOL STDMETHODCALLTYPE IsEnabled() override { return enabled; }
  BOOL STDMETHODCALLTYPE IsEffectivelyEnabled() override { return enabled; }

  HRESULT STDMETHODCALLTYPE TakeFocus() override {
    // Focus already held brings no second event. As the flag changes before the event goes out, a
    // listener that calls TakeFocus again returns here instead of looping.
    if (focused) return S_OK;
    focused = true;
    Fire<IFocusListener>([&](IFocusListener* l) { l->FocusGained(this); });
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ReleaseFocus() override {
    // The mirror of TakeFocus: FocusLost goes out only if focus was held, and HasFocus is already
    // false by then.
    if (!focused) return S_OK;
    focused = false;
    Fire<IFocusListener>([&](IFocusListener* l) { l->FocusLost(this); });
    return S_OK;
  }
  BOOL STDMETHODCALLTYPE HasFocus() override { return focused; }
  BOOL STDMETHODCALLTYPE IsFocusable() override { return TRUE; }
  BOOL STDMETHODCALLTYPE IsDefaultButton() override { return FALSE; }
  BOOL STDMETHODCALLTYPE IsCancelButton() override { return FALSE; }

  HRESULT STDMETHODCALLTYPE SetRange(double, double) override { return S_OK; }
  // Fixed limits of -12 to 12, whatever SetRange was given; SetValue doesn't clamp to them either.
  HRESULT STDMETHODCALLTYPE GetRange(double* minimum, double* maximum) override {
    *minimum = -12;
    *maximum = 12;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetValue(double newValue) override {
    // std::to_string writes a double with six decimals, so a value of 12 is passed on as "SetValue
    // 12.000000".
    Write("SetValue " + std::to_string(newValue));
    value = newValue;
    return S_OK;
  }
  double STDMETHODCALLTYPE GetValue() override { return value; }

  double STDMETHODCALLTYPE GetIncrement() override { return increment; }
  HRESULT STDMETHODCALLTYPE SetIncrement(double newIncrement) override {
    increment = newIncrement;
    return S_OK;
  }
  double STDMETHODCALLTYPE GetPageIncrement() override { return pageIncrement; }
  HRESULT STDMETHODCALLTYPE SetPageIncrement(double newIncrement) override {
    pageIncrement = newIncrement;
    return S_OK;
  }

 protected:
  // The faces answered under a second id.
  void* Face(REFIID iid) override {
    // The cast chooses which base's pointer to hand out, since with several bases each face has
    // its own address. Ids not named here go on to the base class.
    if (IsEqualIID(iid, IID_IOstrelComponentEx)) return static_cast<IOstrelComponent*>(this);
    if (IsEqualIID(iid, IID_ITextProperty)) return static_cast<IEditText*>(this);
    return FakeEventSource::Face(iid);
  }

 private:
  InterfacePtr<IKSOXmlElement> element_;
};
