/*
 * Builds the fake host that self-drawn controls are configured against and turns what they draw
 * and report into strings that tests compare. The constructor gives the image service and the
 * drawing fake the same test images, so an image name in an attribute leads to an id with a known
 * size. Draw then hands a control a fresh recorder and returns its log, while Listen sends a
 * control's button events to the shared `events`.
 */
#include "SelfDrawnFixture.h"

#include <cstdio>

#include "FakeHostLookups.h"
#include "ReferenceCount.h"
#include "interfaces/Events.h"
#include "interfaces/ImageServiceFace.h"
#include "interfaces/VisualComponentFaces.h"

namespace selfdrawn {

// Four 32-bit numbers take at most 11 characters each, so with three commas and the terminator 48
// of the 64 bytes are used.
std::string RectText(const RECT& rect) {
  char text[64];
  std::snprintf(text, sizeof(text), "%ld,%ld,%ld,%ld", rect.left, rect.top, rect.right, rect.bottom);
  return text;
}

namespace {

// Lower-case with no prefix or padding: a COLORREF holds red in its low byte, so pure red gives
// "ff" and pure blue "ff0000".
std::string Hex(unsigned long value) {
  char text[16];
  std::snprintf(text, sizeof(text), "%lx", value);
  return text;
}

}  // namespace

HRESULT DrawingRecorder::DrawImage(long id, const RECT*, const RECT* destination, long mode) {
  calls.push_back("image " + std::to_string(id) + " " + RectText(*destination) + " " + std::to_string(mode));
  return S_OK;
}

HRESULT DrawingRecorder::FillRectangle(const RECT* rect, COLORREF colour) {
  calls.push_back("fill " + RectText(*rect) + " " + Hex(colour));
  return S_OK;
}

// Logs -1 in the mnemonic's place, so both text calls leave entries of the same form.
HRESULT DrawingRecorder::DrawTextInRect(ITextObject*, const RECT* rect, ULONG flags) {
  calls.push_back("text " + Hex(flags) + " " + RectText(*rect) + " -1");
  return S_OK;
}

HRESULT DrawingRecorder::DrawFocusMarker(const RECT* rect, long, COLORREF) {
  calls.push_back("marker " + RectText(*rect));
  return S_OK;
}

HRESULT DrawingRecorder::DrawTextMnemonic(ITextObject*, const RECT* rect, ULONG flags, long mnemonic) {
  calls.push_back("text " + Hex(flags) + " " + RectText(*rect) + " " + std::to_string(mnemonic));
  return S_OK;
}

SelfDrawnTest::SelfDrawnTest() {
  testsupport::UseStagedBroker();
  std::map<std::string, long> names;
  for (const TestImage& image : kTestImages) {
    names[image.name] = image.id;
    host.drawing->images[image.id] = image.size;
  }
  host.site->Provide(CLSID_ImageService, testsupport::MakeFake<testsupport::FakeImageService>(names));
}

SelfDrawnTest::~SelfDrawnTest() {
  // By now the test's controls and fakes are gone: another reference on the
  // site is a cycle through it, which keeps the site and all it was given,
  // with their logs, for the rest of the process.
  EXPECT_EQ(testsupport::ReferencesTo(host.site), 1u) << "the fake host's site outlives the test";
}

testsupport::ElementRef SelfDrawnTest::Element(const std::string& tag,
                                                                        const Attributes& attributes) {
  auto element = testsupport::Element(tag);
  // Attributes are applied in list order.
  for (const auto& [name, value] : attributes) element.With(name, value);
  return element;
}

void SelfDrawnTest::Listen(IUnknown* control, const std::string& name) {
  // The log writes through a raw pointer to `events`, which is declared before `listeners` and so
  // is destroyed after it.
  listeners.push_back(testsupport::MakeFake<ButtonEventLog>(name, &events));
  InterfacePtr<IEventSource> source;
  ASSERT_EQ(source.QueryFrom(control), S_OK);
  source->AddListener(listeners.back());
}

std::vector<std::string> SelfDrawnTest::Draw(IUnknown* control) {
  auto surface = testsupport::MakeFake<DrawingRecorder>();
  InterfacePtr<IVisualComponent> visual;
  EXPECT_EQ(visual.QueryFrom(control), S_OK);
  // The area is larger than the test images, the largest of which is 120 x 90.
  const RECT all{0, 0, 1000, 1000};
  visual->Draw(surface.Get(), &all);
  return surface->calls;
}

MouseEvent Mouse(ULONG flags) {
  return {5, 5, flags};
}

KeyEvent Key(ULONG code) {
  return {code, 0, kKeyFlagDown, 1};
}

}  // namespace selfdrawn
