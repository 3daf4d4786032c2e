// A plain Win32 program with the controls of layouts\demo.xml (a menu bar,
// two labels, an edit, a combo box, a list box, a group box with two radio
// buttons and a check box, and three buttons) in the same places: what the
// host's demo window is timed against.
#include <windows.h>

#include <commctrl.h>

#include <initializer_list>

namespace {

// One child window. WinMain creates them in array order, and since a new child goes to the bottom
// of the Z-order, that is also their order for the keyboard.
struct Control {
  const char* className;
  const char* text;
  DWORD style;
  RECT box;  // left, top, right, bottom in the client area
  // When set, the box counts from the group box's corner: left 12, top 24 in a group at 290, 70
  // lies at 302, 94 in the window.
  bool inGroup;
};

// Also used for the edit, the combo box and the list box. Labels and the group box go without it,
// as they are no tab stops.
constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

// The order matters. A label comes right before its field, because its mnemonic moves the focus to
// the next control that can take it. The group box comes before the controls inside it, which need
// its handle as their parent. For the combo box, the height includes the dropped list.
const Control kControls[] = {
    {"STATIC", "&Name:", WS_CHILD | WS_VISIBLE, {10, 10, 80, 32}, false},
    {"EDIT", "Evening news", kButton | WS_BORDER | ES_AUTOHSCROLL, {86, 10, 470, 32}, false},
    {"STATIC", "&Profile:", WS_CHILD | WS_VISIBLE, {10, 40, 80, 62}, false},
    {"COMBOBOX", "", kButton | CBS_DROPDOWNLIST | WS_VSCROLL, {86, 40, 470, 140}, false},
    {"LISTBOX", "", kButton | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, {10, 70, 282, 236}, false},
    {"BUTTON", "Output", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, {290, 70, 470, 236}, false},
    {"BUTTON", "Fil&e", kButton | BS_AUTORADIOBUTTON | WS_GROUP, {12, 24, 162, 44}, true},
    {"BUTTON", "Se&rver", kButton | BS_AUTORADIOBUTTON, {12, 48, 162, 68}, true},
    {"BUTTON", "&Archive a copy", kButton | BS_AUTOCHECKBOX, {12, 80, 162, 100}, true},
    {"BUTTON", "&Tools", kButton, {182, 246, 272, 272}, false},
    {"BUTTON", "&Start", kButton | BS_DEFPUSHBUTTON, {280, 246, 370, 272}, false},
    {"BUTTON", "Close", kButton, {378, 246, 468, 272}, false},
};

// The popups become part of the bar, and the window that gets the bar destroys them all with it.
// The text after a tab character is only shown; it sets up no shortcut.
HMENU MakeMenuBar() {
  HMENU bar = CreateMenu();
  HMENU file = CreatePopupMenu();
  AppendMenuA(file, MF_STRING, 1, "&Open...\tCtrl+O");
  AppendMenuA(file, MF_STRING, 2, "&Save\tCtrl+S");
  AppendMenuA(file, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(file, MF_STRING, 3, "E&xit");
  HMENU view = CreatePopupMenu();
  AppendMenuA(view, MF_STRING | MF_CHECKED, 4, "&Toolbar");
  AppendMenuA(view, MF_STRING, 5, "&Status bar\tCtrl+B");
  AppendMenuA(view, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(view, MF_STRING, 6, "S&mall icons");
  AppendMenuA(view, MF_STRING | MF_CHECKED, 7, "&Large icons");
  HMENU help = CreatePopupMenu();
  AppendMenuA(help, MF_STRING, 8, "&About\tF1");
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(view), "&View");
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(help), "&Help");
  return bar;
}

// Sets the colour behind the text and returns the brush for the rest, so that both match the
// window. The system owns this brush: it must not be deleted, and asking for it on each message
// uses up nothing.
HBRUSH FaceBrush(HDC dc) {
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  return GetSysColorBrush(COLOR_BTNFACE);
}

// The group box erases its inside (the window clips its children) and
// answers its children's colour requests as the window does.
LRESULT CALLBACK GroupProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  if (message == WM_ERASEBKGND) {
    RECT inside;
    GetClientRect(window, &inside);
    FillRect(reinterpret_cast<HDC>(wParam), &inside, GetSysColorBrush(COLOR_BTNFACE));
    // A nonzero result tells Windows that the background is erased.
    return 1;
  }
  // Controls ask their direct parent for colours, so requests from inside the group arrive here
  // and not in WindowProc.
  if (message == WM_CTLCOLORSTATIC || message == WM_CTLCOLORBTN) {
    return reinterpret_cast<LRESULT>(FaceBrush(reinterpret_cast<HDC>(wParam)));
  }
  // The button's own procedure still has to draw the frame and the caption.
  return DefSubclassProc(window, message, wParam, lParam);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      return reinterpret_cast<LRESULT>(FaceBrush(reinterpret_cast<HDC>(wParam)));
    case WM_COMMAND:
      if (LOWORD(wParam) == 3 || LOWORD(wParam) == IDCANCEL) DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      // Makes GetMessageA return 0, which ends the loop in WinMain.
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  // A window class takes a system colour as its index plus one, so that index 0 does not look like
  // a null brush.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = "PlainDemoWindow";
  RegisterClassA(&windowClass);
  HWND window = CreateWindowExA(WS_EX_CONTROLPARENT, "PlainDemoWindow", "Plain demo",
                                WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT, 480, 340,
                                nullptr, MakeMenuBar(), instance, nullptr);
  if (!window) return 1;
  HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  HWND group = nullptr;
  for (const Control& control : kControls) {
    // The group is null until its row is reached; a child control created before that would have
    // no parent and fail.
    HWND parent = control.inGroup ? group : window;
    // The first letter is enough here: among these classes only EDIT begins with E and only
    // LISTBOX with L.
    HWND child = CreateWindowExA(control.className[0] == 'E' || control.className[0] == 'L' ? WS_EX_CLIENTEDGE : 0,
                                 control.className, control.text, control.style, control.box.left, control.box.top,
                                 control.box.right - control.box.left, control.box.bottom - control.box.top, parent,
                                 nullptr, instance, nullptr);
    // No redraw is asked for, since the window is not shown yet.
    SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // The same style bits mean other things in other classes, so the class name has to match as
    // well.
    if ((control.style & BS_TYPEMASK) == BS_GROUPBOX && lstrcmpA(control.className, "BUTTON") == 0) {
      group = child;
      SetWindowSubclass(group, GroupProc, 1, 0);
    }
    if (lstrcmpA(control.className, "COMBOBOX") == 0) {
      for (const char* item : {"Dial-up modem", "Broadband", "Local network"}) {
        SendMessageA(child, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
      }
      // Indexes start at 0, so this selects "Broadband", and the list box below starts on
      // "Audience 56k".
      SendMessageA(child, CB_SETCURSEL, 1, 0);
    }
    if (lstrcmpA(control.className, "LISTBOX") == 0) {
      for (const char* item : {"Audience 28k", "Audience 56k", "Audience 300k", "Audience 1M"}) {
        SendMessageA(child, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
      }
      SendMessageA(child, LB_SETCURSEL, 1, 0);
    }
  }
  // Shown only when all controls are there and filled; UpdateWindow then paints the window without
  // waiting for the message loop.
  ShowWindow(window, show);
  UpdateWindow(window);
  MSG message;
  // Stops at 0 for WM_QUIT and also at -1 for an error.
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    // A message used for keyboard navigation has already been processed by this call and must not
    // be dispatched again.
    if (IsDialogMessageA(window, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return 0;
}
