#pragma once
// "edittext": the windowless single-line text field. It renders border or
// background, text, selection and a blinking caret into an off-screen image
// and copies that onto the window's surface; it edits its text from the
// framework's key events, selects with the mouse, and tells its
// ITextListener listeners after every edit.
#include "controls/common/TooltipComponent.h"
#include "core/components/ComponentFaces.h"
#include "core/text/TextRef.h"
#include "interfaces/EditTextFace.h"
#include "interfaces/Events.h"
#include "interfaces/Input.h"
#include "interfaces/TimerService.h"

OSTREL_GUID(CLSID_EditText, 0x49A094C1, 0xBCA1, 0x11D3, 0x94, 0xE6, 0x00, 0xD0, 0xB7, 0x14, 0x16, 0x89);

class EditText
    : public AddFaces<EventSourceFace<FocusableFace<TooltipComponent>>,
                      IMouseInput,
                      IKeyboardInput,
                      IEditText,
                      ITimerSink> {
 public:
  // IEditText answers ITextProperty too.
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;

  // "background" (else "bgcolor"), "maximumcharacters", "readonly",
  // "passwordfield"; "edittype" is reported as not implemented. Fails when
  // the caret's timer cannot be had.
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;
  // Stops the timer and gives back the off-screen image before the images go.
  HRESULT STDMETHODCALLTYPE ReleaseResources() override;
  // A field taken down with its window is not asked to release: the
  // off-screen image would outlive it in the process's image store.
  void STDMETHODCALLTYPE Shutdown() override;
  // The text's width (20 when empty) + 6, the line height + 6.
  HRESULT STDMETHODCALLTYPE GetPreferredSize(SIZE* size) override;
  // Renders into the off-screen image and copies it; a repaint of exactly
  // the caret's rectangle only draws or erases the caret. Always E_FAIL.
  HRESULT STDMETHODCALLTYPE Draw(IDrawingSurface* surface, const RECT* rect) override;

  // IMouseInput: a press places the caret (a double click selects the word
  // there) and drags the selection until the release.
  HRESULT STDMETHODCALLTYPE HitTest(POINT point) override;
  HRESULT STDMETHODCALLTYPE OnButtonDown(const MouseEvent* event) override;
  HRESULT STDMETHODCALLTYPE OnButtonUp(const MouseEvent* event) override;
  HRESULT STDMETHODCALLTYPE OnMouseEnter(const MouseEvent*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnMouseLeave(const MouseEvent*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnMouseMove(const MouseEvent* event) override;

  // IKeyboardInput: characters 32-127, the arrows (Shift extends the
  // selection), Home, End, Backspace and Delete; other keys are E_FAIL.
  // Tab is no key of the field: its key-down is refused too, so that it
  // moves the focus on.
  HRESULT STDMETHODCALLTYPE OnKeyDown(const KeyEvent* key) override;
  HRESULT STDMETHODCALLTYPE OnKeyPress(const KeyEvent* key) override;
  HRESULT STDMETHODCALLTYPE OnKeyUp(const KeyEvent*) override { return S_OK; }

  // IEditText
  HRESULT STDMETHODCALLTYPE SetText(ITextObject* text) override;
  HRESULT STDMETHODCALLTYPE GetText(ITextObject** text) override { return GetLabel(text); }
  long STDMETHODCALLTYPE GetTextLength() override { return GetLabelLength(); }
  BOOL STDMETHODCALLTYPE IsPassword() override { return password_; }
  BOOL STDMETHODCALLTYPE IsReadOnly() override { return readOnly_; }
  HRESULT STDMETHODCALLTYPE SetReadOnly(BOOL readOnly) override;
  HRESULT STDMETHODCALLTYPE GetSelection(long* start, long* end) override;
  HRESULT STDMETHODCALLTYPE SetSelection(long start, long end) override;
  HRESULT STDMETHODCALLTYPE GetSelectedText(ITextObject** text) override;
  HRESULT STDMETHODCALLTYPE ReplaceSelection(ITextObject* text) override;
  long STDMETHODCALLTYPE GetMaxCharacters() override { return maxCharacters_; }
  HRESULT STDMETHODCALLTYPE SetMaxCharacters(long count) override;

  // IFocusable: the caret blinks while the field has the focus.
  HRESULT STDMETHODCALLTYPE TakeFocus() override;
  HRESULT STDMETHODCALLTYPE ReleaseFocus() override;

  // ITimerSink: each tick inverts the caret's blink phase.
  HRESULT STDMETHODCALLTYPE Stopped(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RunEnded(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Started(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Tick(IUnknown*) override;

  long Caret() const { return caret_; }
  long Anchor() const { return anchor_; }
  long FirstVisible() const { return firstVisible_; }
  bool IsCaretHidden() const { return caretHidden_; }
  // The character index nearest to x, in the component's coordinates.
  long CharIndexAt(long x);
  // Moves the first visible character so that the caret shows in the text
  // area (run before each rendering).
  void KeepCaretVisible();
  // The text area: the local rectangle less 4 pixels left and right and 2
  // top and bottom.
  RECT TextArea();

 private:
  // The width of characters [from, to), both clamped to the text.
  long Width(long from, long to);
  // The x of the character's left edge relative to the text area.
  long XOf(long index);
  // The text's extent in the control's font; 0, 0 when it cannot be measured.
  SIZE Measure(ITextObject* text);
  long LineHeight();
  RECT CaretRect();
  // Keeps the first characters when the text is longer than the maximum.
  void CutToMaximum();
  // Shows the caret at once and starts its blink anew.
  void RestartBlink();
  // Moves the caret; the anchor follows unless the selection is extended.
  void MoveCaret(long caret, bool extend);
  HRESULT TypeCharacter(ULONG character);
  HRESULT EnsureOffscreenImage();
  void Render();
  void FreeOffscreenImage();
  HRESULT StartCaretTimer();
  void StopCaretTimer();

  long caret_ = 0;
  long anchor_ = 0;
  long firstVisible_ = 0;
  bool mouseSelecting_ = false;
  BOOL readOnly_ = FALSE;
  BOOL password_ = FALSE;
  long starWidth_ = 0;
  long lineHeight_ = 0;
  long maxCharacters_ = -1;
  bool caretHidden_ = false;
  InterfacePtr<ITextRenderer> renderer_;
  InterfacePtr<ITimerService> timer_;
  InterfacePtr<IUnknown> timerListener_;  // stands in for the control with the timer
  InterfacePtr<IDrawingSurface> offscreen_;
  InterfacePtr<IDrawingService> drawing_;
  long offscreenImage_ = -1;
  SIZE offscreenSize_{0, 0};
  long backgroundImage_ = -1;
  SIZE backgroundSize_{0, 0};
  COLORREF bgColor_ = 0xFFFFFF;
  COLORREF selectionColor_ = 0x40FFFF;
};
