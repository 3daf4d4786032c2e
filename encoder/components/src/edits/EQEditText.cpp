/*
 * Adds two keyboard rules to the native edit control: a field that gains the focus by Tab selects
 * all its text, and one not configured as multi-line swallows Enter. Key callbacks and window
 * messages both keep the Tab flag that the focus message reads. Messages that are not swallowed go
 * on to NativeEditText.
 */
#include "eqcomponents/EQEditText.h"

#include <cstring>

namespace {

// Shared by all fields, since Tab can go down in the field losing the focus and matter to the one
// gaining it.
bool g_tabKeyDown = false;

}  // namespace

bool TabKeyDown() {
  return g_tabKeyDown;
}

HRESULT EQEditText::Configure(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  ShortString editType;
  multiLine_ = GetAttributeReader(element).ReadString("edittype", &editType, false) &&
               std::strcmp(editType.c_str(), "multiline") == 0;
  return NativeEditText::Configure(element);
}

HRESULT EQEditText::KeyPressed(ULONG* code) {
  if (code && *code == VK_TAB) g_tabKeyDown = true;
  return E_FAIL;
}

HRESULT EQEditText::KeyReleased(ULONG* code) {
  if (code && *code == VK_TAB) g_tabKeyDown = false;
  return E_FAIL;
}

void EQEditText::SelectAllWhenTabbed() {
  // The host's loop moves the focus on a Tab key before any control's
  // procedure sees it, so the key's own state counts as well as the flag.
  if (TabKeyDown() || GetKeyState(VK_TAB) < 0) SetSelection(0, GetMaxCharacters());
}

HRESULT EQEditText::HandleMessage(NativeMessage* message) {
  if (!message) return E_INVALIDARG;
  const bool enter = message->wParam == VK_RETURN;
  switch (message->message) {
    case WM_KEYDOWN:
      if (message->wParam == VK_TAB) g_tabKeyDown = true;
      if (enter && !multiLine_) {
        message->result = 0;
        return S_OK;
      }
      break;
    case WM_KEYUP:
      if (message->wParam == VK_TAB) g_tabKeyDown = false;
      break;
    case WM_CHAR:
      // Windows turns the Enter key press into a character message too, so swallowing the key
      // alone would not be enough.
      if (enter && !multiLine_) {
        message->result = 0;
        return S_OK;
      }
      break;
    case WM_SETFOCUS:
      SelectAllWhenTabbed();
      break;
    default:
      break;
  }
  return NativeEditText::HandleMessage(message);
}
