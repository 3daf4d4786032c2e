/*
 * Checks BMP files and decodes them into Dib pixels. ReadLayout tests the headers, palette and
 * pixel data against the file's real length and fills a Layout only when everything fits.
 * BitmapFault stops there, while DecodeBitmap goes on to copy the pixels itself or hand them to
 * GDI with headers rebuilt by PlainInfo. The decoding steps do no bounds checks of their own, so
 * they must run only after ReadLayout has returned an empty text.
 */
#include "images/BitmapFile.h"

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "files/RegularFileReader.h"
#include "images/ImageLimits.h"

namespace {

constexpr size_t kFileHeaderBytes = 14;

// Reads little-endian, so the bytes 28 00 (hex) give 40. The casts keep a byte of 0x80 or more
// from being sign-extended. The caller must have checked that the bytes exist.
std::uint32_t U16(const std::string& bytes, size_t at) {
  return static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8;
}

std::uint32_t U32(const std::string& bytes, size_t at) { return U16(bytes, at) | U16(bytes, at + 2) << 16; }

// What the headers say, once they are known to lie inside the file.
struct Layout {
  // Sizes are 64-bit so that negating the lowest 32-bit height, -2147483648, cannot overflow.
  long long width = 0;
  long long height = 0;  // rows; positive
  bool topDown = false;
  unsigned bitsPerPixel = 0;
  unsigned compression = BI_RGB;
  size_t headerBytes = 0;
  bool coreHeader = false;       // 12-byte header: 16-bit sizes, 3-byte palette entries
  std::uint32_t masks[3] = {};   // BI_BITFIELDS
  size_t paletteAt = 0;
  size_t paletteCount = 0;
  size_t pixelsAt = 0;
};

std::string Text(long long value) { return std::to_string(value); }

// Walks an RLE stream (8 or 4 bits per pixel) without decoding it: every
// command must be whole inside the data and every run inside the image.
std::string RleFault(const std::string& bytes, const Layout& layout) {
  const bool four = layout.compression == BI_RLE4;
  size_t at = layout.pixelsAt;
  const size_t end = bytes.size();
  // The position where the next pixel goes, with y counted in the order the stream stores its
  // rows.
  long long x = 0;
  long long y = 0;
  while (at < end) {
    if (end - at < 2) return "its RLE data ends inside a command";
    const unsigned count = static_cast<std::uint8_t>(bytes[at]);
    const unsigned code = static_cast<std::uint8_t>(bytes[at + 1]);
    at += 2;
    if (count > 0) {  // a run of `count` pixels
      // The count is in pixels at both depths. In an image 10 wide, a run of 2 from x = 8 ends at
      // 10 and fits; a run of 3 ends at 11 and is refused.
      x += count;
      if (x > layout.width || y >= layout.height) return "its RLE data runs outside the image";
      continue;
    }
    if (code == 0) {  // end of line
      x = 0;
      ++y;
      continue;
    }
    if (code == 1) return {};  // end of bitmap
    if (code == 2) {           // move right and down
      if (end - at < 2) return "its RLE data ends inside a command";
      x += static_cast<std::uint8_t>(bytes[at]);
      y += static_cast<std::uint8_t>(bytes[at + 1]);
      at += 2;
      // Moving to just past the last column or row is allowed, since nothing is written there; a
      // run that follows is checked by itself.
      if (x > layout.width || y > layout.height) return "its RLE data moves outside the image";
      continue;
    }
    // `code` pixels written out, padded to a 16-bit boundary
    size_t length = four ? (code + 1) / 2 : code;
    // Five pixels take 5 bytes at 8 bits, padded to 6, and 3 bytes at 4 bits, padded to 4.
    length += length & 1;
    if (end - at < length) return "its RLE data ends inside a command";
    at += length;
    x += code;
    if (x > layout.width || y >= layout.height) return "its RLE data runs outside the image";
  }
  // A stream that stops between two commands passes even without an end-of-bitmap mark.
  return {};
}

// Returns the first fault found, or an empty text with *out filled. The order matters: each check
// makes the reads and sums after it valid.
std::string ReadLayout(const std::string& bytes, Layout* out) {
  Layout layout;
  const size_t size = bytes.size();
  // 26 bytes hold the file header and the smallest info header, so the signature, the header size
  // and all core fields can be read.
  if (size < kFileHeaderBytes + 12) return "it is too short for a BMP file (" + Text(size) + " bytes)";
  if (bytes[0] != 'B' || bytes[1] != 'M') return "it is no BMP file";
  layout.headerBytes = U32(bytes, kFileHeaderBytes);
  switch (layout.headerBytes) {
    case 12: case 40: case 52: case 56: case 108: case 124: break;
    default: return "its header size " + Text(layout.headerBytes) + " is unknown";
  }
  if (kFileHeaderBytes + layout.headerBytes > size) return "its header runs past the end of the file";
  const size_t h = kFileHeaderBytes;
  unsigned planes = 0;
  size_t colours = 0;
  if (layout.headerBytes == 12) {
    layout.coreHeader = true;
    layout.width = U16(bytes, h + 4);
    layout.height = U16(bytes, h + 6);
    planes = U16(bytes, h + 8);
    layout.bitsPerPixel = U16(bytes, h + 10);
  } else {
    layout.width = static_cast<std::int32_t>(U32(bytes, h + 4));
    // Widened to 64 bits before the sign is dropped; a negative height marks rows stored from the
    // top down.
    const long long height = static_cast<std::int32_t>(U32(bytes, h + 8));
    layout.topDown = height < 0;
    layout.height = height < 0 ? -height : height;
    planes = U16(bytes, h + 12);
    layout.bitsPerPixel = U16(bytes, h + 14);
    layout.compression = U32(bytes, h + 16);
    colours = U32(bytes, h + 32);
  }
  if (layout.width <= 0 || layout.height <= 0) {
    return "its size " + Text(layout.width) + " x " + Text(layout.height) + " is empty or negative";
  }
  if (planes != 1) return "it has " + Text(planes) + " planes";
  switch (layout.bitsPerPixel) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return "its depth of " + Text(layout.bitsPerPixel) + " bits per pixel is unknown";
  }
  switch (layout.compression) {
    case BI_RGB:
      break;
    case BI_RLE8:
    case BI_RLE4:
      if (layout.bitsPerPixel != (layout.compression == BI_RLE8 ? 8u : 4u) || layout.topDown) {
        return "its RLE compression does not fit its depth or row order";
      }
      break;
    case BI_BITFIELDS:
      if (layout.bitsPerPixel != 16 && layout.bitsPerPixel != 32) return "its colour masks do not fit its depth";
      break;
    default:
      return "its compression " + Text(layout.compression) + " is not supported";
  }
  // Bounds the dimensions before they are multiplied into byte counts below.
  if (!ImageSizeAllowed(layout.width, layout.height)) return "it is too large: " + OversizeText(layout.width, layout.height);

