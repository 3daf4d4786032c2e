/*
 * Wraps a Win32 LISTBOX window as a control. Configure picks the selection mode, creates the
 * window and then loads the items; item calls go to items_ with the window handle, and selection
 * calls become LB_ messages. multiSelect_ decides which messages are used, because Windows has
 * separate ones for single and multiple selection lists. Listeners hear of a selection change from
 * the user through HandleMessage, and of one made in code through SelectItem or ClearSelection;
 * SetItemSelected and ClearAllSelected change it silently.
 */
#include "controls/NativeListBox.h"

#include <vector>

#include "core/EventFunctors.h"

namespace {
// LBS_NOTIFY makes the list send the LBN_ codes that HandleMessage relies on; LBS_NOINTEGRALHEIGHT
// keeps the given height instead of trimming it to whole rows.
constexpr DWORD kListStyle = WS_CHILD | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT |
                             LBS_WANTKEYBOARDINPUT;
constexpr DWORD kMultiSelectStyle = LBS_MULTIPLESEL | LBS_EXTENDEDSEL;
}  // namespace

HRESULT NativeListBox::InnerQueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  if (IsEqualIID(iid, IID_IListItems)) return Answer(static_cast<IListItems*>(this), out);
  if (IsEqualIID(iid, IID_IListControl)) return Answer(static_cast<IListControl*>(this), out);
  return NativeControl::InnerQueryInterface(iid, out);
}

// The order matters: the selection mode must be known before the window is created, as it is part
// of the window style, and the window must exist before items can be loaded into it.
HRESULT NativeListBox::Configure(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  ShortString selectType;
  if (GetAttributeReader(element).ReadString("selecttype", &selectType, false)) {
    if (SameWord(selectType.c_str(), "multiline")) {
      multiSelect_ = true;
    } else if (!SameWord(selectType.c_str(), "singleline")) {
      // An unknown word is reported but does not fail the control; multiSelect_ keeps its value.
      ReportError("selecttype option not recognized ", selectType.c_str());
    }
  }
  const HRESULT hr = CreateControlWindow(WS_EX_CLIENTEDGE, "LISTBOX", kListStyle | (multiSelect_ ? kMultiSelectStyle : 0));
  if (FAILED(hr)) return hr;
  // Items selected while loading go through SelectItem, so listeners are notified of them too.
  items_.Load(GetWindow(), element, [this](long index) { SelectItem(index, TRUE); });
  ReadTooltips(element, {"enabledtooltip", "disabledtooltip"});
  return NativeControl::Configure(element);
}

HRESULT NativeListBox::HandleMessage(NativeMessage* message) {
  if (!message) return E_INVALIDARG;
  if (message->message == WM_COMMAND) {
    // The high word of wParam carries the notification code.
    switch (HIWORD(message->wParam)) {
      case LBN_SELCHANGE:
        NotifySelection();
        return S_OK;
      case LBN_DBLCLK: {
        // The caret index names the activated item in both selection modes.
        ListItemFunctor activated(Identity(), static_cast<long>(Send(LB_GETCARETINDEX)));
        NotifyListeners(activated);
        return S_OK;
      }
      default:
        break;
    }
  }
  return NativeControl::HandleMessage(message);
}

void NativeListBox::NotifySelection() {
  SelectionFunctor changed(Identity());
  NotifyListeners(changed);
}

// --- IListItems -----------------------------------------------------------

HRESULT NativeListBox::InsertItem(IKSOXmlElement* item, long index) {
  return items_.Insert(GetWindow(), item, index);
}

HRESULT NativeListBox::RemoveItem(long index) {
  return items_.Remove(GetWindow(), index);
}

HRESULT NativeListBox::RemoveAllItems() {
  return items_.RemoveAll(GetWindow());
}

long NativeListBox::FindItem(ITextObject* text, long start, BOOL exact, BOOL backward) {
  return items_.Find(GetWindow(), text, start, exact, backward);
}

long NativeListBox::GetTopIndex() {
  return items_.TopIndex(GetWindow());
}

HRESULT NativeListBox::SetTopIndex(long index) {
  return items_.SetTopIndex(GetWindow(), index);
}

long NativeListBox::GetItemCount() {
  return items_.Count(GetWindow());
}

