#pragma once
// The kind and Win32 styles of a top-level window element.
#include <windows.h>

#include <string>

#include "interfaces/XmlElement.h"

// The kinds of top-level window a layout names.
enum class WindowFrameKind { kNormal, kPopup, kPalette };

// "popupwindow" (no frame), "palette" (a tool window) or else a captioned
// window, with the frame buttons and sizing its attributes ask for; the
// styles are added to *exStyle and *style.
WindowFrameKind ChooseWindowStyles(const std::string& kindName, IKSOXmlElement* element, DWORD* exStyle, DWORD* style);

// A palette's system menu offers only the sizing its frame has.
void EditPaletteMenu(HWND window, bool resizeable, bool minimizeBox, bool maximizeBox);
