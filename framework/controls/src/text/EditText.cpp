/*
 * Implements a one-line text field that draws its own text, selection and caret. The text is kept
 * as the base's label; caret_ and anchor_ are the two ends of the selection and firstVisible_ is
 * the scroll position, all counted in characters. Key and mouse handlers move these, and typing
 * and deleting go through ReplaceSelection, which tells the listeners. Render paints all but the
 * caret into an offscreen image, which Draw copies to the surface before it adds the caret. A
 * timer drives Tick to blink the caret while the field has the focus.
 */
#include "controls/text/EditText.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "controls/text/EditTextOperations.h"
#include "controls/common/WeakListener.h"
#include "core/components/EventFunctors.h"
#include "core/components/SiteLookups.h"
#include "core/text/TextFunctions.h"

namespace {

constexpr ULONG kTextFormat = 0x160;  // own colour, left, top, one line
constexpr ULONG kCaretPeriod = 500;
constexpr COLORREF kCaretColor = 0x000000;
constexpr COLORREF kShadowColor = 0x000000;
constexpr COLORREF kLightColor = 0xFFFFFF;

bool IsWhiteSpace(ULONG character) {
  // isspace is defined only for unsigned char values and EOF, so larger codes are turned away
  // first.
  return character < 256 && std::isspace(static_cast<int>(character)) != 0;
}

TextRef Stars(long count) {
  // A negative count would turn into a huge size_t, so it is raised to 0.
  return TextRef(std::string(static_cast<size_t>(std::max(count, 0L)), '*').c_str());
}

}  // namespace

HRESULT EditText::InnerQueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  if (IsEqualIID(iid, IID_ITextProperty)) return Answer(static_cast<IEditText*>(this), out);
  return AddFaces::InnerQueryInterface(iid, out);
}

HRESULT EditText::Configure(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  ReadEnabledTooltips(element);
  HRESULT hr = TooltipComponent::Configure(element);
  if (FAILED(hr)) return hr;

  // The result is not checked: without a renderer, Measure answers with an empty size.
  CreateSiteObject(site(), CLSID_DrawingService, renderer_.Receive());
  AttributeReader reader = GetAttributeReader(element);
  backgroundImage_ = UseImageAttribute(element, "background", -1, kRegisterImage);
  if (backgroundImage_ == -1) {
    reader.ReadColor("bgcolor", &bgColor_, false);
  } else {
    backgroundSize_ = GetImageSize(backgroundImage_);
  }
  // A count, or -1 for no limit; any other negative keeps the default.
  long maximum = maxCharacters_;
  if (reader.ReadInt("maximumcharacters", &maximum, false)) {
    if (maximum < -1) {
      reader.ReportInvalidValue("maximumcharacters");
    } else {
      maxCharacters_ = maximum;
      // The base was configured before this limit was known, so a text it has set may be too long.
      CutToMaximum();
    }
  }
  reader.ReadBool("readonly", &readOnly_, false);
  reader.ReadBool("passwordfield", &password_, false);
  // All the stars are equally wide, so one measurement lets Width multiply instead of measuring a
  // string.
  if (password_) starWidth_ = Measure(Stars(1).Get()).cx;
  ReportUnimplementedAttribute(element, "edittype");
  return StartCaretTimer();
}

HRESULT EditText::StartCaretTimer() {
  InterfacePtr<ITimerService> timer;
  HRESULT hr = CreateSiteObject(site(), CLSID_TimerService, timer.Receive());
  if (FAILED(hr)) return hr;
  InterfacePtr<IEventSource> sinks;
  hr = sinks.QueryFrom(timer.Get());
  if (FAILED(hr)) return hr;
  InterfacePtr<IUnknown> listener = WeakListener::For(Identity());
  if (!listener.IsSet()) return E_OUTOFMEMORY;
  hr = sinks->AddListener(listener.Get());
  if (FAILED(hr)) return hr;
  // The members are set only after every step above has worked, so a set timer_ comes with a
  // listener that StopCaretTimer can remove.
  timer_ = std::move(timer);
  timerListener_ = std::move(listener);
  return timer_->SetPeriod(kCaretPeriod);
}

