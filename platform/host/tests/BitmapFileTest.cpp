// BMP files from layouts as outside input: lying headers, short files and
// huge sizes are refused with a report naming the file, never handed to the
// system's decoder; the drawing service refuses huge images too.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "FakeObject.h"
#include "FakeSite.h"
#include "HostTestSupport.h"
#include "building/LayoutFactory.h"
#include "StagedBroker.h"
#include "core/attributes/AttributeReader.h"
#include "core/components/SiteLookups.h"
#include "interfaces/ErrorSink.h"
#include "interfaces/ImageServiceFace.h"
#include "images/BitmapFile.h"
#include "paint/DrawingService.h"
#include "images/ImageCatalog.h"
#include "images/ImageLimits.h"
#include "images/ImageService.h"
#include "images/ImageStore.h"
#include "InlineXml.h"
#include "RecordingErrorSink.h"
#include "BrokerObjects.h"

namespace {

using hosttest::RecordedReports;
using hosttest::TempFile;

// The fields of a BMP file with a 40-byte header; Bytes() writes them
// followed by `pixels` (or, by default, as many bytes of 0x40 as the size
// needs).
struct Bitmap {
  // The defaults describe a sound picture: rows of 12 bytes, 3 rows, so 36 bytes of pixels after
  // 54 bytes of headers, 90 in all. A test changes just the fields it wants wrong.
  std::int32_t width = 4;
  std::int32_t height = 3;
  std::uint16_t bits = 24;
  std::uint32_t compression = BI_RGB;
  std::uint32_t colours = 0;
  std::uint32_t headerSize = 40;
  long long offset = -1;  // -1: right after the headers and palette
  std::string pixels;
  // When false, the pixels are written as they stand, even if empty or too short for the size.
  bool defaultPixels = true;