  size_t tableAt = h + layout.headerBytes;
  if (layout.compression == BI_BITFIELDS) {
    // A 40-byte header is followed by the masks, which push the table on by 12 bytes, from 54 to
    // 66. Longer headers hold the masks inside themselves, so their table stays right behind the
    // header.
    const size_t masksAt = layout.headerBytes == 40 ? tableAt : h + 40;
    if (masksAt + 12 > size) return "its colour masks run past the end of the file";
    for (int i = 0; i < 3; ++i) layout.masks[i] = U32(bytes, masksAt + 4 * i);
    if (layout.headerBytes == 40) tableAt += 12;
  }
  const size_t most = layout.bitsPerPixel <= 8 ? size_t{1} << layout.bitsPerPixel : 0;
  if (layout.bitsPerPixel <= 8) {
    // Zero stands for a full palette: 2, 16 or 256 entries at 1, 4 or 8 bits.
    if (colours == 0) colours = most;
    if (colours > most) return "its palette of " + Text(colours) + " colours is too large for its depth";
  } else if (colours > 65536) {
    return "its palette of " + Text(colours) + " colours is too large";
  }
  layout.paletteAt = tableAt;
  // Deeper images may list colours too; these must fit in the file but are not used for decoding.
  layout.paletteCount = layout.bitsPerPixel <= 8 ? colours : 0;
  const unsigned long long paletteEnd =
      tableAt + static_cast<unsigned long long>(colours) * (layout.coreHeader ? 3 : 4);
  if (paletteEnd > size) return "its palette runs past the end of the file";

  layout.pixelsAt = U32(bytes, 10);
  if (layout.pixelsAt < h + layout.headerBytes || layout.pixelsAt >= size) {
    return "its pixel data offset " + Text(layout.pixelsAt) + " lies outside the file's " + Text(size) + " bytes";
  }
  if (layout.compression == BI_RLE8 || layout.compression == BI_RLE4) {
    const std::string fault = RleFault(bytes, layout);
    if (!fault.empty()) return fault;
  } else {
    // Rows are padded to whole 4-byte units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32
    // gives 4 units, so 16 bytes.
    const unsigned long long stride = (static_cast<unsigned long long>(layout.width) * layout.bitsPerPixel + 31) / 32 * 4;
    const unsigned long long needed = stride * layout.height;
    // Cannot wrap below zero, as the offset was just checked to lie before the end of the file.
    const unsigned long long present = size - layout.pixelsAt;
    if (needed > present) {
      return "its pixel data is shorter than its header says (" + Text(present) + " of " + Text(needed) + " bytes)";
    }
  }
  *out = layout;
  return {};
}

