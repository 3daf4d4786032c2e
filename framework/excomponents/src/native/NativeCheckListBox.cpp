/*
 * Wraps a system list box whose rows carry a check box drawn by this code. entries_ runs parallel
 * to the window's strings: adding or removing a row changes both and renumbers the items, so an
 * index means the same row in either. A click on the box, a double click or the space bar goes
 * through Toggle to SetCheckedAndNotify, which updates the entry and its item and then tells the
 * listeners. SetChecked and the item's SetState call each other, and the exchange stops once the
 * item holds the new value.
 */
#include "excomponents/native/NativeCheckListBox.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "core/attributes/AttributeValues.h"
#include "core/components/EventFunctor.h"
#include "core/text/TextFunctions.h"
#include "excomponents/elements/ElementHelpers.h"

namespace {

// OBM_CHECKBOXES of the system's bitmaps (winuser.h gives it only with
// OEMRESOURCE): four columns by three rows of check-box faces.
constexpr int kCheckBoxesBitmap = 32759;

// The item data holds no pointers here, so the strings stay the window's:
// LBS_HASSTRINGS lets the list-box base read and find them as it does in a
// plain list box.
constexpr DWORD kStyle = WS_CHILD | WS_VSCROLL | WS_TABSTOP | LBS_NOINTEGRALHEIGHT | LBS_WANTKEYBOARDINPUT |
                         LBS_OWNERDRAWFIXED | LBS_NOTIFY | LBS_HASSTRINGS;
constexpr DWORD kMultiSelect = LBS_MULTIPLESEL | LBS_EXTENDEDSEL;

using CheckStateFunctor = EventCall<&ICheckStateListener::CheckStateChanged, SenderHold::Identity>;

}  // namespace

HRESULT NativeCheckListBox::Configure(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  bool multiSelect = false;
  ShortString selectType;
  if (SUCCEEDED(GetAttributeString(element, "selecttype", selectType))) {
    if (SameWord(selectType.c_str(), "multiline")) {
      multiSelect = true;
    } else if (!SameWord(selectType.c_str(), "singleline")) {
      ReportError("Selecttype option not recognized ", selectType.c_str());
    }
  }
  // The window has to exist first, since the items further down are inserted into it as strings.
  HRESULT hr = CreateControlWindow(WS_EX_CLIENTEDGE, "LISTBOX", kStyle | (multiSelect ? kMultiSelect : 0));
  if (FAILED(hr)) return hr;
  ReadTooltips(element, {"enabledtooltip", "disabledtooltip"});
  if (!checkBoxes_) checkBoxes_ = LoadBitmapA(nullptr, MAKEINTRESOURCEA(kCheckBoxesBitmap));
  BITMAP bitmap{};
  if (checkBoxes_ && GetObjectA(checkBoxes_, sizeof(bitmap), &bitmap) == sizeof(bitmap)) {
    // A bitmap of 52 by 39 pixels gives a cell of 13 by 13.
    cell_ = {bitmap.bmWidth / 4, bitmap.bmHeight / 3};
  }
  if (FAILED(hr = NativeListWindow::Configure(element))) return hr;
  for (const NamedChildElement& child : ChildElementsOf(element)) {
    // An entry that fails is left out, and the ones after it are still added.
    if (_stricmp(child.name.c_str(), "checklistitem") == 0) AddEntry(child.element.Get(), -1, true);
  }
  return S_OK;
}

void NativeCheckListBox::Shutdown() {
  // An item may outlive the list through other references, so its pointer back is cleared first.
  for (Entry& entry : entries_) entry.item->SetBox(nullptr);
  entries_.clear();
  if (checkBoxes_) DeleteObject(checkBoxes_);
  checkBoxes_ = nullptr;
  NativeListBox::Shutdown();
}

HRESULT NativeCheckListBox::AddEntry(IKSOXmlElement* element, long index, bool fromLayout) {
  IUnknown* made = nullptr;
  HRESULT hr = CreateAggregatable<CheckListItem>(nullptr, &made);
  if (FAILED(hr)) return hr;
  // The object's own IUnknown is the object itself.
  const auto item = InterfacePtr<CheckListItem>::Adopt(static_cast<CheckListItem*>(static_cast<AggregatableObject*>(made)));
  hr = item->Configure(element);
  if (FAILED(hr)) return hr;
  // Only items from the layout keep the state that Configure read; an item added from code starts
  // without it.
  if (!fromLayout) item->ClearState();
  ShortString text;
  InterfacePtr<ITextObject> itemText;
  if (FAILED(hr = item->GetText(itemText.Receive())) || FAILED(hr = TextToShortString(itemText.Get(), text))) return hr;
  // An index that names no existing row appends: with three entries, -1 and 3 both become 3.
  if (!IsValid(index)) index = static_cast<long>(entries_.size());
  // The string goes in before the entry, so a failure here leaves the window and entries_
  // matching.
  if (Send(LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.c_str())) < 0) return E_FAIL;
  // Attached only now, because SetChecked refuses an index that has no row yet.
  item->SetBox(this);
  entries_.insert(entries_.begin() + index, Entry{item, item->GetState()});
  Renumber();
  return S_OK;
}