void EditText::StopCaretTimer() {
  if (!timer_.IsSet()) return;
  timer_->Stop();
  InterfacePtr<IEventSource> sinks;
  if (SUCCEEDED(sinks.QueryFrom(timer_.Get()))) sinks->RemoveListener(timerListener_.Get());
  // Both RemoveListener and Detach need the listener, so it is let go only after them.
  WeakListener::Detach(timerListener_.Get());
  timerListener_ = {};
  timer_ = {};
}

HRESULT EditText::ReleaseResources() {
  // The image is freed while offscreen_ is still set, because the surface has to deselect it
  // first.
  FreeOffscreenImage();
  offscreen_ = {};
  StopCaretTimer();
  return TooltipComponent::ReleaseResources();
}

void EditText::Shutdown() {
  ReleaseResources();
  TooltipComponent::Shutdown();
}

// --- measuring --------------------------------------------------------------

long EditText::Width(long from, long to) {
  const long length = GetTextLength();
  // Clamping lets callers pass indexes outside the text; a range that ends up empty or reversed is
  // 0 wide.
  from = std::clamp(from, 0L, length);
  to = std::clamp(to, 0L, length);
  if (to <= from) return 0;
  if (password_) return (to - from) * starWidth_;
  InterfacePtr<ITextObject> text;
  GetText(text.Receive());
  return Measure(TextRef(text.Get()).Mid(from, to - from).Get()).cx;
}

SIZE EditText::Measure(ITextObject* text) {
  SIZE extent{0, 0};
  if (!renderer_.IsSet() || !text ||
      FAILED(renderer_->Measure(text, FontFace().c_str(), FontStyle(), FontSize(), &extent))) {
    return {0, 0};
  }
  return extent;
}

long EditText::XOf(long index) {
  // An index left of the first visible character gets a negative x. With characters 10 wide and
  // firstVisible_ at 3, index 5 lies at 20 and index 1 at -20.
  return index >= firstVisible_ ? Width(firstVisible_, index) : -Width(index, firstVisible_);
}

long EditText::LineHeight() {
  // Zero means not measured yet, so a failed measurement is tried again on the next call.
  if (lineHeight_ == 0) lineHeight_ = Measure(TextRef("A").Get()).cy;
  return lineHeight_;
}

RECT EditText::TextArea() {
  RECT area = GetLocalRect();
  // The right edge is worked out before the left one moves, since it depends on the old left. A
  // field 100 wide gives 4 to 96; one only 6 wide gives an empty area at 4 instead of a reversed
  // one.
  area.right = area.right - area.left < 8 ? area.left + 4 : area.right - 4;
  area.left += 4;
  area.bottom = area.bottom - area.top < 4 ? area.top + 2 : area.bottom - 2;
  area.top += 2;
  return area;
}

RECT EditText::CaretRect() {
  const RECT area = TextArea();
  const long x = area.left + XOf(caret_);
  return {x - 1, area.top, x + 1, area.top + LineHeight()};
}

HRESULT EditText::GetPreferredSize(SIZE* size) {
  if (!size) return E_INVALIDARG;
  const long length = GetTextLength();
  // An empty text counts as 20 wide, so the field still asks for 26.
  size->cx = (length > 0 ? Width(0, length) : 20) + 6;
  size->cy = LineHeight() + 6;
  return S_OK;
}

long EditText::CharIndexAt(long x) {
  const long length = GetTextLength();
  if (length == 0) return 0;
  const long local = x - TextArea().left;
  long i = firstVisible_;
  while (i <= length && XOf(i) <= local) ++i;
  // Right of the last character the scan runs past the text.
  if (i > length) return length;
  // The scan stopped at the first character edge right of the point, and the nearer of that edge
  // and the one before it wins. With edges at 0, 10 and 20, a point at 14 stops at i = 2; the
  // midpoint is 15, so the answer is 1, while 16 gives 2. Left of the text i can be 0, which has
  // no edge before it, so 1 is used.
  const long j = i == 0 ? 1 : i;
  return local <= (XOf(j - 1) + XOf(j)) / 2 ? j - 1 : j;
}

