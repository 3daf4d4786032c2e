/*
 * Drives an edit field through keys, mouse, focus, timer ticks and painting, with its timer,
 * drawing service and offscreen surface replaced by recording fakes. The fixture provides the
 * fakes to the host site first, then Make configures the field and attaches a listener, and each
 * test reads back text, caret, anchor and call logs. Fixed character widths make pixel positions
 * computable by hand. A field has to release its resources before it is dropped, which the fixture
 * does for its own field and a test must do for an extra one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "SelfDrawnFixture.h"
#include "ValueControlFakes.h"
#include "controls/text/EditText.h"
#include "core/text/TextFunctions.h"
#include "core/text/TextRef.h"
#include "interfaces/VisualComponentFaces.h"

namespace {

using namespace selfdrawn;
using testsupport::FakeRef;
using testsupport::MakeFake;

// Text measures 7 pixels a character ('*' 5) and 13 high; images are made
// with ids from 100 on.
class MeasuringDrawing final : public MultiInterfaceObject<IDrawingService, ITextRenderer> {
 public:
  std::vector<std::string> calls;
  HRESULT STDMETHODCALLTYPE CreateImage(long width, long height, long, long* id, COLORREF) override {
    // Only the size is logged; the id is handed back through the out parameter and turns up later
    // in the surface logs.
    calls.push_back("create " + std::to_string(width) + "x" + std::to_string(height));
    *id = next++;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE FreeImage(long id) override {
    calls.push_back("free " + std::to_string(id));
    return S_OK;
  }
  // The field under test is not expected to need the calls that answer E_NOTIMPL; they exist to
  // complete the interface.
  HRESULT STDMETHODCALLTYPE LockPixels(long, ImagePixels*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE HitTestPixel(long, const RECT*, POINT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetImageRect(long, RECT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ScaleImage(long, long, long, long*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Subscribe(IImageClient*, long) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Unsubscribe(IImageClient*, long) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved3() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved4() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved5() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved6() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved7() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved8() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Measure(ITextObject* text, const char*, long, long, SIZE* extent) override {
    long width = 0;
    // Three stars measure 15 and three letters 21, so a width tells whether the masked or the real
    // text was measured.
    for (wchar_t c : TextChars(text)) width += c == L'*' ? 5 : 7;
    *extent = {width, 13};
    return S_OK;
  }
  // Ids count up and are not reused after FreeImage, so the first image a test makes is 100, as
  // the paint expectations assume.
  long next = 100;
};

// Logs "select <id>", "fill <rect> <colour>", "text <chars> <rect> <flags>" and
// "image <id> <source> <destination> <mode>".
class SurfaceLog final : public MultiInterfaceObject<IDrawingSurface> {
 public:
  std::vector<std::string> calls;
  HRESULT STDMETHODCALLTYPE SelectImage(long id) override { return Log("select " + std::to_string(id)); }
  HRESULT STDMETHODCALLTYPE DrawImage(long id, const RECT* source, const RECT* destination, long mode) override {
    return Log("image " + std::to_string(id) + " " + RectText(*source) + " " + RectText(*destination) + " " +
               std::to_string(mode));
  }
  HRESULT STDMETHODCALLTYPE DrawFrame(const RECT*, long, COLORREF) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved6() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved7() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved8() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved9() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved10() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetFont(const char*, long, long) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetTextBackgroundColour(COLORREF) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetTextColour(COLORREF) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved14() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved15() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved16() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE FillRectangle(const RECT* rect, COLORREF colour) override {
    char text[16];
    // Six hex digits with leading zeros keep black readable as 000000; the order is that of a
    // COLORREF, blue, green, red.
    std::snprintf(text, sizeof text, "%06lx", colour);
    return Log("fill " + RectText(*rect) + " " + text);
  }
  HRESULT STDMETHODCALLTYPE Reserved18() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved19() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved20() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DrawTextInRect(ITextObject* text, const RECT* rect, ULONG flags) override {
    std::string chars;
    // Narrowing each character is enough here because the tests use plain ASCII texts.
    for (wchar_t c : TextChars(text)) chars += static_cast<char>(c);
    char format[16];
    std::snprintf(format, sizeof format, "%lx", flags);
    return Log("text " + chars + " " + RectText(*rect) + " " + format);
  }

 private:
  // Returns S_OK so that a drawing method can record its call and answer in one statement.
  HRESULT Log(std::string call) {
    calls.push_back(std::move(call));
    return S_OK;
  }
};

// Counts notifications only; the sender is ignored, so tests reset or compare the count around the
// step they check.
class TextEvents final : public MultiInterfaceObject<ITextListener> {
 public:
  int changes = 0;
  HRESULT STDMETHODCALLTYPE TextChanged(IUnknown*) override {
    ++changes;
    return S_OK;
  }
};

class EditTextTest : public SelfDrawnTest {
 protected:
  // The services must be on the site before a field is configured. The fakes are members with
  // initialisers, so they already exist when this body runs.
  EditTextTest() {
    host.site->Provide(CLSID_TimerService, timer_);
    host.site->Provide(CLSID_DrawingService, drawing_);
    host.site->Provide(CLSID_OffscreenSurface, offscreen_);
  }
  // The body of a destructor runs before the members are destroyed, so the field can still reach
  // its timer and surfaces while it lets go of them.
  ~EditTextTest() override { edit_->ReleaseResources(); }

  // Gives the field back and makes a new one.
  void Renew() {
    // The old field is released while it still exists; edit_ is a plain pointer into made_ and
    // must be set again, or it would dangle.
    edit_->ReleaseResources();
    made_ = std::make_unique<Made<EditText>>();
    edit_ = made_->get();
  }

  // A 100 x 20 field (text area 4..96 x 2..18) holding `text`, listened to.
  HRESULT Make(const std::string& text, Attributes attributes = {}) {
    // The defaults go in front of the attributes a test passes, and the label supplies the initial
    // text.
    attributes.insert(attributes.begin(), {{"width", "100"}, {"height", "20"}, {"label", text}});
    const HRESULT hr = Configure(*made_, "edittext", attributes);
    // The listener is attached after Configure, so it hears nothing of the initial text.
    edit_->AddListener(events_);
    return hr;
  }
  std::string Text() {
    InterfacePtr<ITextObject> text;
    edit_->GetText(text.Receive());
    std::string chars;
    for (wchar_t c : TextChars(text.Get())) chars += static_cast<char>(c);
    return chars;
  }
  HRESULT Press(ULONG code, ULONG modifiers = 0) {
    // Goes straight to OnKeyPress without a preceding OnKeyDown, so the result is the press
    // handler's own answer.
    KeyEvent key{code, modifiers, kKeyFlagDown, 1};
    return edit_->OnKeyPress(&key);
  }
  void Type(const std::string& chars) {
    for (char c : chars) Press(static_cast<unsigned char>(c));
  }
  std::vector<std::string> Paint(const RECT& area) {
    auto surface = MakeFake<SurfaceLog>();
    // The offscreen fake lives as long as the fixture and is emptied here, while the target
    // surface is new on each call; both logs therefore hold this paint only.
    offscreen_->calls.clear();
    // Draw is expected to answer E_FAIL even though it has painted, so a caller can't take the
    // result as a sign that nothing was drawn.
    EXPECT_EQ(edit_->Draw(surface.Get(), &area), E_FAIL);
    std::vector<std::string> calls = offscreen_->calls;
    // The marker splits the result: calls before it went to the offscreen image, calls after it to
    // the target surface.
    calls.push_back("--");
    calls.insert(calls.end(), surface->calls.begin(), surface->calls.end());
    return calls;
  }

  // Must stay declared before edit_, whose initialiser reads it; members are initialised in
  // declaration order.
  std::unique_ptr<Made<EditText>> made_ = std::make_unique<Made<EditText>>();
  EditText* edit_ = made_->get();
  FakeRef<valuefakes::SinkTimer> timer_ = MakeFake<valuefakes::SinkTimer>();
  FakeRef<MeasuringDrawing> drawing_ = MakeFake<MeasuringDrawing>();
  FakeRef<SurfaceLog> offscreen_ = MakeFake<SurfaceLog>();
  FakeRef<TextEvents> events_ = MakeFake<TextEvents>();
};

TEST_F(EditTextTest, KeysMoveTheCaretSelectAndEdit) {
  struct Case {
    // Start state. The caret is listed first here, but SetSelection takes the anchor first and
    // refuses reversed ranges, so a case needs anchor <= caret.
    long caret;
    long anchor;
    ULONG key;
    ULONG modifiers;
    HRESULT result;
    const char* text;
    long newCaret;
    long newAnchor;
    // Number of TextChanged calls the key must cause, which can be 1 even when the text comes out
    // the same.
    int changes;
  };
  // Backspace on {4, 1} removes "ell" from "hello" and leaves "ho" with both ends at 1. Typing 'y'
  // over {3, 1} removes "el" and inserts one character, giving "hylo" with the caret at 2. Enter
  // and code 7 are not text and are refused without a change.
  const Case cases[] = {
      {3, 3, kKeyLeft, kModifierShift, S_OK, "hello", 2, 3, 0},
      {3, 3, kKeyLeft, 0, S_OK, "hello", 2, 2, 0},
      {4, 2, kKeyRight, kModifierShift, S_OK, "hello", 5, 2, 0},
      {0, 0, kKeyLeft, 0, S_OK, "hello", 0, 0, 0},
      {5, 5, kKeyRight, 0, S_OK, "hello", 5, 5, 0},
      {5, 2, kKeyRight, 0, S_OK, "hello", 5, 2, 0},  // at the end the selection stays
      {3, 3, kKeyHome, kModifierShift, S_OK, "hello", 0, 3, 0},
      {1, 1, kKeyEnd, 0, S_OK, "hello", 5, 5, 0},
      {3, 3, kKeyBackspace, 0, S_OK, "helo", 2, 2, 1},
      {4, 1, kKeyBackspace, 0, S_OK, "ho", 1, 1, 1},
      // At the start nothing is removed, but the empty replacement is told.
      {0, 0, kKeyBackspace, 0, S_OK, "hello", 0, 0, 1},
      {1, 1, kKeyDelete, 0, S_OK, "hllo", 1, 1, 1},
      {5, 5, kKeyDelete, 0, S_OK, "hello", 5, 5, 1},
      {2, 2, 'X', 0, S_OK, "heXllo", 3, 3, 1},
      {3, 1, 'y', 0, S_OK, "hylo", 2, 2, 1},
      {2, 2, kKeyEnter, 0, E_FAIL, "hello", 2, 2, 0},
      {2, 2, 7, 0, E_FAIL, "hello", 2, 2, 0},
  };
  for (const Case& c : cases) {
    Renew();
    ASSERT_EQ(Make("hello"), S_OK);
    // The listener outlives Renew, so counts from the previous case have to be cleared.
    events_->changes = 0;
    ASSERT_EQ(edit_->SetSelection(c.anchor, c.caret), S_OK);
    EXPECT_EQ(Press(c.key, c.modifiers), c.result) << c.key;
    EXPECT_EQ(Text(), c.text) << c.key;
    EXPECT_EQ(edit_->Caret(), c.newCaret) << c.key;
    EXPECT_EQ(edit_->Anchor(), c.newAnchor) << c.key;
    EXPECT_EQ(events_->changes, c.changes) << c.key;
  }
}

// The field has no use for the dialog's keys: refusing both their key-down
// and their press lets the window move the focus on (Tab, with Shift or
// not), press its default or cancel button (Enter, Escape) and close
// (Alt+F4), and the text stays.
TEST_F(EditTextTest, DialogKeysAreLeftToTheWindow) {
  ASSERT_EQ(Make("hello"), S_OK);
  ASSERT_EQ(edit_->SetSelection(2, 2), S_OK);
  // F4 is written as three past F1, which relies on the function key codes being consecutive.
  const KeyEvent keys[] = {{kKeyTab, 0, kKeyFlagDown, 1},
                           {kKeyTab, kModifierShift, kKeyFlagDown, 1},
                           {kKeyEnter, 0, kKeyFlagDown, 1},
                           {kKeyEscape, 0, kKeyFlagDown, 1},
                           {kKeyF1 + 3, kModifierAlt, kKeyFlagDown, 1}};
  for (const KeyEvent& key : keys) {
    EXPECT_EQ(edit_->OnKeyDown(&key), E_FAIL) << std::hex << key.code;
    EXPECT_EQ(edit_->OnKeyPress(&key), E_FAIL) << std::hex << key.code;
  }
  const KeyEvent left{kKeyLeft, 0, kKeyFlagDown, 1};
  EXPECT_EQ(edit_->OnKeyDown(&left), S_OK);  // its own keys stay its own
  EXPECT_EQ(Text(), "hello");
  EXPECT_EQ(edit_->Caret(), 2);
  EXPECT_EQ(events_->changes, 0);
}

TEST_F(EditTextTest, LeftAtTheStartKeepsTheSelection) {
  ASSERT_EQ(Make("hello"), S_OK);
  ASSERT_EQ(edit_->SetSelection(3, 3), S_OK);
  // SetSelection refuses a reversed range, so Shift+Home is used to get the caret at 0 with the
  // anchor at 3.
  ASSERT_EQ(Press(kKeyHome, kModifierShift), S_OK);
  ASSERT_EQ(edit_->Caret(), 0);
  // A plain Left normally drops the selection by moving the anchor along with the caret. At index
  // 0 the caret can't move, and the anchor stays at 3 too.
  EXPECT_EQ(Press(kKeyLeft), S_OK);
  EXPECT_EQ(edit_->Caret(), 0);
  EXPECT_EQ(edit_->Anchor(), 3);
}

TEST_F(EditTextTest, ReadOnlyRefusesEditsButStillMovesTheCaret) {
  ASSERT_EQ(Make("hello", {{"readonly", "true"}}), S_OK);
  edit_->SetSelection(3, 3);
  // With nothing selected, Backspace first extends the selection one character back and then tries
  // to replace it. The replacement is refused, but the extension remains: that is why the caret is
  // at 2 and the anchor at 3 below.
  EXPECT_EQ(Press(kKeyBackspace), E_FAIL);
  EXPECT_EQ(Press('x'), E_FAIL);
  EXPECT_EQ(edit_->ReplaceSelection(TextRef("abc").Get()), E_FAIL);
  EXPECT_EQ(Text(), "hello");
  EXPECT_EQ(edit_->Caret(), 2);
  EXPECT_EQ(edit_->Anchor(), 3);
  EXPECT_EQ(events_->changes, 0);
  EXPECT_EQ(edit_->SetReadOnly(FALSE), S_OK);
  // A null text is refused even when the field is editable; it is not taken as an empty
  // replacement.
  EXPECT_EQ(edit_->ReplaceSelection(nullptr), E_FAIL);
  // The selection 2..3 left over from the refused Backspace is what gets replaced, so the first
  // 'l' becomes 'L' and one change is told.
  EXPECT_EQ(edit_->ReplaceSelection(TextRef("L").Get()), S_OK);
  EXPECT_EQ(Text(), "heLlo");
  EXPECT_EQ(events_->changes, 1);
}

TEST_F(EditTextTest, MaximumCharactersRefuseTypingAndCutTexts) {
  ASSERT_EQ(Make("abcdefgh", {{"maximumcharacters", "5"}}), S_OK);
  // The limit applies to the label at configuration as well: eight characters are cut to five.
  EXPECT_EQ(Text(), "abcde");
  edit_->SetSelection(5, 5);
  EXPECT_EQ(Press('x'), E_FAIL);  // full field, empty selection
  EXPECT_EQ(Text(), "abcde");
  // Replacing "b" keeps the length at 5 - 1 + 1 = 5, which is within the limit.
  edit_->SetSelection(1, 2);
  EXPECT_EQ(Press('x'), S_OK);  // one character over a selection of one
  EXPECT_EQ(Text(), "axcde");
  EXPECT_EQ(events_->changes, 1);

  EXPECT_EQ(edit_->SetText(TextRef("0123456789").Get()), S_OK);
  EXPECT_EQ(Text(), "01234");
  EXPECT_EQ(events_->changes, 1);  // SetText tells nobody
  // Setting a text puts the caret back at the start, whatever the selection was before.
  EXPECT_EQ(edit_->Caret(), 0);
  // Lowering the limit cuts the text already held, from "01234" to "012".
  EXPECT_EQ(edit_->SetMaxCharacters(3), S_OK);
  EXPECT_EQ(Text(), "012");
  EXPECT_EQ(edit_->GetMaxCharacters(), 3);
}

TEST_F(EditTextTest, SetSelectionClampsTheEndAndRefusesReversedRanges) {
  ASSERT_EQ(Make("hello"), S_OK);
  // An end past the text is clamped to its length, 5, and the caret goes to that end.
  EXPECT_EQ(edit_->SetSelection(2, 99), S_OK);
  long start = -1;
  long end = -1;
  edit_->GetSelection(&start, &end);
  EXPECT_EQ(start, 2);
  EXPECT_EQ(end, 5);
  EXPECT_EQ(edit_->Caret(), 5);
  InterfacePtr<ITextObject> selected;
  ASSERT_EQ(edit_->GetSelectedText(selected.Receive()), S_OK);
  EXPECT_EQ(TextChars(selected.Get()), L"llo");

  // A refused range must leave the earlier selection 2..5 as it was, which the second read checks.
  EXPECT_EQ(edit_->SetSelection(5, 2), E_INVALIDARG);
  EXPECT_EQ(edit_->SetSelection(-3, 2), E_INVALIDARG);
  edit_->GetSelection(&start, &end);
  EXPECT_EQ(start, 2);
  EXPECT_EQ(end, 5);
}

TEST_F(EditTextTest, TheMouseSelectsByCharacterAndByWord) {
  ASSERT_EQ(Make("ab cd ef"), S_OK);
  // Characters are 7 wide from x = 4: index 2 begins at 18.
  struct Case {
    long x;
    long index;
  };
  // A position goes to the nearest character boundary: x = 7 is 3 pixels into the first character
  // and gives 0, x = 8 is 4 pixels in and gives 1. Positions left of the text give 0, and those
  // past its end give the length, 8.
  const Case cases[] = {{0, 0}, {7, 0}, {8, 1}, {18, 2}, {59, 8}, {60, 8}, {95, 8}, {500, 8}};
  for (const Case& c : cases) EXPECT_EQ(edit_->CharIndexAt(c.x), c.index) << c.x;

  MouseEvent press{8, 5, kMouseLeft};
  EXPECT_EQ(edit_->OnButtonDown(&press), S_OK);
  // The move carries no button flag, so the drag is tracked from press to release and not read
  // from the event. x = 40 is 36 pixels into the text, nearest to index 5.
  MouseEvent drag{40, 5, 0};
  edit_->OnMouseMove(&drag);
  EXPECT_EQ(edit_->OnButtonUp(&drag), S_OK);
  EXPECT_EQ(edit_->Anchor(), 1);
  EXPECT_EQ(edit_->Caret(), 5);
  // Moves after the release select nothing more.
  MouseEvent later{60, 5, 0};
  edit_->OnMouseMove(&later);
  EXPECT_EQ(edit_->Caret(), 5);

  MouseEvent doubleClick{27, 5, kMouseLeft | kMouseDoubleClick};  // in "cd"
  edit_->OnButtonDown(&doubleClick);
  edit_->OnButtonUp(&doubleClick);
  long start = -1;
  long end = -1;
  edit_->GetSelection(&start, &end);
  EXPECT_EQ(start, 2);  // from the space before the word
  EXPECT_EQ(end, 5);
}

TEST_F(EditTextTest, TheCaretStaysInViewOfANarrowField) {
  // 30 characters of 7 pixels in a text area 92 wide.
  ASSERT_EQ(Make(std::string(30, 'w')), S_OK);
  Press(kKeyEnd);
  edit_->KeepCaretVisible();
  const long first = edit_->FirstVisible();
  EXPECT_GT(first, 0);
  // The text is 210 pixels wide. For its end to fit into 92, at most 13 characters may show, so
  // the first visible index must be at least 17.
  EXPECT_LT(7 * (30 - first), 92);  // the end and the caret show
  Press(kKeyHome);
  edit_->KeepCaretVisible();
  EXPECT_EQ(edit_->FirstVisible(), 0);

  // A field narrower than one character ends its search at the last one.
  Made<EditText> narrow;
  // Six pixels are less than the margins of 4 on both sides, so no character fits. The search for
  // a first visible index must still stop, here at 3, the last character of "wide".
  ASSERT_EQ(Configure(narrow, "edittext", {{"width", "6"}, {"height", "20"}, {"label", "wide"}}), S_OK);
  KeyEvent end{kKeyEnd, 0, kKeyFlagDown, 1};
  narrow->OnKeyPress(&end);
  narrow->KeepCaretVisible();
  EXPECT_EQ(narrow->FirstVisible(), 3);
  // The fixture releases only its own field, so this local one must be released before it goes out
  // of scope.
  narrow->ReleaseResources();
}

TEST_F(EditTextTest, PaintsOffscreenAndShowsPasswordsAsStars) {
  ASSERT_EQ(Make("abc", {{"passwordfield", "true"}}), S_OK);
  EXPECT_TRUE(edit_->IsPassword());
  SIZE preferred{};
  edit_->GetPreferredSize(&preferred);
  EXPECT_EQ(preferred.cx, 3 * 5 + 6);  // stars are measured, not the text
  EXPECT_EQ(preferred.cy, 13 + 6);

  // Ticks toggle the caret only in a focused field, so the blink step further down needs the focus
  // taken here.
  ASSERT_EQ(edit_->TakeFocus(), S_OK);
  edit_->SetSelection(0, 2);
  const RECT whole{0, 0, 100, 20};
  // The field is built in image 100: background, four border edges, selection, then text. Two
  // selected stars of 5 pixels from x = 4 give the highlight 4..14. After the image is deselected
  // it is copied to the target, and the caret is drawn there, two pixels wide around x = 14.
  EXPECT_EQ(Paint(whole), (std::vector<std::string>{
                              "select 100",
                              "fill 0,0,100,20 ffffff",
                              "fill 0,0,100,1 000000",
                              "fill 0,0,1,20 000000",
                              "fill 0,19,100,20 ffffff",
                              "fill 99,0,100,20 ffffff",
                              "fill 4,2,14,15 40ffff",
                              "text *** 4,2,96,18 160",
                              "select -1",
                              "--",
                              "image 100 0,0,100,20 0,0,100,20 2",
                              "fill 13,2,15,15 000000",
                          }));
  // One image of the field's size is created for the first paint.
  EXPECT_EQ(drawing_->calls, std::vector<std::string>{"create 100x20"});

  // A blink tick hides the caret: a repaint of its rectangle copies the
  // image back over it.
  timer_->Tick();
  EXPECT_TRUE(edit_->IsCaretHidden());
  const RECT caret{13, 2, 15, 15};
  // Nothing stands before the marker: the offscreen image never contains the caret, so copying
  // back that small piece erases it without drawing the text again.
  EXPECT_EQ(Paint(caret), (std::vector<std::string>{"--", "image 100 13,2,15,15 13,2,15,15 0"}));

  // An empty field still shows its border.
  edit_->SetText(TextRef("").Get());
  const std::vector<std::string> empty = Paint(whole);
  EXPECT_NE(std::find(empty.begin(), empty.end(), "image 100 0,0,100,20 0,0,100,20 2"), empty.end());
}

TEST_F(EditTextTest, TheCaretBlinksOnlyWhileFocused) {
  ASSERT_EQ(Make("abc"), S_OK);
  // Configuring only registers with the timer and sets the period; the timer is started when the
  // focus arrives.
  EXPECT_EQ(timer_->calls, (std::vector<std::string>{"add sink", "period 500"}));
  timer_->calls.clear();
  timer_->Tick();
  EXPECT_FALSE(edit_->IsCaretHidden());  // not focused

  ASSERT_EQ(edit_->TakeFocus(), S_OK);
  // Stop before start restarts the period, even if the timer was already running.
  EXPECT_EQ(timer_->calls, (std::vector<std::string>{"stop", "start"}));
  timer_->Tick();
  EXPECT_TRUE(edit_->IsCaretHidden());
  Press(kKeyLeft);  // a move shows the caret at once
  EXPECT_FALSE(edit_->IsCaretHidden());

  // Losing the focus hides the caret at once instead of waiting for a tick, and stops the timer.
  edit_->ReleaseFocus();
  EXPECT_TRUE(edit_->IsCaretHidden());
  EXPECT_FALSE(timer_->running);
  // The sink must be gone after this call. The fixture's destructor calls ReleaseResources again,
  // so a second call has to be harmless.
  edit_->ReleaseResources();
  EXPECT_TRUE(timer_->sinks.empty());
}

TEST_F(EditTextTest, AReadOnlyThatIsNoBooleanIsReportedAndTheTextStaysEditable) {
  // A bad value is reported but does not fail Configure; the field keeps its editable default.
  ASSERT_EQ(Make("x", {{"readonly", "maybe"}}), S_OK);
  EXPECT_EQ(Reports(), (std::vector<std::string>{"control edittext has incorrect or invalid value for readonly"}));
  EXPECT_FALSE(edit_->IsReadOnly());
}

TEST_F(EditTextTest, EditTypeIsReportedAsNotImplemented) {
  // An unsupported attribute leaves one report and the field is still configured. Only part of the
  // message is compared.
  ASSERT_EQ(Make("x", {{"edittype", "multiline"}}), S_OK);
  ASSERT_EQ(Reports().size(), 1u);
  EXPECT_NE(Reports()[0].find("does not currently implement attribute edittype"), std::string::npos);
}

}  // namespace
