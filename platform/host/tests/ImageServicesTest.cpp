/*
 * Checks the image, cursor and text measuring services through their interfaces, and reads pixels
 * back from the shared image store to see what really was stored. Image ids made by a service are
 * valid in that store too, which is why the tests mix both. The store, the cursor choice and the
 * names a loaded layout adds are reached through process-wide objects, so tests free images and
 * remove cursors they set. Tests that load layouts or measure text call UseStagedBroker first.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "BrokerObjects.h"
#include "HostTestSupport.h"
#include "building/LayoutFactory.h"
#include "StagedBroker.h"
#include "TestText.h"
#include "windowing/WindowingServices.h"
#include "input/CursorTable.h"
#include "input/Cursors.h"
#include "paint/DrawingService.h"
#include "images/ImageService.h"
#include "images/ImageStore.h"

namespace {

using hosttest::TempFile;

// Logs changes and frees with the image id, so a test can compare the exact order. Loads and state
// queries succeed without a trace.
class RecordingImageClient final : public MultiInterfaceObject<IImageClient> {
 public:
  HRESULT STDMETHODCALLTYPE GetClientState() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE ImageLoaded(long) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE ImageFreed(long id) override {
    events.push_back("freed " + std::to_string(id));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ImageChanged(long id) override {
    events.push_back("changed " + std::to_string(id));
    return S_OK;
  }
  std::vector<std::string> events;
};

struct DrawingServiceTest : ::testing::Test {
  void SetUp() override {
    ASSERT_EQ(MakeObject(service), S_OK);
    ASSERT_EQ(MakeObject(client), S_OK);
  }
  // Uses 32 bits, the depth the service accepts. A failed creation marks the test as failed but
  // still returns -1, so the calling test runs on.
  long Create(long width, long height, COLORREF fill) {
    long id = -1;
    EXPECT_EQ(service->CreateImage(width, height, 32, &id, fill), S_OK);
    return id;
  }
  InterfacePtr<DrawingService> service;
  InterfacePtr<RecordingImageClient> client;
};

TEST_F(DrawingServiceTest, ImagesAre32BitTopDownAndTheirPixelsLockForWriting) {
  long id = -1;
  // A depth of 24 is refused, and the id keeps its old value.
  EXPECT_EQ(service->CreateImage(4, 3, 24, &id, 0), E_INVALIDARG);
  EXPECT_EQ(id, -1);
  id = Create(4, 3, RGB(0x11, 0x22, 0x33));
  RECT rect{};
  ASSERT_EQ(service->GetImageRect(id, &rect), S_OK);
  EXPECT_EQ(rect.right, 4);
  EXPECT_EQ(rect.bottom, 3);

  ASSERT_EQ(service->Subscribe(client.Get(), id), S_OK);
  ImagePixels pixels{};
  ASSERT_EQ(service->LockPixels(id, &pixels), S_OK);
  EXPECT_EQ(pixels.height, 3);
  EXPECT_EQ(pixels.width, 4);
  EXPECT_EQ(pixels.bitsPerPixel, 32);
  EXPECT_EQ(pixels.stride, 16);
  std::uint32_t first = 0;
  std::memcpy(&first, pixels.pixels, 4);
  EXPECT_EQ(first, 0x00112233u);  // stored as 0xTTRRGGBB
  ImagePixels again{};
  // One lock at a time: a second is denied while the first is held, even for the same caller.
  EXPECT_EQ(service->LockPixels(id, &again), E_ACCESSDENIED);
  const std::uint32_t written = 0x00ABCDEF;
  // The stride is 16 bytes, so two strides lead to byte 32, the first pixel of the third row. The
  // store reads it back below as At(0, 2).
  std::memcpy(pixels.pixels + pixels.stride * 2, &written, 4);  // row 2: top-down
  EXPECT_TRUE(client->events.empty());
  // A null record ends the lock. Subscribers hear of the change here, not while the pixels are
  // being written.
  ASSERT_EQ(service->LockPixels(id, nullptr), S_OK);
  EXPECT_EQ(client->events, (std::vector<std::string>{"changed " + std::to_string(id)}));
  EXPECT_EQ(ImageStore::Instance().Pixels(id)->At(0, 2), written);

  ASSERT_EQ(service->Unsubscribe(client.Get(), id), S_OK);
  // Another lock and unlock after unsubscribing must leave the count at the one earlier event.
  service->LockPixels(id, &pixels);
  service->LockPixels(id, nullptr);
  EXPECT_EQ(client->events.size(), 1u);
  service->FreeImage(id);
}

TEST_F(DrawingServiceTest, ReferencesKeepAnImageUntilTheLastRelease) {
  const long id = Create(2, 2, 0);
  service->Subscribe(client.Get(), id);
  EXPECT_EQ(service->IsValid(id), S_OK);
  // Creation counts as the first reference: adding makes two, the first release leaves one and the
  // image lives on, the second leaves none and frees it.
  ASSERT_EQ(service->AddImageRef(id), S_OK);
  ASSERT_EQ(service->ReleaseImageRef(id), S_OK);
  EXPECT_EQ(service->IsValid(id), S_OK);
  ASSERT_EQ(service->ReleaseImageRef(id), S_OK);  // the creator's
  EXPECT_EQ(service->IsValid(id), S_FALSE);
  EXPECT_EQ(client->events, (std::vector<std::string>{"freed " + std::to_string(id)}));
  EXPECT_EQ(service->AddImageRef(id), E_INVALIDARG);
  RECT rect{};
  EXPECT_EQ(service->GetImageRect(id, &rect), E_INVALIDARG);
}

TEST_F(DrawingServiceTest, HitTestsFindSolidPixelsOfTheImageStretchedOverTheRectangle) {
  const long id = Create(2, 2, RGB(10, 20, 30));
  ImagePixels pixels{};
  service->LockPixels(id, &pixels);
  // Two pixels of four bytes make a row of 8 bytes without padding, so the array runs on over both
  // rows: index 1 is pixel (1, 0) and index 2 is pixel (0, 1).
  auto* row = reinterpret_cast<std::uint32_t*>(pixels.pixels);
  row[1] = 0xFF000000;  // clear
  row[2] = 0x00FF00FF;  // magenta, the key colour
  service->LockPixels(id, nullptr);
  const RECT place{10, 10, 14, 14};  // each pixel covers 2 x 2
  struct Case {
    POINT point;
    HRESULT expected;
  };
  // Points map back to pixels by the factor 2: (13, 11) is 3 and 1 from the corner, so pixel (1,
  // 0), which is clear; (11, 13) is pixel (0, 1), the key colour. (14, 13) lies on the right edge,
  // which no longer belongs to the rectangle.
  const Case cases[] = {{{10, 10}, S_OK}, {{13, 11}, S_FALSE}, {{11, 13}, S_FALSE},
                        {{13, 13}, S_OK}, {{14, 13}, S_FALSE}, {{9, 10}, S_FALSE}};
  for (const Case& c : cases) {
    EXPECT_EQ(service->HitTestPixel(id, &place, c.point), c.expected) << c.point.x << "," << c.point.y;
  }
  EXPECT_EQ(service->HitTestPixel(-5, &place, {10, 10}), E_INVALIDARG);
  service->FreeImage(id);
}

TEST_F(DrawingServiceTest, ScalingMakesANewImage) {
  const long id = Create(2, 1, RGB(1, 2, 3));
  long scaled = -1;
  ASSERT_EQ(service->ScaleImage(id, 6, 4, &scaled), S_OK);
  EXPECT_NE(scaled, id);
  RECT rect{};
  service->GetImageRect(scaled, &rect);
  EXPECT_EQ(rect.right, 6);
  EXPECT_EQ(rect.bottom, 4);
  // The last pixel of the 6 x 4 result, so the colour must reach the far corner.
  EXPECT_EQ(ImageStore::Instance().Pixels(scaled)->At(5, 3), 0x00010203u);
  EXPECT_EQ(service->ScaleImage(id, 0, 4, &scaled), E_INVALIDARG);
  service->FreeImage(id);
}

TEST_F(DrawingServiceTest, TheRendererMeasuresOneLineInTheFont) {
  testsupport::UseStagedBroker();
  auto shortText = testsupport::MakeText("ab");
  auto longText = testsupport::MakeText("abab");
  SIZE small{};
  SIZE large{};
  SIZE bigFont{};
  ASSERT_EQ(service->Measure(shortText.Get(), "Arial", 0, 12, &small), S_OK);
  ASSERT_EQ(service->Measure(longText.Get(), "Arial", 0, 12, &large), S_OK);
  ASSERT_EQ(service->Measure(shortText.Get(), "Arial", 0, 24, &bigFont), S_OK);
  EXPECT_GT(small.cx, 0);
  EXPECT_GT(large.cx, small.cx);
  EXPECT_EQ(large.cy, small.cy);
  EXPECT_GT(bigFont.cy, small.cy);
  // The font kept from one measurement is not used for the next in another.
  SIZE again{};
  ASSERT_EQ(service->Measure(shortText.Get(), "Arial", 0, 12, &again), S_OK);
  EXPECT_EQ(again.cx, small.cx);
  EXPECT_EQ(again.cy, small.cy);
  SIZE bold{};
  // The third argument is 1 here and 0 before; the same text in the same size must come out wider.
  ASSERT_EQ(service->Measure(longText.Get(), "Arial", 1, 12, &bold), S_OK);
  EXPECT_GT(bold.cx, large.cx);
  EXPECT_EQ(service->Measure(nullptr, "Arial", 0, 12, &small), E_INVALIDARG);
}

// Both split at the last backslash. A path without one is returned whole by either.
std::string FolderOf(const std::string& path) { return path.substr(0, path.find_last_of('\\')); }
std::string FileOf(const std::string& path) { return path.substr(path.find_last_of('\\') + 1); }

TEST(ImageServiceTest, NamesOfTheLayoutsImagesGiveStableIds) {
  testsupport::UseStagedBroker();
  TempFile logo(".bmp", hosttest::BitmapFile(3, 2, RGB(200, 100, 50)));
  // One name with a real file, one whose file does not exist. Loading succeeds all the same; the
  // absent file shows when its name is looked up.
  const std::string layout = "<layouts><images folder=\"" + FolderOf(logo.Path()) + "\">" +
                             "<image name=\"test.logo\" file=\"" + FileOf(logo.Path()) + "\"/>" +
                             "<image name=\"test.missing\" file=\"no-such-file.bmp\"/>" + "</images></layouts>";
  TempFile file(".xml", layout);
  ASSERT_EQ(hosttest::LoadLayoutFile(file.Path()), S_OK);

  InterfacePtr<ImageService> images;
  MakeObject(images);
  long id = -1;
  ASSERT_EQ(images->Lookup("test.logo", &id), S_OK);
  long again = -1;
  ASSERT_EQ(images->Lookup("test.logo", &again), S_OK);
  EXPECT_EQ(again, id);
  RECT rect{};
  ASSERT_EQ(ImageStore::Instance().GetRect(id, &rect), S_OK);
  EXPECT_EQ(rect.right, 3);
  EXPECT_EQ(rect.bottom, 2);
  EXPECT_EQ(ImageStore::Instance().Pixels(id)->At(2, 1), 0x00C86432u);  // solid: no transparency
  // A name whose file is absent and a name nobody declared fail with different codes, so callers
  // can tell them apart.
  EXPECT_EQ(images->Lookup("test.missing", &id), kImageFileMissing);
  EXPECT_EQ(images->Lookup("test.unknown", &id), E_FAIL);
  EXPECT_EQ(images->Lookup(nullptr, &id), E_INVALIDARG);
}

TEST(ImageServiceTest, AnImagesElementWithoutImagesNamesEveryBitmapOfItsFolder) {
  testsupport::UseStagedBroker();
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  const std::string folder = std::string(temp) + "ostrel-images-" + std::to_string(GetCurrentProcessId());
  CreateDirectoryA(folder.c_str(), nullptr);
  {
    TempFile layout(".xml", "<layouts><images folder=\"" + folder + "\"/></layouts>");
    // The name looked up later is the file name without its extension.
    const std::string bitmap = folder + "\\folderpicture.bmp";
    const std::string bytes = hosttest::BitmapFile(5, 1, RGB(1, 2, 3));
    HANDLE out = CreateFileA(bitmap.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    // The file was opened without sharing, so the handle must be closed before the layout's image
    // can be read.
    CloseHandle(out);
    ASSERT_EQ(hosttest::LoadLayoutFile(layout.Path()), S_OK);
    InterfacePtr<ImageService> images;
    MakeObject(images);
    long id = -1;
    ASSERT_EQ(images->Lookup("folderpicture", &id), S_OK);
    RECT rect{};
    ImageStore::Instance().GetRect(id, &rect);
    EXPECT_EQ(rect.right, 5);
    // RemoveDirectoryA takes empty folders only, so the bitmap has to go first.
    DeleteFileA(bitmap.c_str());
  }
  RemoveDirectoryA(folder.c_str());
}

TEST(CursorTableTest, KnownNamesGiveTheirIdsAndOthersFail) {
  InterfacePtr<CursorTable> table;
  MakeObject(table);
  const std::pair<const char*, long> known[] = {{"arrow", 0}, {"wait", 1}, {"ibeam", 2}, {"sizeall", 3}, {"hand", 4}};
  for (const auto& [name, expected] : known) {
    long id = -1;
    EXPECT_EQ(table->Lookup(name, &id), S_OK) << name;
    EXPECT_EQ(id, expected) << name;
  }
  long id = 77;
  // Names are matched with their case, and a failed lookup leaves the caller's id alone: it is
  // still 77 below.
  EXPECT_EQ(table->Lookup("Arrow", &id), E_FAIL);
  EXPECT_EQ(table->Lookup("pointer", &id), E_FAIL);
  EXPECT_EQ(id, 77);
}

TEST(CursorServiceTest, TheOverrideWinsOverTheHoverCursorAndMinusOneRemovesEach) {
  InterfacePtr<WindowingServices> services;
  MakeObject(services);
  const HCURSOR arrow = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
  const HCURSOR wait = LoadCursorA(nullptr, MAKEINTRESOURCEA(32514));
  const HCURSOR ibeam = LoadCursorA(nullptr, MAKEINTRESOURCEA(32513));
  // The numbers are the ids of the cursor table: 2 is the ibeam, 1 the wait cursor.
  ASSERT_EQ(services->SetHoverCursor(2), S_OK);
  EXPECT_EQ(CursorChoice::Instance().Current(), ibeam);
  ASSERT_EQ(services->SetOverrideCursor(1), S_OK);
  EXPECT_EQ(CursorChoice::Instance().Current(), wait);
  services->SetOverrideCursor(-1);
  EXPECT_EQ(CursorChoice::Instance().Current(), ibeam);
  // With the override gone too, nothing is chosen and the arrow remains.
  services->SetHoverCursor(-1);
  EXPECT_EQ(CursorChoice::Instance().Current(), arrow);
  EXPECT_EQ(services->SetHoverCursor(500), E_INVALIDARG);
}

TEST(PaintServiceTest, SolidImagesAreOneOpaqueColour) {
  InterfacePtr<WindowingServices> services;
  MakeObject(services);
  long id = -1;
  ASSERT_EQ(services->CreateSolidImage(3, 3, RGB(9, 8, 7), &id), S_OK);
  // The top byte is 0, which is opaque in this store; 9, 8 and 7 follow as red, green and blue.
  EXPECT_EQ(ImageStore::Instance().Pixels(id)->At(2, 2), 0x00090807u);
  ImageStore::Instance().Free(id);
  EXPECT_EQ(services->CreateSolidImage(0, 3, 0, &id), E_INVALIDARG);
}

}  // namespace