  std::string Bytes() const {
    // Four bytes an entry, and none above 8 bits. With 8 bits and no colour count it is the full
    // 256 entries, or 1024 bytes.
    const size_t palette = bits <= 8 ? 4 * (colours ? colours : 1u << bits) : 0;
    // Fields not written below stay zero. The colour count at 32 is the last one written, so the
    // header size must be at least 36.
    std::string info(headerSize, '\0');
    auto put32 = [&info](size_t at, std::uint32_t value) { std::memcpy(&info[at], &value, 4); };
    put32(0, headerSize);
    put32(4, static_cast<std::uint32_t>(width));
    put32(8, static_cast<std::uint32_t>(height));
    // The plane count, a 16-bit field whose high byte stays zero.
    info[12] = 1;
    std::memcpy(&info[14], &bits, 2);
    put32(16, compression);
    put32(32, colours);
    const std::uint32_t start = static_cast<std::uint32_t>(14 + headerSize + palette);
    std::string body = pixels;
    if (defaultPixels) {
      // Rows are padded to 4 bytes: 4 pixels of 24 bits are 96 bits, (96 + 31) / 32 = 3 words, so
      // 12 bytes. The arithmetic is 64-bit so that large sizes do not overflow.
      const long long stride = (static_cast<long long>(width) * bits + 31) / 32 * 4;
      // A negative height means rows stored top-down; only its amount counts for the size.
      body.assign(static_cast<size_t>(stride * (height < 0 ? -height : height)), '\x40');
    }
    std::string file = "BM";
    const std::uint32_t total = static_cast<std::uint32_t>(start + body.size());
    // Changes only the offset the file claims. The pixels still follow the palette, which is how a
    // test makes the header lie.
    const std::uint32_t at = offset < 0 ? start : static_cast<std::uint32_t>(offset);
    file.append(reinterpret_cast<const char*>(&total), 4);
    file.append(4, '\0');
    file.append(reinterpret_cast<const char*>(&at), 4);
    file += info;
    // Every palette entry is four bytes of 0x20, so any index gives the same grey.
    file.append(palette, '\x20');
    return file + body;
  }
};

// The stream is taken as it is, since the length of RLE data does not follow from width and
// height.
Bitmap Rle8(std::int32_t width, std::int32_t height, std::string stream) {
  Bitmap bitmap;
  bitmap.width = width;
  bitmap.height = height;
  bitmap.bits = 8;
  bitmap.compression = BI_RLE8;
  bitmap.pixels = std::move(stream);
  bitmap.defaultPixels = false;
  return bitmap;
}

std::string Rle(std::initializer_list<int> bytes) {
  std::string stream;
  for (int byte : bytes) stream += static_cast<char>(byte);
  return stream;
}

TEST(BitmapFileTest, HeadersThatDisagreeWithTheFileAreRefusedWithTheirReason) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* fault;  // a part of the reason
  };
  Bitmap truncated;
  // 10 bytes where the header promises 36.
  truncated.pixels = std::string(10, '\0');
  truncated.defaultPixels = false;
  Bitmap pastEnd;
  pastEnd.offset = 100000;
  Bitmap intoHeader;
  // The two headers take 54 bytes, so an offset of 20 points into them.
  intoHeader.offset = 20;
  Bitmap huge;
  // Would need 90000 bytes a row, 2.7 billion in all. No pixels are written, so the file is also
  // too short, yet the expected reason is the size: the limit has to be checked before the data
  // length.
  huge.width = 30000;
  huge.height = 30000;
  huge.pixels.clear();
  huge.defaultPixels = false;
  Bitmap tall;
  tall.width = 1;
  // One above the limit of 16384 on a side, with so few pixels in all that only the side can be at
  // fault.
  tall.height = 16385;
  Bitmap header;
  header.headerSize = 1000;
  Bitmap palette;
  palette.bits = 8;
  // Bytes() really writes all 100000 entries, so the file is long enough and the fault lies in the
  // count: 8 bits can address only 256.
  palette.colours = 100000;
  Bitmap depth;
  depth.bits = 7;
  Bitmap empty;
  empty.width = 0;
  Bitmap negative;
  negative.width = -5;
  // The default pixels cannot be made for this width: the row size would be negative and turn into
  // a huge length when cast to size_t.
  negative.defaultPixels = false;
  Bitmap jpeg;
  jpeg.compression = 4;
  Bitmap topDownRle = Rle8(2, -2, Rle({0, 1}));
  // The stream is just an end-of-bitmap mark, so the two bytes of data say nothing about the 400
  // million pixels; the refusal has to come from the header.
  Bitmap largeRle = Rle8(20000, 20000, Rle({0, 1}));
  const std::string valid = Bitmap{}.Bytes();
  // The RLE streams, byte by byte: 3, 9 runs three pixels into a row of two; 0, 0 twice ends two
  // rows of a one-row image; 0, 2, 1, 5 moves five rows in an image of two; 0, 6 announces six
  // literal pixels with two bytes left; a lone 2 is a count without its index. The file cut at 40
  // bytes holds 26 of the 40 header bytes, and the GIF one keeps its length and differs only in
  // its first six bytes.
  const Case cases[] = {
      {"pixel data shorter than the header says", truncated.Bytes(), "shorter than its header says"},
      {"pixel offset past the end", pastEnd.Bytes(), "lies outside the file"},
      {"pixel offset inside the headers", intoHeader.Bytes(), "lies outside the file"},
      {"30000 x 30000 without pixels", huge.Bytes(), "too large"},
      {"a side above the limit", tall.Bytes(), "too large"},
      {"20000 x 20000 RLE", largeRle.Bytes(), "too large"},
      {"unknown header size", header.Bytes(), "header size 1000"},
      {"palette larger than the depth allows", palette.Bytes(), "palette"},
      {"unknown depth", depth.Bytes(), "bits per pixel"},
      {"no width", empty.Bytes(), "empty or negative"},
      {"negative width", negative.Bytes(), "empty or negative"},
      {"embedded JPEG", jpeg.Bytes(), "compression 4"},
      {"top-down RLE", topDownRle.Bytes(), "RLE"},
      {"RLE run past the row", Rle8(2, 2, Rle({3, 9, 0, 1})).Bytes(), "outside the image"},
      {"RLE rows past the image", Rle8(2, 1, Rle({0, 0, 0, 0, 2, 9, 0, 1})).Bytes(), "outside the image"},
      {"RLE move past the image", Rle8(2, 2, Rle({0, 2, 1, 5, 0, 1})).Bytes(), "outside the image"},
      {"RLE literal past the data", Rle8(8, 1, Rle({0, 6, 1, 2})).Bytes(), "ends inside a command"},
      {"RLE cut inside a command", Rle8(2, 2, Rle({2})).Bytes(), "ends inside a command"},
      {"too short", valid.substr(0, 20), "too short"},
      {"headers cut", valid.substr(0, 40), "header runs past the end"},
      {"not a BMP", "GIF89a" + valid.substr(6), "no BMP file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string fault;
    const Dib decoded = DecodeBitmap(c.bytes, &fault);
    EXPECT_FALSE(decoded.IsValid());
    EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
  }
}

