/*
 * Keeps the latest state of one fake control in plain members that a test can read or preset.
 * Calls from different control kinds end in the same few fields: the enabling calls go through
 * Record, a window title shares the text, and the selecting calls end in the one-argument
 * SetSelection. List items are held as strings, and the selection is a bare index that adding or
 * removing items does not adjust. Code that needs the selected text therefore checks the index
 * against the list first. Many calls with nothing to record just return S_OK or a fixed value.
 */
#pragma once
// An actor of any control kind the audience and server managers drive: it
// answers every actor face they ask for and records what they set (text,
// enabled state, toggle state, list items and selection, shown state, title).
#include <string>
#include <vector>

#include "core/com/AggregatableObject.h"
#include "core/text/ShortString.h"
#include "core/text/TextFunctions.h"
#include "kestrin/ControlActorFaces.h"
#include "interfaces/WindowFace.h"
#include "kestrin/WindowActorFaces.h"

class RecordingActor final
    : public MultiInterfaceObject<IKestrinEditTextActor, IKestrinStaticTextActor, IKestrinDropListActor,
                                  IKestrinRadioButtonActor, IKestrinCheckBoxActor, IKestrinButtonActor,
                                  IKestrinBasicWindowActor, IKestrinListboxActor> {
 public:
  // A spinner's or an image's actor is driven as a plain control actor.
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override {
    // The cast names one base, so each request for the plain control face gets the same pointer. A
    // null out falls through to the base class.
    if (out && IsEqualIID(iid, IID_IKestrinControlActor)) return Answer(static_cast<IKestrinButtonActor*>(this), out);
    return MultiInterfaceObject::InnerQueryInterface(iid, out);
  }

  std::string text;
  bool enabled = true;
  // Kept exactly as SetState passes it, with no mapping to checked or unchecked.
  long state = 0;
  // A negative value means that nothing is selected.
  long selection = -1;
  bool shown = true;
  // Net balance of ProgramChange calls, which is 0 again once they are paired.
  int programChanges = 0;
  InterfacePtr<IWindow> window;  // the window a window actor hands out, if any

  // Shared by the control kinds.
  HRESULT STDMETHODCALLTYPE Enable(ULONG flag) override { return Record(static_cast<BYTE>(flag) != 0); }
  // Only the low byte of the flag counts, as in Enable: 0x100 becomes 0 and hides the control.
  HRESULT STDMETHODCALLTYPE Show(ULONG flag) override {
    shown = static_cast<BYTE>(flag) != 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetText(ITextObject* value) override {
    ShortString copy;
    TextToShortString(value, copy);
    // The characters are copied, so what the caller later does with its text object does not alter
    // the record.
    text = copy.c_str();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetText(ITextObject** out) override { return CreateTextFromString(text.c_str(), out); }
  // Tests the whole flag, unlike Enable: 0x100 enables here but disables there.
  HRESULT STDMETHODCALLTYPE SetEnabled(ULONG flag) override { return Record(flag != 0); }

  // Edit text.
  HRESULT STDMETHODCALLTYPE EnableWhole(ULONG flag) override { return Record(flag != 0); }
  HRESULT STDMETHODCALLTYPE ProgramChange(ULONG flag) override {
    // A zero flag counts up and a nonzero flag counts down. The flags 0, 0, 1 leave 1, which shows
    // one change still open.
    programChanges += flag == 0 ? 1 : -1;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetEditMode(ULONG) override { return S_OK; }
  // This two-argument overload is the edit text's range and leaves the list selection alone.
  HRESULT STDMETHODCALLTYPE SetSelection(long, long) override { return S_OK; }
  long STDMETHODCALLTYPE GetMaxCharacters() override { return 0; }
  HRESULT STDMETHODCALLTYPE SetReadOnly(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved13(ULONG) override { return S_OK; }

  // Static text.
  HRESULT STDMETHODCALLTYPE SetVisible(ULONG flag) override { return Show(flag); }

  // Drop list and list box: the items' texts are kept.
  long items = 0;
  // InsertItem, RemoveItem and RemoveAllItems change this and the items count together. A new
  // method that alters the list must do the same.
  std::vector<std::string> itemTexts;
  HRESULT STDMETHODCALLTYPE AddItem(IKSOXmlElement* item) override {
    // Passing the current size as the index makes the insertion an append.
    return InsertItem(item, static_cast<long>(itemTexts.size()));
  }
  HRESULT STDMETHODCALLTYPE InsertItem(IKSOXmlElement* item, long index) override {
    // This local hides the member of the same name, so adding an item does not touch the control's
    // recorded text.
    InterfacePtr<ITextObject> text;
    ShortString copy;
    // An item that is null or has no "text" attribute skips the conversion but still takes a place
    // in the list, so later positions match the calls made.
    if (item && SUCCEEDED(item->GetAttributeText("text", text.Receive()))) TextToShortString(text.Get(), copy);
    // An index outside the list means the end. With 3 items, 3 appends as it stands, and -1 or 7
    // is turned into 3.
    if (index < 0 || index > static_cast<long>(itemTexts.size())) index = static_cast<long>(itemTexts.size());
    itemTexts.insert(itemTexts.begin() + index, copy.c_str());
    ++items;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE CountItem(ULONG, ULONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RemoveItem(long index) override {
    // An index with no item is refused here and in the item text calls, where InsertItem would
    // move it to the end.
    if (index < 0 || index >= static_cast<long>(itemTexts.size())) return E_INVALIDARG;
    itemTexts.erase(itemTexts.begin() + index);
    --items;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE UncountItem() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RemoveSelectedItem() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RemoveAllItems() override {
    items = 0;
    itemTexts.clear();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SelectIndex(long index) override { return SetSelection(index); }
  HRESULT STDMETHODCALLTYPE SetSelection(long index) override {
    // Stored without a range check, so a test sees the very index the manager asked for, even if
    // the list has no such item.
    selection = index;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetSelection(long* index) override {
    *index = selection;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetSelectedText(ITextObject** text, long* index) override {
    // With no valid selection the text pointer is left as the caller set it, while the index is
    // still written below.
    if (text && selection >= 0 && selection < static_cast<long>(itemTexts.size())) {
      CreateTextFromString(itemTexts[selection].c_str(), text);
    }
    return GetSelection(index);
  }
  // The selected item's text ("" for none).
  std::string Selected() const {
    // The upper check matters after removals. With two items and selection 1, removing item 1
    // leaves the index past the end, and the answer is "".
    return selection >= 0 && selection < static_cast<long>(itemTexts.size()) ? itemTexts[selection] : "";
  }

  // List box.
  HRESULT STDMETHODCALLTYPE Reserved6() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved7() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SelectItem(long index) override { return SetSelection(index); }
  // Selecting an item replaces the earlier choice, because this actor holds a single selection
  // even when used as a list box.
  HRESULT STDMETHODCALLTYPE SetItemSelected(long index) override { return SetSelection(index); }
  HRESULT STDMETHODCALLTYPE GetSelectedIndex(ULONG, long* index) override { return GetSelection(index); }
  HRESULT STDMETHODCALLTYPE GetSelectedItems(long*, long* count) override {
    *count = selection >= 0 ? 1 : 0;
    return S_OK;
  }
  // Looks only at the sign of the index, not at the list, so it returns 0 or 1.
  long STDMETHODCALLTYPE GetSelectedCount() override { return selection >= 0 ? 1 : 0; }
  HRESULT STDMETHODCALLTYPE SetItemText(ITextObject* value, long index) override {
    if (index < 0 || index >= static_cast<long>(itemTexts.size())) return E_INVALIDARG;
    ShortString copy;
    TextToShortString(value, copy);
    itemTexts[index] = copy.c_str();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetItemText(long index, ITextObject** value) override {
    if (index < 0 || index >= static_cast<long>(itemTexts.size())) return E_INVALIDARG;
    return CreateTextFromString(itemTexts[index].c_str(), value);
  }
  // Answers -1 whatever the list holds, so a test cannot rely on a search finding an item.
  long STDMETHODCALLTYPE FindItem(ITextObject*, long, BOOL, BOOL) override { return -1; }

  // Radio button and check box.
  HRESULT STDMETHODCALLTYPE SetState(long value) override {
    state = value;
    return S_OK;
  }
  long STDMETHODCALLTYPE GetState() override { return state; }

  // Button.
  HRESULT STDMETHODCALLTYPE Reserved5() override { return S_OK; }
  // Reads the flag that Enable, SetEnabled and EnableWhole all write, whichever face the manager
  // used.
  BOOL STDMETHODCALLTYPE IsEnabled() override { return enabled; }
  HRESULT STDMETHODCALLTYPE Reserved8() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved9() override { return S_OK; }

  // Basic window: the title is the text.
  HRESULT STDMETHODCALLTYPE ShowWindow(BOOL show) override {
    // Shares its flag with Show and SetVisible, but tests the whole value and not just the low
    // byte.
    shown = show != FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE CloseWindow() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE FixMinimumSize() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetWindow(IWindow** out) override {
    // With no window set, the call fails and leaves out unwritten.
    return window.IsSet() ? window.CopyTo(out) : E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetTitle(ITextObject* title) override { return SetText(title); }
  HRESULT STDMETHODCALLTYPE GetTitle(ITextObject** title) override { return GetText(title); }
  BOOL STDMETHODCALLTYPE IsVisible() override { return shown; }
  BOOL STDMETHODCALLTYPE IsTopmostWindow() override { return TRUE; }
  long STDMETHODCALLTYPE GetActivationValue() override { return 0; }
  HRESULT STDMETHODCALLTYPE SetHideOnClose(BOOL) override { return S_OK; }

 private:
  HRESULT Record(bool on) {
    enabled = on;
    return S_OK;
  }
};