void EditText::KeepCaretVisible() {
  const long length = GetTextLength();
  const RECT area = TextArea();
  const long width = area.right - area.left;
  // After a deletion the old start may lie past the end; it is brought back to the last character
  // at most.
  firstVisible_ = std::clamp(firstVisible_, 0L, std::max(length - 1, 0L));
  // One character before the caret stays in view when the caret reaches the
  // left edge, and a caret left of the area brings the area back to it.
  if (caret_ <= firstVisible_) firstVisible_ = caret_ > 0 ? caret_ - 1 : 0;
  // A field narrower than its last characters stops where the first visible
  // character cannot move on.
  while (XOf(std::min(caret_ + 1, length)) >= width && firstVisible_ < length - 1) {
    // Two characters are skipped at a time, but not past the last one, so the loop ends even when
    // nothing fits.
    firstVisible_ = std::min(firstVisible_ + 2, length - 1);
  }
  // Scroll back while the text from the earlier start still fits.
  while (firstVisible_ > 0) {
    // From 5 the next start tried is 3, then 1, then 0. This fills the field again after text has
    // been deleted.
    const long earlier = firstVisible_ - (firstVisible_ == 1 ? 1 : 2);
    if (Width(std::min(earlier, caret_), length) >= width) break;
    firstVisible_ = earlier;
  }
}

// --- painting ---------------------------------------------------------------

HRESULT EditText::EnsureOffscreenImage() {
  const RECT local = GetLocalRect();
  const SIZE size{local.right - local.left, local.bottom - local.top};
  if (size.cx <= 0 || size.cy <= 0) return E_FAIL;
  if (!offscreen_.IsSet()) {
    HRESULT hr = CreateSiteObject(site(), CLSID_OffscreenSurface, offscreen_.Receive());
    if (FAILED(hr)) return hr;
  }
  if (!drawing_.IsSet()) {
    HRESULT hr = GetDrawingService(drawing_.Receive());
    if (FAILED(hr)) return hr;
  }
  // The image is reused until the field's size changes.
  if (offscreenImage_ != -1 && offscreenSize_.cx == size.cx && offscreenSize_.cy == size.cy) return S_OK;
  FreeOffscreenImage();
  long image = -1;
  HRESULT hr = drawing_->CreateImage(size.cx, size.cy, 32, &image, bgColor_);
  if (FAILED(hr)) return hr;
  // Stored only on success, so offscreenImage_ stays -1 after a failure and FreeOffscreenImage has
  // nothing to free.
  offscreenImage_ = image;
  offscreenSize_ = size;
  return S_OK;
}

void EditText::FreeOffscreenImage() {
  if (offscreenImage_ == -1) return;
  if (offscreen_.IsSet()) offscreen_->SelectImage(-1);
  if (drawing_.IsSet()) drawing_->FreeImage(offscreenImage_);
  offscreenImage_ = -1;
  offscreenSize_ = {0, 0};
}