TEST(BitmapFileTest, SoundFilesOfEachKindDecodeToTopDownPixels) {
  struct Case {
    const char* what;
    std::string bytes;
    long width;
    long height;
    std::uint32_t firstPixel;  // top-left
  };
  Bitmap grey;  // 24-bit, bottom-up, every byte 0x40
  Bitmap topDown32;
  topDown32.bits = 32;
  topDown32.height = -2;
  topDown32.width = 2;
  // The length is given because the data contains zero bytes; without it the string would end
  // after seven. The first pixel is stored blue, green, red, alpha, so 01 02 03 FF reads as
  // 0xFF030201.
  topDown32.pixels = std::string("\x01\x02\x03\xFF\x05\x06\x07\x00\x09\x0A\x0B\x00\x0D\x0E\x0F\x00", 16);
  topDown32.defaultPixels = false;
  // 2 x 2, bottom row first: a run of two pixels of index 0, end of line,
  // a run of two pixels of index 1, end of bitmap.
  const Bitmap rle = Rle8(2, 2, Rle({2, 0, 0, 0, 2, 1, 0, 1}));
  const Case cases[] = {
      {"24-bit", grey.Bytes(), 4, 3, 0x00404040u},
      {"32-bit top-down keeps its transparency", topDown32.Bytes(), 2, 2, 0xFF030201u},
      {"RLE8", rle.Bytes(), 2, 2, 0x00202020u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(BitmapFault(c.bytes), "");
    std::string fault;
    const Dib decoded = DecodeBitmap(c.bytes, &fault);
    ASSERT_TRUE(decoded.IsValid()) << fault;
    EXPECT_EQ(decoded.Width(), c.width);
    EXPECT_EQ(decoded.Height(), c.height);
    EXPECT_EQ(decoded.At(0, 0), c.firstPixel);
  }
}

std::string FolderOf(const std::string& path) { return path.substr(0, path.find_last_of('\\')); }
// Without a backslash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path comes
// back as the name.
std::string FileOf(const std::string& path) { return path.substr(path.find_last_of('\\') + 1); }

TEST(BitmapFileTest, ImagesTellWhetherTheirNameIsUndeclaredOrTheirFileMissingOrCorrupt) {
  testsupport::UseStagedBroker();
  Bitmap shortData;
  shortData.pixels = "xy";
  shortData.defaultPixels = false;
  // The layout names one folder, taken from this file, so both temporary files have to lie in the
  // same one.
  TempFile good(".bmp", Bitmap{}.Bytes());
  TempFile broken(".bmp", shortData.Bytes());
  const std::string layout = "<layouts><images folder=\"" + FolderOf(good.Path()) + "\">" +
                             "<image name=\"why.good\" file=\"" + FileOf(good.Path()) + "\"/>" +
                             "<image name=\"why.broken\" file=\"" + FileOf(broken.Path()) + "\"/>" +
                             "<image name=\"why.gone\" file=\"no-such-picture.bmp\"/></images></layouts>";
  TempFile file(".xml", layout);
  ASSERT_EQ(hosttest::LoadLayoutFile(file.Path()), S_OK);

  RecordedReports reports;
  InterfacePtr<ImageService> images;
  MakeObject(images);
  auto sink = testsupport::MakeFake<testsupport::RecordingErrorSink>();
  auto site = testsupport::MakeFake<testsupport::FakeSite>();
  // The reader gets the image service and the error sink through this site.
  site->Provide(CLSID_ImageService, static_cast<IImageService*>(images.Get()));
  site->Provide(CLSID_ErrorReportService, sink);
  const testsupport::InlineXml element(
      R"(<picture a="why.good" b="why.broken" c="why.gone" d="why.undeclared"/>)");
  AttributeReader reader(element.Get(), site);
  for (int round = 0; round < 2; ++round) {  // the second lookup answers the same, unreported
    // Starts at -1, the value for no image, so the check below shows that the lookup has stored a
    // real id.
    long id = -1;
    EXPECT_EQ(reader.ReadImage("a", &id, false), 1);
    EXPECT_NE(id, -1);
    for (const char* name : {"b", "c", "d"}) EXPECT_EQ(reader.ReadImage(name, &id, false), 0) << name;
  }
  long id = -1;
  // Asked directly, the service tells the three failures apart by code, while the reader above
  // answers 0 for each of them.
  EXPECT_EQ(images->Lookup("why.broken", &id), kImageFileBad);
  EXPECT_EQ(images->Lookup("why.gone", &id), kImageFileMissing);
  EXPECT_EQ(images->Lookup("why.undeclared", &id), E_FAIL);

  const std::vector<std::string> notFound{
      "Image not found - why.broken (its file is corrupt or too large)",
      "Image not found - why.gone (its file is missing)",
      "Image not found - why.undeclared (no image of this name is declared)",
  };
  // The reader reports a failed lookup on every read, so two rounds give the three messages twice,
  // in the same order.
  std::vector<std::string> expected = notFound;
  expected.insert(expected.end(), notFound.begin(), notFound.end());
  EXPECT_EQ(sink->Messages(), expected);

  // The host names each bad file once, with what is wrong with it.
  const std::vector<std::string> lines = reports.Lines();
  // Two lines for the corrupt and the missing file, despite repeated lookups. The undeclared name
  // has no file and adds none.
  ASSERT_EQ(lines.size(), 2u);
  // A search with rfind from position 0 can match only at the start, so this tests the prefix.
  EXPECT_EQ(lines[0].rfind("kshost: Image file cannot be used - " + broken.Path() + " | ", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find("shorter than its header says"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("no-such-picture.bmp"), std::string::npos) << lines[1];
}

TEST(BitmapFileTest, HugeImagesAndSurfacesAreRefusedWithAReport) {
  RecordedReports reports;
  InterfacePtr<DrawingService> service;
  MakeObject(service);
  // Any value but -1, so that the check after the refusal proves the call has reset it.
  long id = 5;
  EXPECT_EQ(service->CreateImage(30000, 30000, 32, &id, 0), E_OUTOFMEMORY);
  EXPECT_EQ(id, -1);
  // Here the width is exactly at its limit. The quotient is rounded down, so one row more takes
  // the area just past the pixel limit.
  EXPECT_EQ(service->CreateImage(kMaxImageSide, kMaxImagePixels / kMaxImageSide + 1, 32, &id, 0), E_OUTOFMEMORY);
  // An ordinary size still works after the refusals, and it provides the source image for scaling.
  ASSERT_EQ(service->CreateImage(2, 2, 32, &id, 0), S_OK);
  long scaled = 5;
  EXPECT_EQ(service->ScaleImage(id, 20000, 20000, &scaled), E_INVALIDARG);
  EXPECT_EQ(scaled, -1);
  service->FreeImage(id);
  const std::string limits = OversizeText(30000, 30000);
  // Exactly three lines: the image that was created and freed adds none.
  EXPECT_EQ(reports.Lines(),
            (std::vector<std::string>{
                "kshost: Image too large - drawing surface | " + limits,
                "kshost: Image too large - drawing surface | " +
                    OversizeText(kMaxImageSide, kMaxImagePixels / kMaxImageSide + 1),
                "kshost: Image too large - scaled image | " + OversizeText(20000, 20000),
            }));
  EXPECT_NE(limits.find("16384 pixels on a side"), std::string::npos);
}

}  // namespace