HRESULT NativeListBox::GetItemText(long index, ITextObject** text) {
  return items_.Text(GetWindow(), index, text);
}

long NativeListBox::GetItemTextLength(long index) {
  return items_.TextLength(GetWindow(), index);
}

// The selection is read before the text is replaced and put back afterwards, in case the
// replacement loses it. SetItemSelected is used so that listeners don't see a change.
HRESULT NativeListBox::SetItemText(ITextObject* text, long index) {
  const BOOL selected = IsItemSelected(index);
  const HRESULT hr = items_.SetText(GetWindow(), text, index);
  if (SUCCEEDED(hr) && selected) SetItemSelected(index, TRUE);
  return hr;
}

// --- IListControl ---------------------------------------------------------

HRESULT NativeListBox::SetItemSelected(long index, BOOL selected) {
  // The range check keeps out -1, which LB_SETSEL would apply to every item and LB_SETCURSEL would
  // take as "select nothing".
  if (index < 0 || index >= GetItemCount()) return E_FAIL;
  if (multiSelect_) return Send(LB_SETSEL, selected ? TRUE : FALSE, index) == LB_ERR ? E_FAIL : S_OK;
  if (selected) return Send(LB_SETCURSEL, static_cast<WPARAM>(index)) == LB_ERR ? E_FAIL : S_OK;
  // Deselecting an item that isn't the selected one leaves the selection alone. LB_SETCURSEL
  // returns LB_ERR for -1 even when it works, so the result is not checked.
  if (IsItemSelected(index)) Send(LB_SETCURSEL, static_cast<WPARAM>(-1));
  return S_OK;
}

// Windows sends no LBN_SELCHANGE for a selection set by message, so listeners are told here. They
// are also told when the item already had the requested state.
HRESULT NativeListBox::SelectItem(long index, BOOL selected) {
  const HRESULT hr = SetItemSelected(index, selected);
  if (SUCCEEDED(hr)) NotifySelection();
  return hr;
}

HRESULT NativeListBox::ClearAllSelected() {
  if (multiSelect_) {
    // Index -1 addresses all items at once.
    Send(LB_SETSEL, FALSE, -1);
  } else {
    Send(LB_SETCURSEL, static_cast<WPARAM>(-1));
  }
  return S_OK;
}

HRESULT NativeListBox::ClearSelection() {
  const HRESULT hr = ClearAllSelected();
  if (SUCCEEDED(hr)) NotifySelection();
  return hr;
}

BOOL NativeListBox::IsItemSelected(long index) {
  // LB_GETSEL returns LB_ERR, a negative value, for an index past the end, so such an item counts
  // as not selected.
  return index >= 0 && Send(LB_GETSEL, static_cast<WPARAM>(index)) > 0;
}

long NativeListBox::GetSelectedCount() {
  // LB_GETSELCOUNT works only on multiple selection lists; a single selection list answers with
  // LB_ERR.
  if (multiSelect_) return static_cast<long>(Send(LB_GETSELCOUNT));
  return Send(LB_GETCURSEL) >= 0 ? 1 : 0;
}

// On entry *count is the room in indices, on return the number of entries written. With items 2, 5
// and 7 selected and *count at 2, a multiple selection list gives 2 and 5 and leaves *count at 2.
// A count of zero or less succeeds and changes nothing.
HRESULT NativeListBox::GetSelectedItems(long* indices, long* count) {
  if (!indices || !count) return E_FAIL;
  if (*count <= 0) return S_OK;
  if (!multiSelect_) {
    const long selected = static_cast<long>(Send(LB_GETCURSEL));
    *count = selected >= 0 ? 1 : 0;
    if (selected >= 0) indices[0] = selected;
    return S_OK;
  }
  // LB_GETSELITEMS fills an array of int, so the indices are collected here and then copied to the
  // caller's longs.
  std::vector<int> found(static_cast<size_t>(*count));
  const LRESULT written = Send(LB_GETSELITEMS, found.size(), reinterpret_cast<LPARAM>(found.data()));
  *count = written > 0 ? static_cast<long>(written) : 0;
  for (long i = 0; i < *count; ++i) indices[i] = found[static_cast<size_t>(i)];
  return S_OK;
}