void EditText::Render() {
  IDrawingSurface* into = offscreen_.Get();
  into->SelectImage(offscreenImage_);
  const RECT local{0, 0, offscreenSize_.cx, offscreenSize_.cy};
  const RECT area = TextArea();
  // This may move firstVisible_, so it has to run before the selection and the visible text are
  // worked out from it.
  KeepCaretVisible();

  if (backgroundImage_ != -1) {
    const RECT source{0, 0, backgroundSize_.cx, backgroundSize_.cy};
    into->DrawImage(backgroundImage_, &source, &local, kDrawImageCopy);
  } else {
    into->FillRectangle(&local, bgColor_);
    const RECT top{local.left, local.top, local.right, local.top + 1};
    const RECT left{local.left, local.top, local.left + 1, local.bottom};
    const RECT bottom{local.left, local.bottom - 1, local.right, local.bottom};
    const RECT right{local.right - 1, local.top, local.right, local.bottom};
    into->FillRectangle(&top, kShadowColor);
    into->FillRectangle(&left, kShadowColor);
    into->FillRectangle(&bottom, kLightColor);
    into->FillRectangle(&right, kLightColor);
  }

  long start = 0;
  long end = 0;
  GetSelection(&start, &end);
  if (HasFocus() && start != end) {
    // The highlight is cut at the first visible character, or it would begin left of the text
    // area.
    start = std::max(start, firstVisible_);
    const RECT selection{area.left + XOf(start), area.top, area.left + XOf(end), area.top + LineHeight()};
    into->FillRectangle(&selection, selectionColor_);
  }

  const long length = GetTextLength();
  if (length > 0) {
    InterfacePtr<ITextObject> text;
    GetText(text.Receive());
    const TextRef visible =
        password_ ? Stars(length - firstVisible_) : TextRef(text.Get()).Mid(firstVisible_, -1);
    into->SetFont(FontFace().c_str(), FontStyle(), FontSize());
    into->SetTextColour(FontColor());
    RECT textRect = area;
    into->DrawTextInRect(visible.Get(), &textRect, kTextFormat);
  }
  // The image is deselected because Draw uses it next as the source of a copy.
  into->SelectImage(-1);
}

HRESULT EditText::Draw(IDrawingSurface* surface, const RECT* rect) {
  if (!surface || FAILED(EnsureOffscreenImage())) return E_FAIL;
  const RECT caret = CaretRect();
  // When just the caret's rectangle is asked for, Render is skipped: the offscreen image holds the
  // text without a caret and can serve again.
  const bool caretOnly = rect && EqualRect(rect, &caret);
  if (!caretOnly) {
    Render();
    const RECT whole{0, 0, offscreenSize_.cx, offscreenSize_.cy};
    surface->DrawImage(offscreenImage_, &whole, &whole, kDrawImageAlphaStretch);
  }
  if (HasFocus()) {
    if (caretHidden_) {
      // The image has no caret in it, so copying this strip back wipes the caret off.
      surface->DrawImage(offscreenImage_, &caret, &caret, kDrawImageCopy);
    } else {
      surface->FillRectangle(&caret, kCaretColor);
    }
  }
  return E_FAIL;
}

// --- editing ----------------------------------------------------------------

HRESULT EditText::SetText(ITextObject* text) {
  if (!text) return E_INVALIDARG;
  InterfacePtr<ITextObject> copy;
  HRESULT hr = CloneText(text, copy.Receive());
  if (FAILED(hr)) return hr;
  hr = SetLabel(copy.Get());
  if (FAILED(hr)) return hr;
  CutToMaximum();
  // The caret goes back to the start, so a caller that wants it elsewhere, as ReplaceSelection
  // does, sets it after this call.
  caret_ = 0;
  anchor_ = 0;
  return S_OK;
}

void EditText::CutToMaximum() {
  if (maxCharacters_ == -1 || GetTextLength() <= maxCharacters_) return;
  InterfacePtr<ITextObject> text;
  if (FAILED(GetText(text.Receive()))) return;
  const TextRef kept = TextRef(text.Get()).Mid(0, std::max(maxCharacters_, 0L));
  if (kept.Get()) SetLabel(kept.Get());
  const long length = GetTextLength();
  // The two ends of the selection must not lie past the shortened text: with a limit of 5, a caret
  // at 8 moves to 5.
  caret_ = std::min(caret_, length);
  anchor_ = std::min(anchor_, length);
}

HRESULT EditText::SetReadOnly(BOOL readOnly) {
  // The negations reduce both values to true or false, so 2 against a stored TRUE is no change.
  if (!readOnly_ == !readOnly) return S_OK;
  readOnly_ = readOnly ? TRUE : FALSE;
  Invalidate(0);
  return S_OK;
}