// The headers as GDI reads them: a plain 40-byte header, the masks of a
// bit-field image, and the palette in RGBQUAD entries.
std::vector<BYTE> PlainInfo(const std::string& bytes, const Layout& layout) {
  // The vector starts zeroed, so the fourth byte of each palette entry stays 0 when only three are
  // copied.
  std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + 4 * (layout.compression == BI_BITFIELDS ? 3 : layout.paletteCount));
  auto* header = reinterpret_cast<BITMAPINFOHEADER*>(info.data());
  header->biSize = sizeof(BITMAPINFOHEADER);
  header->biWidth = static_cast<LONG>(layout.width);
  // Gives the height its sign back, which is how GDI learns the row order.
  header->biHeight = static_cast<LONG>(layout.topDown ? -layout.height : layout.height);
  header->biPlanes = 1;
  header->biBitCount = static_cast<WORD>(layout.bitsPerPixel);
  header->biCompression = layout.compression;
  // All that follows the pixel offset; for RLE data the length cannot be worked out from the
  // dimensions.
  header->biSizeImage = static_cast<DWORD>(bytes.size() - layout.pixelsAt);
  header->biClrUsed = static_cast<DWORD>(layout.paletteCount);
  BYTE* table = info.data() + sizeof(BITMAPINFOHEADER);
  if (layout.compression == BI_BITFIELDS) {
    std::memcpy(table, layout.masks, sizeof layout.masks);
    return info;
  }
  // Core palettes are packed in threes, so entry 2 is read 6 bytes in but written 8 bytes in.
  const size_t entry = layout.coreHeader ? 3 : 4;
  for (size_t i = 0; i < layout.paletteCount; ++i) {
    std::memcpy(table + 4 * i, bytes.data() + layout.paletteAt + entry * i, 3);
  }
  return info;
}

}  // namespace

bool ReadBitmapFileBytes(const std::string& path, std::string* bytes, std::string* fault) {
  return ReadRegularFile(path, kMaxBitmapFileBytes, bytes, fault);
}

// Gives the reason a bitmap would be refused, or an empty text, without allocating its pixels.
std::string BitmapFault(const std::string& bytes) {
  Layout layout;
  return ReadLayout(bytes, &layout);
}

Dib DecodeBitmap(const std::string& bytes, std::string* fault) {
  Layout layout;
  *fault = ReadLayout(bytes, &layout);
  if (!fault->empty()) return Dib();
  Dib pixels = Dib::Make(static_cast<long>(layout.width), static_cast<long>(layout.height), 0);
  if (!pixels.IsValid()) {
    *fault = "no memory for its pixels";
    return pixels;
  }
  const BYTE* source = reinterpret_cast<const BYTE*>(bytes.data()) + layout.pixelsAt;
  if (layout.bitsPerPixel == 32 && layout.compression == BI_RGB) {
    // Copied as stored: the top byte is the pixel's transparency.
    for (long long row = 0; row < layout.height; ++row) {
      // The result has its top row first. In a bottom-up file of 3 rows, row 0 therefore comes
      // from stored row 2. Rows of 32-bit pixels need no padding, so width * 4 is the whole
      // stride.
      const long long from = layout.topDown ? row : layout.height - 1 - row;
      std::memcpy(&pixels.At(0, static_cast<long>(row)), source + from * layout.width * 4, layout.width * 4);
    }
    return pixels;
  }
  const std::vector<BYTE> info = PlainInfo(bytes, layout);
  HDC screen = GetDC(nullptr);
  // GDI expands palettes, masks and RLE data into the 32-bit pixels here; zero rows means failure.
  const int rows = SetDIBits(screen, pixels.Bitmap(), 0, static_cast<UINT>(layout.height), source,
                             reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  if (rows == 0) {
    *fault = "the system cannot decode its pixels";
    return Dib();
  }
  // Only a 32-bit file carries transparency; other depths are solid.
  const long long count = layout.width * layout.height;
  // Keeps the three colour bytes and clears the top one: 0xFF102030 becomes 0x00102030.
  for (long long i = 0; i < count; ++i) pixels.Pixels()[i] &= 0x00FFFFFF;
  return pixels;
}
