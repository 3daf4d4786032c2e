#pragma once
// A window object: either bound to a dialog item it does not own
// (AttachWindowItem) or the owner of a window it created (dialogs). Window
// messages become events: first the window's own OnEvent, then, unless that
// consumed the event, its observers.
//
// Events raised (the words are those of QVEvent.h):
// - a click (BN_CLICKED, STN_CLICKED) or an edit change (EN_CHANGE) of an
//   attached control: (kQVControlEvent, kQVClicked) on the control (on the
//   dialog for a control without a window object);
//   a list selection (CBN_SELCHANGE, LBN_SELCHANGE): kQVSelectionChanged;
// - edit focus gained and lost: (kQVWindowEvent, 184 / 185) on the edit;
// - a menu item or accelerator: (kQVMenuEvent, kQVCommand) on the window;
// - WM_CLOSE: (kQVWindowEvent, kQVCloseRequest); the window stays; a close
//   that comes while the system's loop moves or sizes the window (from
//   WM_ENTERSIZEMOVE to WM_EXITSIZEMOVE) is raised once, after that loop;
// - WM_PAINT: (kQVWindowEvent, kQVPaint) after the update region is
//   validated, so observers draw through client DCs and painting ends;
// - WM_MOVE, WM_SIZE: kQVMoved, kQVSized;
// - mouse moves, button downs and ups: (kQVMouseEvent, 100 / 101 / 102) with
//   the modifier flags and the packed client point.
#include "qvgui/QVRouter.h"

class CQVIcon;
class CQVMenu;

class QVGUI_API CQVWindow : public CQVRouter {
 public:
  CQVWindow() = default;
  // Detaches a dialog item; destroys a window this object created.
  ~CQVWindow() override;

  // Binds the object to item `id` of the dialog's window. FALSE (and the
  // object stays invalid) when the dialog has no window or no such item.
  // A control that makes its own window over the item does so here instead.
  virtual BOOL AttachWindowItem(int id, CQVWindow* dialog);
  void DetachWindowItem();
  // The window object bound to a window handle, or null.
  static CQVWindow* FromHandle(HWND window);
  static CQVWindow* GetFocusWindow();

  BOOL IsValid() const;
  HWND GetHWND() const { return window_; }
  CQVWindow* GetParent() const { return parent_; }
  // Valid, visible and not minimised: a paint now would reach the screen.
  BOOL IsReadyToPaint() const;

  void Enable(BOOL enable);
  BOOL IsEnabled() const;
  void Show(BOOL show);
  BOOL IsVisible() const;
  // Position relative to the parent's client area (the screen for a
  // top-level window), and outer size.
  void MoveAndSize(POINT position, SIZE size);
  POINT GetPosition() const;
  SIZE GetSize() const;
  // Centers the window over its parent, or the screen without one.
  void Center();

  void SetText(const char* text);
  // A text the ANSI code page may not spell (a long file name): from then on
  // the window keeps its text whole, also when read back in UTF-16.
  void SetText(const wchar_t* text);
  // Copies at most size - 1 characters and a NUL; returns the length copied.
  int GetText(char* buffer, int size) const;

  void SetFocus();
  BOOL HasFocus() const;
  // Mouse input goes to this window until released, wherever the pointer is.
  void SetCapture();
  // Ends a capture held by this window; another window's stays.
  void ReleaseCapture();
  BOOL HasCapture() const;

  // Gives the window a tooltip: the pointer resting on it shows the text.
  // Setting a text before the mark does nothing.
  void MarkTooltip();
  BOOL HasTooltip() const;
  void SetTooltipText(const char* text);
  // The tooltip's text, or "" without one; copies as GetText does.
  int GetTooltipText(char* buffer, int size) const;

  // 0 big icon, 1 small icon.
  void SetIcon(const CQVIcon& icon, int which);
  // Fetches the window's menu into `menu`, which does not own it.
  void GetMenu(CQVMenu& menu) const;
  virtual void Destroy();

  // As an observer of another router: hands the event to OnEvent.
  int HandleEvent(CQVEvent& event) override;
  // Nonzero consumes the event: the observers do not hear it.
  virtual int OnEvent(CQVEvent& event);
  // Turns a message into its event. Nonzero when the message is fully handled
  // and the window's default processing must not run.
  virtual LRESULT OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam);

 protected:
  // Raises an event: OnEvent first, then the observers unless consumed.
  int RaiseEvent(CQVEvent& event);
  // Binds the object to a window it created and will destroy.
  void BindOwned(HWND window, CQVWindow* parent);
  // Forgets the window after it was destroyed.
  void Unbind();

  // The window's parent object; a dialog knows it before its window exists.
  CQVWindow* parent_ = nullptr;

 private:
  static LRESULT CALLBACK ItemProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void RaiseFromMessage(UINT type, UINT code, UINT message, WPARAM wParam, LPARAM lParam);
  // The attached control that sent a WM_COMMAND notification.
  void RouteControlNotification(WPARAM wParam, LPARAM lParam);

  HWND window_ = nullptr;
  // Set for an attached dialog item: the item's own procedure.
  WNDPROC itemProc_ = nullptr;
  bool owned_ = false;
  // The system's move or size loop of the window runs, and a close came
  // meanwhile.
  bool inSystemLoop_ = false;
  bool closeKept_ = false;
};