HRESULT EditText::GetSelection(long* start, long* end) {
  // The caret may lie on either side of the anchor; callers get the pair in order. Caret 2 with
  // anchor 6 gives 2 to 6, and so does the reverse.
  if (start) *start = std::min(caret_, anchor_);
  if (end) *end = std::max(caret_, anchor_);
  return S_OK;
}

HRESULT EditText::SetSelection(long start, long end) {
  // An end past the text is cut to its length. A start past the text is then refused, because the
  // end falls below it.
  end = std::min(end, GetTextLength());
  if (start < 0 || end < start) return E_INVALIDARG;
  anchor_ = start;
  caret_ = end;
  RestartBlink();
  Invalidate(0);
  return S_OK;
}

HRESULT EditText::GetSelectedText(ITextObject** text) {
  return GetSelectedTextOf(this, text);
}

HRESULT EditText::ReplaceSelection(ITextObject* text) {
  if (!text || readOnly_) return E_FAIL;
  long start = 0;
  long end = 0;
  GetSelection(&start, &end);
  InterfacePtr<ITextObject> whole;
  HRESULT hr = GetText(whole.Receive());
  if (FAILED(hr)) return hr;
  // The change is made on a duplicate, so a failed ReplaceRange leaves the field's text as it was.
  TextRef replaced = TextRef(whole.Get()).Duplicate();
  hr = replaced.ReplaceRange(start, end - start, text);
  if (FAILED(hr)) return hr;
  hr = SetText(replaced.Get());
  const long length = GetTextLength();
  // SetText has reset the caret and may have cut the text, so the caret is placed only now, behind
  // the inserted characters. Replacing 2 to 5 with four characters puts it at 6. Listeners are
  // told after that and see the final position.
  caret_ = anchor_ = std::min(start + text->GetLength(), length);
  firstVisible_ = std::min(firstVisible_, length);
  TextChangeFunctor changed(static_cast<IEditText*>(this));
  NotifyListeners(changed);
  RestartBlink();
  return hr;
}

HRESULT EditText::SetMaxCharacters(long count) {
  if (count == maxCharacters_) return S_OK;
  maxCharacters_ = count;
  CutToMaximum();
  return S_OK;
}

HRESULT EditText::TypeCharacter(ULONG character) {
  long start = 0;
  long end = 0;
  GetSelection(&start, &end);
  // Selected characters are about to go, so they do not count. With a limit of 10 and a full
  // field, 3 selected gives 10 - 3 + 1 = 8, which fits; none selected gives 11, which is refused.
  if (maxCharacters_ != -1 && GetTextLength() - (end - start) + 1 > maxCharacters_) return E_FAIL;
  const char typed[2] = {static_cast<char>(character), '\0'};
  const HRESULT hr = ReplaceSelection(TextRef(typed).Get());
  Invalidate(0);
  return hr;
}

void EditText::MoveCaret(long caret, bool extend) {
  caret_ = caret;
  // Without extend the anchor follows the caret, which drops the selection.
  if (!extend) anchor_ = caret_;
  RestartBlink();
  Invalidate(0);
}

HRESULT EditText::OnKeyDown(const KeyEvent* key) {
  if (!key) return E_INVALIDARG;
  // A one-line field does nothing with the dialog's keys: Tab, Enter,
  // Escape and Alt with a key (Alt+F4, a mnemonic) go on to the window.
  const bool dialogKey = key->code == kKeyTab || key->code == kKeyEnter || key->code == kKeyEscape;
  return dialogKey || (key->modifiers & kModifierAlt) ? E_FAIL : S_OK;
}

