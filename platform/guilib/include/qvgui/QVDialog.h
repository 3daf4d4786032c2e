#pragma once
// Dialogs from the program's templates. XQVDialog holds the machinery;
// CQVDialog is the class programs derive from.
//
// DoModal disables the parent, runs its own message loop until EndDialog and
// returns EndDialog's code. A modeless dialog (DoModeless, Create) is
// destroyed by EndDialog, where Win32 would only hide it. The library never
// ends a dialog by itself: Escape, WM_CLOSE and the OK and Cancel buttons
// only raise their events.
#include "qvgui/QVWindow.h"

class QVGUI_API XQVDialog : public CQVWindow {
 public:
  // `templateId` is a resource id (QVResourceId); `parent` may be null.
  XQVDialog(UINT templateId, CQVWindow* parent);
  // Destroys a window left open.
  ~XQVDialog() override;

  // The EndDialog code; -1 when the window cannot be created.
  INT_PTR DoModal();
  // Creates the window from the dialog's own template, hidden unless the
  // template says visible. FALSE when it cannot be created.
  BOOL DoModeless();
  BOOL Create(UINT templateId, CQVWindow* parent);
  void Destroy() override;

  // Called once the window exists, before it shows. 0 when the window was
  // not set up.
  virtual BOOL InitDialog();
  virtual void EndDialog(INT_PTR code);
  int OnEvent(CQVEvent& event) override;

  UINT GetTemplateId() const { return templateId_; }

 private:
  static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  BOOL CreateWindowFromTemplate();

  UINT templateId_;
  bool modal_ = false;
  bool ending_ = false;
  INT_PTR result_ = 0;
};

class QVGUI_API CQVDialog : public XQVDialog {
 public:
  using XQVDialog::XQVDialog;
};