// Each item hands its index to SetChecked when its state changes; a stale one would mark the wrong
// row.
void NativeCheckListBox::Renumber() {
  for (size_t i = 0; i < entries_.size(); ++i) entries_[i].item->SetIndex(static_cast<long>(i));
}

HRESULT NativeCheckListBox::InsertItem(IKSOXmlElement* item, long index) {
  if (!item) return E_FAIL;
  return AddEntry(item, index, false);
}

HRESULT NativeCheckListBox::RemoveItem(long index) {
  if (!IsValid(index)) return E_FAIL;
  // The window's row goes first; if that fails, the entry stays and the two still match.
  const HRESULT hr = NativeListBox::RemoveItem(index);
  if (FAILED(hr)) return hr;
  entries_[static_cast<size_t>(index)].item->SetBox(nullptr);
  entries_.erase(entries_.begin() + index);
  Renumber();
  return S_OK;
}

HRESULT NativeCheckListBox::RemoveAllItems() {
  const HRESULT hr = NativeListBox::RemoveAllItems();
  for (Entry& entry : entries_) entry.item->SetBox(nullptr);
  entries_.clear();
  return hr;
}

RECT NativeCheckListBox::CheckBoxRect(long index) {
  RECT item{};
  // The empty rectangle returned for a bad index contains no point, so no click can hit it.
  if (!IsValid(index) || Send(LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)) == LB_ERR) {
    return {};
  }
  const long height = item.bottom - item.top;
  // Centres the box in the row and uses the same gap on the left: a row 16 high and a cell of 13
  // give (16 - 13 + 1) / 2 = 2.
  const long d = (height - cell_.cy + 1) / 2;
  return {item.left + d, item.top + d, item.left + d + cell_.cx, item.top + d + cell_.cy};
}

HRESULT NativeCheckListBox::SetChecked(long index, long state) {
  if (!IsValid(index)) return E_FAIL;
  const RECT box = CheckBoxRect(index);
  // This only marks the box for repainting. The drawing comes later with WM_DRAWITEM and reads the
  // state stored below.
  if (GetWindow()) InvalidateRect(GetWindow(), &box, FALSE);
  Entry& entry = entries_[static_cast<size_t>(index)];
  entry.checked = state;
  // The item hands the state back here, where it is already stored.
  if (entry.item->GetState() != state) entry.item->SetState(state);
  return S_OK;
}

HRESULT NativeCheckListBox::SetCheckedAndNotify(long index, long state) {
  const HRESULT hr = SetChecked(index, state);
  if (FAILED(hr)) return hr;
  CheckStateFunctor changed(Identity(), index, state);
  NotifyListeners(changed);
  // Paints at once, without waiting for the message queue to run empty.
  if (GetWindow()) UpdateWindow(GetWindow());
  return S_OK;
}

// Walks a copied list of indices, since each call clears a mark and so changes what
// GetCheckedIndices would find. The method passed in decides whether listeners are told.
HRESULT NativeCheckListBox::UncheckEach(HRESULT (STDMETHODCALLTYPE NativeCheckListBox::*set)(long, long)) {
  std::vector<long> checked(entries_.size());
  long count = static_cast<long>(checked.size());
  // An empty list has to be caught first, because GetCheckedIndices refuses a capacity of 0.
  // Nothing to uncheck counts as success.
  if (count == 0 || FAILED(GetCheckedIndices(checked.data(), &count))) return S_OK;
  for (long i = 0; i < count; ++i) (this->*set)(checked[static_cast<size_t>(i)], 0);
  return S_OK;
}

HRESULT NativeCheckListBox::UncheckAllAndNotify() { return UncheckEach(&NativeCheckListBox::SetCheckedAndNotify); }
HRESULT NativeCheckListBox::UncheckAll() { return UncheckEach(&NativeCheckListBox::SetChecked); }

long NativeCheckListBox::IsChecked(long index) { return IsValid(index) ? entries_[static_cast<size_t>(index)].checked : 0; }

long NativeCheckListBox::GetCheckedCount() {
  return static_cast<long>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.checked == 1; }));
}

// count brings in the capacity and takes back the number written: with rows 0, 2 and 5 checked and
// a capacity of 2, the result is 0 and 2, with count 2.
HRESULT NativeCheckListBox::GetCheckedIndices(long* indices, long* count) {
  if (!indices || !count) return E_INVALIDARG;
  if (*count == 0) return E_FAIL;
  long written = 0;
  for (size_t i = 0; i < entries_.size() && written < *count; ++i) {
    if (entries_[i].checked == 1) indices[written++] = static_cast<long>(i);
  }
  *count = written;
  return S_OK;
}