HRESULT EditText::OnKeyPress(const KeyEvent* key) {
  if (!key) return E_INVALIDARG;
  const bool shift = (key->modifiers & kModifierShift) != 0;
  const long length = GetTextLength();
  switch (key->code) {
    // At either end the caret has nowhere to go: the selection stays (the
    // caret still shows at once).
    case kKeyLeft:
      MoveCaret(std::max(caret_ - 1, 0L), shift || caret_ == 0);
      return S_OK;
    case kKeyRight:
      MoveCaret(std::min(caret_ + 1, length), shift || caret_ == length);
      return S_OK;
    case kKeyHome:
      firstVisible_ = 0;
      MoveCaret(0, shift);
      return S_OK;
    case kKeyEnd:
      MoveCaret(length, shift);
      return S_OK;
    case kKeyBackspace:
      // With nothing selected, the caret steps back while the anchor stays, which selects the
      // character before it for ReplaceSelection. Delete does the same with the character after,
      // by moving the anchor.
      if (caret_ > 0 && caret_ == anchor_) --caret_;
      return ReplaceSelection(TextRef("").Get());
    case kKeyDelete:
      if (caret_ < length && caret_ == anchor_) ++anchor_;
      return ReplaceSelection(TextRef("").Get());
    default:
      if (key->code >= 32 && key->code <= 127) return TypeCharacter(key->code);
      return E_FAIL;
  }
}

// --- mouse, focus and blink -------------------------------------------------

HRESULT EditText::HitTest(POINT point) {
  return ContainsPoint(point) ? S_OK : S_FALSE;
}

HRESULT EditText::OnButtonDown(const MouseEvent* event) {
  if (!event) return E_INVALIDARG;
  // A press sets both ends to one place; OnMouseMove then moves only the caret, so the anchor
  // marks where the drag began.
  caret_ = anchor_ = CharIndexAt(event->x);
  mouseSelecting_ = true;
  if (event->flags & kMouseDoubleClick) {
    InterfacePtr<ITextObject> text;
    GetText(text.Receive());
    const TextRef chars(text.Get());
    const long wordEnd = chars.FindCharIf(caret_, GetTextLength(), IsWhiteSpace);
    const long wordStart = chars.FindCharIf(caret_ > 0 ? caret_ - 1 : 0, 0, IsWhiteSpace);
    SetSelection(wordStart, wordEnd);
  }
  RestartBlink();
  Invalidate(0);
  // Capture keeps the moves coming when the pointer leaves the field during a selection;
  // OnButtonUp ends it.
  CaptureMouse();
  return S_OK;
}

HRESULT EditText::OnMouseMove(const MouseEvent* event) {
  if (!event) return E_INVALIDARG;
  if (!mouseSelecting_) return S_OK;
  const long caret = CharIndexAt(event->x);
  // Most small moves stay on the same index, and they cause no redraw.
  if (caret != caret_) {
    caret_ = caret;
    RestartBlink();
    Invalidate(0);
  }
  return S_OK;
}

HRESULT EditText::OnButtonUp(const MouseEvent*) {
  mouseSelecting_ = false;
  ReleaseMouse();
  return S_OK;
}

HRESULT EditText::TakeFocus() {
  const HRESULT hr = VisualComponent::TakeFocus();
  if (SUCCEEDED(hr)) RestartBlink();
  return hr;
}

HRESULT EditText::ReleaseFocus() {
  const HRESULT hr = VisualComponent::ReleaseFocus();
  if (timer_.IsSet()) timer_->Stop();
  caretHidden_ = true;
  Invalidate(0);
  return hr;
}

void EditText::RestartBlink() {
  caretHidden_ = false;
  // The caret is shown at once, and restarting the timer gives it a full period before it first
  // goes out. Without the focus the timer is not started.
  if (!timer_.IsSet() || !HasFocus()) return;
  timer_->Stop();
  timer_->Start();
}

HRESULT EditText::Tick(IUnknown*) {
  // Draw paints no caret without the focus, so a late tick has nothing to flip.
  if (!HasFocus()) return S_OK;
  caretHidden_ = !caretHidden_;
  Invalidate(0);
  return S_OK;
}
