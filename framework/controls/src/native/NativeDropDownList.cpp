/*
 * Wraps a Win32 combo box whose value is chosen from a list. The window's height decides how far
 * the list opens, so a size change only sets sizePending_, and SizeDropDown does the work at the
 * next focus or click. A selection made by the user arrives as CBN_SELCHANGE; one made in code
 * sends no such message, so SelectIndex notifies the listeners itself.
 */
#include "controls/native/NativeDropDownList.h"

#include <algorithm>
#include <vector>

namespace {
constexpr DWORD kDropDownListStyle = WS_CHILD | WS_VSCROLL | WS_TABSTOP | CBS_HASSTRINGS | CBS_AUTOHSCROLL |
                                     CBS_DROPDOWNLIST;
}  // namespace

HRESULT NativeDropDownList::Configure(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  const HRESULT hr = CreateListWindow(element, 0, kDropDownListStyle);
  if (FAILED(hr)) return hr;
  ReadTooltips(element, {"enabledtooltip", "disabledtooltip"});
  return NativeListWindow::Configure(element);
}

HRESULT NativeDropDownList::CreateListWindow(IKSOXmlElement* element, DWORD exStyle, DWORD style) {
  const HRESULT hr = CreateControlWindow(exStyle, "COMBOBOX", style);
  if (FAILED(hr)) return hr;
  // With the extended interface the down arrow key opens the list and F4 does not.
  Send(CB_SETEXTENDEDUI, TRUE);
  // Needs the window that was just created; an index handed back by the loader is selected with a
  // notification.
  Items().Load(GetWindow(), element, [this](long index) { SelectIndex(index); });
  return S_OK;
}

HRESULT NativeDropDownList::HandleMessage(NativeMessage* message) {
  if (!message) return E_INVALIDARG;
  switch (message->message) {
    case WM_WINDOWPOSCHANGED:
      sizePending_ = true;
      break;
    case WM_SETFOCUS:
    case WM_LBUTTONDOWN:
      if (sizePending_) SizeDropDown();
      break;
    case WM_COMMAND:
      if (HIWORD(message->wParam) == CBN_SELCHANGE) {
        // The selection shows in the field before the listeners hear of it.
        const long selected = GetSelection();
        // With no selection the buffer holds only the terminator, so an empty text is sent.
        std::vector<char> chars(static_cast<size_t>(std::max(GetItemTextLength(selected), 0L)) + 1, '\0');
        if (selected >= 0) Send(CB_GETLBTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(chars.data()));
        Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(chars.data()));
        NotifySelection();
        return S_OK;
      }
      break;
    default:
      break;
  }
  return NativeListWindow::HandleMessage(message);
}

void NativeDropDownList::SizeDropDown() {
  SIZE size{};
  GetSize(&size);
  const long itemHeight = static_cast<long>(Send(CB_GETITEMHEIGHT));
  // One row more than there are items, up to kVisibleItems: 3 items give 4 rows if the limit
  // allows it.
  const long rows = std::min(GetItemCount() + 1, kVisibleItems);
  SetWindowPos(GetWindow(), nullptr, 0, 0, size.cx, size.cy + itemHeight * rows,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The resize itself must not ask for the next one.
  sizePending_ = false;
}

// --- IDropDownList --------------------------------------------------------

HRESULT NativeDropDownList::SetSelection(long index) {
  if (index < -1 || index >= GetItemCount()) return E_INVALIDARG;
  const LRESULT selected = Send(CB_SETCURSEL, static_cast<WPARAM>(index));
  // CB_SETCURSEL returns CB_ERR for -1 even when clearing worked, so that reply counts as a
  // failure only for other indexes.
  return index != -1 && selected == CB_ERR ? E_FAIL : S_OK;
}

HRESULT NativeDropDownList::SelectIndex(long index) {
  const HRESULT hr = SetSelection(index);
  if (SUCCEEDED(hr)) NotifySelection();
  return hr;
}

HRESULT NativeDropDownList::ClearSelectionNotify() {
  return SelectIndex(-1);
}

HRESULT NativeDropDownList::ClearSelection() {
  return SetSelection(-1);
}

long NativeDropDownList::GetSelection() {
  const LRESULT selected = Send(CB_GETCURSEL);
  return selected == CB_ERR ? -1 : static_cast<long>(selected);
}
