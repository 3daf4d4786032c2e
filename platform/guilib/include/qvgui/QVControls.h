#pragma once
// Controls attached to dialog items.
#include "qvgui/QVWindow.h"

class QVGUI_API CQVControl : public CQVWindow {
 public:
  // The control's item id; 0 when unattached.
  int GetId() const;

  // Makes the control's own window, of the library's plain window class, in
  // the place of the dialog's item `id`, a placeholder that is hidden: a
  // child of the dialog with `style` (WS_CHILD is added) and the library's
  // creation `flags`, kept for the window's users. The window raises the
  // events of every library window and is destroyed with the dialog or the
  // object. FALSE when the dialog has no such item or the window cannot be
  // made.
  BOOL CreateOverItem(CQVWindow* dialog, int id, DWORD style, UINT flags = 0);
  UINT GetCreationFlags() const { return creationFlags_; }

 protected:
  // The placeholder's place in the dialog's client area; FALSE without one.
  static BOOL GetItemPlace(CQVWindow* dialog, int id, POINT* position, SIZE* size);

 private:
  static LRESULT CALLBACK ControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  UINT creationFlags_ = 0;
};

// A push button: its clicks arrive as (kQVControlEvent, kQVClicked).
class QVGUI_API CQVButton : public CQVControl {};

// A check box; its clicks arrive as (kQVControlEvent, kQVClicked).
class QVGUI_API CQVCheckButton : public CQVButton {
 public:
  void SetCheck(BOOL checked);
  BOOL GetCheck() const;
};

// A radio button. Its group's others are the program's to clear.
class QVGUI_API CQVRadioBtn : public CQVCheckButton {};

// A drop-down list; a choice arrives as (kQVControlEvent, kQVSelectionChanged).
class QVGUI_API CQVPopupList : public CQVControl {
 public:
  void RemoveAll();
  // The new entry's index, or -1.
  int AddEntry(const char* text);
  int GetCount() const;
  // -1 (or any index past the entries) selects nothing.
  void SetSelection(int index);
  int GetSelection() const;
};

// An edit box.
class QVGUI_API CQVEdit : public CQVControl {
 public:
  // 0 gives the edit's default limit.
  void SetLimit(int characters);
  void SelectAll();
};

class QVGUI_API CQVText : public CQVControl {
 public:
  void SetTitle(const char* text) { SetText(text); }
};

// A progress bar over its control's range (0 to 100 unless set otherwise).
class QVGUI_API CQVProgress : public CQVControl {
 public:
  void SetProgress(WORD position);
  int GetProgress() const;
};
