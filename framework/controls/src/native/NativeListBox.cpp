/*
 * Drives a system list box in single or multiple selection mode. Configure settles the mode before
 * the window exists, and multiSelect_ then decides which list box messages the selection methods
 * send, since Windows keeps separate ones for the two modes. SetItemSelected and ClearAllSelected
 * change the selection silently; SelectItem and ClearSelection wrap them and tell the listeners.
 * User clicks and double clicks come in as WM_COMMAND notifications.
 */
#include "controls/native/NativeListBox.h"

#include <vector>

#include "core/components/EventFunctors.h"

namespace {
constexpr DWORD kListStyle = WS_CHILD | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT |
                             LBS_WANTKEYBOARDINPUT;
constexpr DWORD kMultiSelectStyle = LBS_MULTIPLESEL | LBS_EXTENDEDSEL;
}  // namespace

HRESULT NativeListBox::Configure(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  ShortString selectType;
  if (GetAttributeReader(element).ReadString("selecttype", &selectType, false)) {
    if (SameWord(selectType.c_str(), "multiline")) {
      multiSelect_ = true;
    } else if (!SameWord(selectType.c_str(), "singleline")) {
      ReportError("selecttype option not recognized ", selectType.c_str());
    }
  }
  const HRESULT hr = CreateControlWindow(WS_EX_CLIENTEDGE, "LISTBOX", kListStyle | (multiSelect_ ? kMultiSelectStyle : 0));
  if (FAILED(hr)) return hr;
  // The callback goes through SelectItem, so a selection made while loading is announced to the
  // listeners too.
  Items().Load(GetWindow(), element, [this](long index) { SelectItem(index, TRUE); });
  ReadTooltips(element, {"enabledtooltip", "disabledtooltip"});
  return NativeListWindow::Configure(element);
}

HRESULT NativeListBox::HandleMessage(NativeMessage* message) {
  if (!message) return E_INVALIDARG;
  if (message->message == WM_COMMAND) {
    switch (HIWORD(message->wParam)) {
      case LBN_SELCHANGE:
        NotifySelection();
        return S_OK;
      case LBN_DBLCLK: {
        // The caret index names one item in either mode, even when several are selected.
        ListItemFunctor activated(Identity(), static_cast<long>(Send(LB_GETCARETINDEX)));
        NotifyListeners(activated);
        return S_OK;
      }
      default:
        break;
    }
  }
  return NativeListWindow::HandleMessage(message);
}

// --- IListControl ---------------------------------------------------------

HRESULT NativeListBox::SetItemSelected(long index, BOOL selected) {
  if (index < 0 || index >= GetItemCount()) return E_FAIL;
  if (multiSelect_) return Send(LB_SETSEL, selected ? TRUE : FALSE, index) == LB_ERR ? E_FAIL : S_OK;
  if (selected) return Send(LB_SETCURSEL, static_cast<WPARAM>(index)) == LB_ERR ? E_FAIL : S_OK;
  // LB_SETCURSEL with -1 returns LB_ERR even when it works, so the result is not checked. The test
  // keeps a different item selected when index was not the current one.
  if (IsItemSelected(index)) Send(LB_SETCURSEL, static_cast<WPARAM>(-1));
  return S_OK;
}

// Windows sends no LBN_SELCHANGE for a selection made by message, so the listeners are told here.
HRESULT NativeListBox::SelectItem(long index, BOOL selected) {
  const HRESULT hr = SetItemSelected(index, selected);
  if (SUCCEEDED(hr)) NotifySelection();
  return hr;
}

HRESULT NativeListBox::ClearAllSelected() {
  if (multiSelect_) {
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
  return index >= 0 && Send(LB_GETSEL, static_cast<WPARAM>(index)) > 0;
}

long NativeListBox::GetSelectedCount() {
  if (multiSelect_) return static_cast<long>(Send(LB_GETSELCOUNT));
  return Send(LB_GETCURSEL) >= 0 ? 1 : 0;
}

// On entry count is the room in indices, on return the number written: with room for 2 and 3 items
// selected, it stays 2. A count of zero or less returns S_OK with nothing written.
HRESULT NativeListBox::GetSelectedItems(long* indices, long* count) {
  if (!indices || !count) return E_FAIL;
  if (*count <= 0) return S_OK;
  if (!multiSelect_) {
    const long selected = static_cast<long>(Send(LB_GETCURSEL));
    *count = selected >= 0 ? 1 : 0;
    if (selected >= 0) indices[0] = selected;
    return S_OK;
  }
  std::vector<int> found(static_cast<size_t>(*count));
  const LRESULT written = Send(LB_GETSELITEMS, found.size(), reinterpret_cast<LPARAM>(found.data()));
  *count = written > 0 ? static_cast<long>(written) : 0;
  for (long i = 0; i < *count; ++i) indices[i] = found[static_cast<size_t>(i)];
  return S_OK;
}
