/*
 * Turns a window kind and its layout attributes into Win32 style bits, and trims a palette's
 * system menu to the commands its styles allow. For palettes and normal windows ChooseWindowStyles
 * adds bits to what the caller passes in, so *style and *exStyle must be initialised; a popup
 * overwrites *style and leaves *exStyle alone.
 */
#include "core/windows/WindowStyles.h"

#include "core/attributes/AttributeValues.h"

WindowFrameKind ChooseWindowStyles(const std::string& kindName, IKSOXmlElement* element, DWORD* exStyle, DWORD* style) {
  if (kindName == "popupwindow") {
    *style = WS_POPUP | WS_CLIPCHILDREN;
    return WindowFrameKind::kPopup;
  }
  if (kindName == "palette") {
    *exStyle |= WS_EX_TOOLWINDOW;
    *style |= WS_SYSMENU;
    if (ReadBoolAttribute(element, "resizeable", false)) *style |= WS_THICKFRAME;
    if (ReadBoolAttribute(element, "frameminbutton", false)) *style |= WS_MINIMIZEBOX;
    if (ReadBoolAttribute(element, "framemaxbutton", false)) *style |= WS_MAXIMIZEBOX;
    return WindowFrameKind::kPalette;
  }
  *style |= WS_CAPTION;
  const bool resizeable = ReadBoolAttribute(element, "resizeable", true);
  if (resizeable) *style |= WS_THICKFRAME;
  // Minimize and maximize boxes only come with the system menu. Maximising
  // would resize a window its layout says keeps its size: without
  // "resizeable" it has no maximize box unless "framemaxbutton" asks.
  if (ReadBoolAttribute(element, "frameclosebutton", true)) {
    *style |= WS_SYSMENU;
    if (ReadBoolAttribute(element, "frameminbutton", true)) *style |= WS_MINIMIZEBOX;
    if (ReadBoolAttribute(element, "framemaxbutton", resizeable)) *style |= WS_MAXIMIZEBOX;
  }
  return WindowFrameKind::kNormal;
}

void EditPaletteMenu(HWND window, bool resizeable, bool minimizeBox, bool maximizeBox) {
  // FALSE asks for the window's own copy of the menu, so the deletions affect this window only.
  HMENU menu = GetSystemMenu(window, FALSE);
  if (!menu) return;
  if (!resizeable) {
    for (UINT command : {SC_RESTORE, SC_SIZE, SC_MAXIMIZE, SC_MINIMIZE}) DeleteMenu(menu, command, MF_BYCOMMAND);
    return;
  }
  if (!minimizeBox) DeleteMenu(menu, SC_MINIMIZE, MF_BYCOMMAND);
  if (!maximizeBox) DeleteMenu(menu, SC_MAXIMIZE, MF_BYCOMMAND);
  // Either box needs Restore to undo it. With a minimize box alone, Maximize is deleted above
  // while Restore and Size stay; with neither box, the same four commands are gone as for a
  // palette that can't be resized.
  if (minimizeBox || maximizeBox) {
    EnableMenuItem(menu, SC_RESTORE, MF_BYCOMMAND | MF_ENABLED);
  } else {
    DeleteMenu(menu, SC_RESTORE, MF_BYCOMMAND);
    DeleteMenu(menu, SC_SIZE, MF_BYCOMMAND);
  }
}
