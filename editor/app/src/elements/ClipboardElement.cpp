/*
 * Copies the element's text to the clipboard as CF_TEXT, giving up silently when the clipboard or
 * memory cannot be had.
 */
#include "app/ClipboardElement.h"

void CClipboardElement::Copy() {
  if (!OpenClipboard(nullptr)) return;
  EmptyClipboard();
  const editor::CRefString value = text.GetValue();
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<SIZE_T>(value.GetLength()) + 1);
  if (!memory) {
    CloseClipboard();
    return;
  }
  auto* copy = static_cast<char*>(GlobalLock(memory));
  if (!copy) {
    GlobalFree(memory);
    CloseClipboard();
    return;
  }
  lstrcpyA(copy, value.c_str());
  GlobalUnlock(memory);
  // Once this succeeds the system owns the block, so it is not freed here.
  SetClipboardData(CF_TEXT, memory);
  CloseClipboard();
}