HRESULT NativeCheckListBox::Toggle(long index) {
  if (!IsValid(index)) return E_FAIL;
  return SetCheckedAndNotify(index, IsChecked(index) ? 0 : 1);
}

long NativeCheckListBox::ItemAt(LPARAM point) {
  // The message takes client coordinates packed as in a mouse message, so the lParam goes through
  // unchanged.
  const LRESULT hit = Send(LB_ITEMFROMPOINT, 0, point);
  // The high word is set for a point below the last item.
  return HIWORD(hit) != 0 ? -1 : static_cast<long>(LOWORD(hit));
}

HRESULT NativeCheckListBox::HandleMessage(NativeMessage* message) {
  if (!message) return E_INVALIDARG;
  switch (message->message) {
    case WM_DRAWITEM:
      DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(message->lParam));
      message->result = TRUE;
      return S_OK;
    case WM_CHAR:
      if (message->wParam == ' ') {
        Toggle(static_cast<long>(Send(LB_GETCARETINDEX)));
        // The space ends here, so the list box does not also act on it.
        return S_OK;
      }
      break;
    case WM_LBUTTONDOWN: {
      const long index = ItemAt(message->lParam);
      const RECT box = CheckBoxRect(index);
      // The coordinates are signed 16-bit values; without the casts -1 would read as 65535.
      const POINT at{static_cast<short>(LOWORD(message->lParam)), static_cast<short>(HIWORD(message->lParam))};
      if (index >= 0 && PtInRect(&box, at)) Toggle(index);
      // The base still gets the press, so selection and focus work as usual.
      break;
    }
    case WM_LBUTTONDBLCLK:
      // Anywhere on the row counts, not just the box. Below the last item ItemAt gives -1, which
      // Toggle refuses.
      Toggle(ItemAt(message->lParam));
      break;
    default:
      break;
  }
  return NativeListBox::HandleMessage(message);
}

void NativeCheckListBox::DrawItem(const DRAWITEMSTRUCT& draw) {
  const HDC dc = draw.hDC;
  const bool selected = (draw.itemState & ODS_SELECTED) != 0;
  FillRect(dc, &draw.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  // For an empty list Windows sends an itemID of -1, which fails the check below, so only the
  // background and the focus frame are drawn.
  const long index = static_cast<long>(draw.itemID);
  if (IsValid(index)) {
    const long height = draw.rcItem.bottom - draw.rcItem.top;
    // Must stay the same formula as in CheckBoxRect, or clicks would miss the box that is drawn.
    const long d = (height - cell_.cy + 1) / 2;
    const long left = draw.rcItem.left + d;
    const long top = draw.rcItem.top + d;
    if (checkBoxes_) {
      const HDC source = CreateCompatibleDC(dc);
      const HGDIOBJ previous = SelectObject(source, checkBoxes_);
      // The first cell of the bitmap's top row is the clear box and the second the checked one.
      BitBlt(dc, left, top, cell_.cx, cell_.cy, source, IsChecked(index) ? cell_.cx : 0, 0, SRCCOPY);
      // A bitmap still selected into a device context cannot be deleted, so the old one goes back
      // before Shutdown needs to free it.
      SelectObject(source, previous);
      DeleteDC(source);
    } else {
      RECT box{left, top, left + cell_.cx, top + cell_.cy};
      FrameRect(dc, &box, GetSysColorBrush(COLOR_WINDOWTEXT));
      // Stands in for the missing bitmap: a smaller filled square inside the frame. The comma
      // keeps both calls under the condition.
      if (IsChecked(index)) InflateRect(&box, -3, -3), FillRect(dc, &box, GetSysColorBrush(COLOR_WINDOWTEXT));
    }
    const long length = static_cast<long>(Send(LB_GETTEXTLEN, static_cast<WPARAM>(index)));
    // LB_ERR is -1 and counts as length 0; the extra character holds the terminator.
    std::vector<char> text(static_cast<size_t>(std::max(length, 0L)) + 1, '\0');
    Send(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    const int colour = !IsWindowEnabled(draw.hwndItem) ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT;
    SetTextColor(dc, GetSysColor(colour));
    SetBkMode(dc, TRANSPARENT);
    RECT textRect{left + cell_.cx + d, draw.rcItem.top, draw.rcItem.right - 1, draw.rcItem.bottom};
    DrawTextA(dc, text.data(), -1, &textRect, DT_SINGLELINE | DT_VCENTER);
  }
  // Drawn last, since it inverts the pixels already there and the fill would cover it.
  if (draw.itemState & ODS_FOCUS) DrawFocusRect(dc, &draw.rcItem);
}
