#pragma once
// The component whose visual is a Win32 child window. The host's window
// service creates (or takes over), routes and destroys the window; this base
// keeps it in step with the component's visibility, enabled state, position
// and size, sets its text from the label and answers the control-colour
// messages.
#include <windows.h>

#include <string>

#include "core/components/ComponentObject.h"
#include "interfaces/NativeWindow.h"
#include "interfaces/VisualComponentFaces.h"
#include "interfaces/WindowServiceFace.h"

class NativeWindowBase : public AddFaces<ComponentObject,
                                         IParentMoved,
                                         INativeWindow,
                                         INativeMessageHandler,
                                         IImageOwner> {
 public:
  // Gives the window back while the site, and so the window service, is held.
  void STDMETHODCALLTYPE Shutdown() override;

  void STDMETHODCALLTYPE OnShownChanged(BOOL shown) override;                // 15
  void STDMETHODCALLTYPE OnEffectiveEnabledChanged(BOOL enabled) override;   // 17

  // Primary slots 18-27.
  virtual void STDMETHODCALLTYPE OnSized() {}                                // 18
  virtual void STDMETHODCALLTYPE OnMoved() {}                                // 19
  // 20: the window moved to `windowPosition` in its parent window.
  virtual void STDMETHODCALLTYPE OnWindowMoved(POINT windowPosition) {}
  // 21: non-zero when the window shows '&' marks as mnemonics (buttons).
  virtual BOOL STDMETHODCALLTYPE UsesMnemonicMarkup() { return FALSE; }
  // 22: the window size for a component size (both the same by default).
  virtual void STDMETHODCALLTYPE AdjustWindowSize(SIZE* size) {}
  // 23: only a window with both a width and a height is shown.
  virtual BOOL STDMETHODCALLTYPE HasArea() { return width_ != 0 && height_ != 0; }
  // 24: sets the colours for a control-colour message and returns a new
  // brush for its background, which the component keeps until the next one.
  virtual HBRUSH STDMETHODCALLTYPE CtlColor(HDC deviceContext);
  // 25: the extent of the window text, else 20 x 20.
  virtual HRESULT STDMETHODCALLTYPE GetPreferredSize(SIZE* size);
  virtual HRESULT STDMETHODCALLTYPE GetDefaultPosition(POINT* position);  // 26: 0, 0
  virtual BOOL STDMETHODCALLTYPE IsInitiallyShown() { return TRUE; }     // 27

  // IOstrelComponent geometry. Positions are in the parent component's
  // coordinates; the window is placed in its parent window's, adding the
  // positions of the windowless ancestors in between.
  HRESULT STDMETHODCALLTYPE GetPosition(POINT* position) override;
  HRESULT STDMETHODCALLTYPE SetPosition(POINT position) override;
  HRESULT STDMETHODCALLTYPE MoveBy(POINT delta) override;
  HRESULT STDMETHODCALLTYPE GetSize(SIZE* size) override;
  HRESULT STDMETHODCALLTYPE SetSize(SIZE size) override;
  HRESULT STDMETHODCALLTYPE SetBounds(POINT position, SIZE size) override;

  // Reads the label ("label", else "title"), the geometry, "controlid",
  // "visible", "enabled" and "focus".
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;

  // IParentMoved
  HRESULT STDMETHODCALLTYPE ParentMoved() override;

  // INativeWindow. An attached window stays the caller's: the component
  // never destroys it, and DetachWindow gives it back.
  HWND STDMETHODCALLTYPE GetWindow() override { return window_; }
  HRESULT STDMETHODCALLTYPE AttachWindow(HWND window) override;
  HRESULT STDMETHODCALLTYPE DetachWindow() override;

  // INativeMessageHandler: keeps the component in step with the window's own
  // visibility, enabled state and sizing, and answers the control colours.
  HRESULT STDMETHODCALLTYPE HandleMessage(NativeMessage* message) override;

  // IImageOwner: deletes the brush and gives the window back: destroyed
  // through the window service when the component created it, detached
  // when it was attached.
  HRESULT STDMETHODCALLTYPE ReleaseResources() override;

  // Has the window service create the window (a child of the nearest native
  // ancestor's window) with the default GUI font. 0x80040009 when the
  // component already has a window.
  HRESULT CreateNativeWindow(DWORD exStyle, const char* className, DWORD style, ULONG_PTR value1 = 0,
                             ULONG_PTR value2 = 0);
  HRESULT GetWindowService(IWindowService** service);

  // The label becomes the window text (with its mnemonic marked when the
  // class uses mnemonic markup).
  HRESULT SetLabel(ITextObject* label);
  HRESULT GetLabel(ITextObject** label);  // E_FAIL without a label
  void SetMnemonicIndex(long index);
  long GetMnemonicIndex() const { return mnemonic_; }
  // The window text's length; 0 without a window.
  long GetTextLength();
  // The window text's extent in the window's font; 0, 0 without text.
  SIZE MeasureText();
  // Whether the point (in client coordinates) lies in the window.
  bool ContainsScreenPoint(POINT clientPoint);

  // Focus, through the component's IFocusable when it answers it. TakeFocus
  // fails for a component that is not focusable or has no window.
  HRESULT TakeFocus();
  HRESULT ReleaseFocus();
  BOOL HasFocus();
  BOOL IsFocusable();
  void SetFocusable(bool focusable);

 protected:
  NativeWindowBase() = default;
  ~NativeWindowBase() override;

  // The label text as the window shows it: narrow, mnemonic marked when the
  // class uses markup.
  std::string WindowTextForLabel();
  ITextObject* label() const { return label_.Get(); }
  // The offset of the nearest native ancestor's client area from this
  // component's parent.
  POINT GetAncestorOffset();

 private:
  enum : ULONG {
    kFocusable = 0x01,
    kAttached = 0x02,         // the window is the caller's: never destroyed here
    kShowing = 0x10,          // a ShowWindow of the component is in progress
    kEnabling = 0x20,         // an EnableWindow of the component is in progress
    kVisibilityFromWindow = 0x40,  // a visibility change that came from the window
  };

  // Shows the window when the component is shown and has an area.
  void UpdateVisibility();
  void UpdateEnabled(BOOL enabled);
  // Takes a visibility the window reports, without showing the window again.
  void TakeWindowVisibility(BOOL visible);
  // Moves (to a position in the parent component) and sizes the window:
  // through the deferred-geometry service, which finds the parent's place, while
  // a batch is open, else at once. E_FAIL when the window refuses.
  HRESULT PlaceWindow(const POINT* position, const SIZE* size);
  // Repaints after a change, or withdraws the repaint after a failure.
  HRESULT FinishGeometryChange(HRESULT placed);
  void DeleteBrush();
  HRESULT ReadLabel(IKSOXmlElement* element);

  HWND window_ = nullptr;
  long left_ = 0;
  long top_ = 0;
  long width_ = 0;
  long height_ = 0;
  ULONG nativeFlags_ = kFocusable;
  HBRUSH brush_ = nullptr;
  InterfacePtr<ITextObject> label_;
  long mnemonic_ = -1;
};
