/*
 * Builds GDI regions from the pixels that a given test doesn't call transparent, and scales
 * existing regions. Each row is cut into runs that become rectangles one pixel high, and a row
 * equal to the one before stretches those rectangles downwards instead of adding more.
 * RegionBuilder gathers the rectangles and merges them in batches into a single region.
 */
#include "core/windows/ImageRegion.h"

#include <cstdlib>
#include <vector>

namespace {

// Rectangles are handed to GDI in batches, as a region of their own OR-ed
// into the result, so that no single region description grows too large.
constexpr size_t kBatchLimit = 100;

// Owns the region until Take hands it over, so an early return frees what was built. A pointer
// from Last holds only until the next Add or Flush.
class RegionBuilder {
 public:
  ~RegionBuilder() {
    if (result_) DeleteObject(result_);
  }

  void Add(const RECT& rect) { pending_.push_back(rect); }
  // The rectangles of the last row, which a repeated row extends.
  RECT* Last(size_t count) { return pending_.data() + pending_.size() - count; }
  size_t PendingCount() const { return pending_.size(); }

  bool Flush() {
    if (pending_.empty()) return true;
    // Region data is a 32-byte header followed by 16 bytes for each rectangle, so three rectangles
    // need 80 bytes.
    std::vector<BYTE> data(sizeof(RGNDATAHEADER) + pending_.size() * sizeof(RECT));
    auto* header = reinterpret_cast<RGNDATA*>(data.data());
    header->rdh.dwSize = sizeof(RGNDATAHEADER);
    header->rdh.iType = RDH_RECTANGLES;
    header->rdh.nCount = static_cast<DWORD>(pending_.size());
    header->rdh.nRgnSize = static_cast<DWORD>(pending_.size() * sizeof(RECT));
    SetRect(&header->rdh.rcBound, 0, 0, 0, 0);
    // UnionRect ignores empty rectangles, so starting from zeros doesn't pull the bounds towards
    // the origin.
    for (const RECT& rect : pending_) UnionRect(&header->rdh.rcBound, &header->rdh.rcBound, &rect);
    memcpy(header->Buffer, pending_.data(), pending_.size() * sizeof(RECT));
    pending_.clear();
    HRGN batch = ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()), header);
    if (!batch) return false;
    if (!result_) {
      result_ = batch;
      return true;
    }
    const bool combined = CombineRgn(result_, result_, batch, RGN_OR) != ERROR;
    DeleteObject(batch);
    return combined;
  }

  // The region built so far, for the caller to own; an empty region when no
  // pixel was opaque.
  HRGN Take() {
    if (!Flush()) return nullptr;
    if (!result_) return CreateRectRgn(0, 0, 0, 0);
    HRGN result = result_;
    result_ = nullptr;
    return result;
  }

 private:
  std::vector<RECT> pending_;
  HRGN result_ = nullptr;
};

using Runs = std::vector<std::pair<long, long>>;  // [start, end) of opaque pixels

// Replaces the contents of `runs`. Two opaque pixels, one transparent and one opaque give [0,2)
// and [3,4); a fully transparent row gives none.
void ScanRow(const DWORD* row, long width, TransparentPixelTest transparent, Runs& runs) {
  runs.clear();
  long x = 0;
  while (x < width) {
    while (x < width && transparent(row[x])) ++x;
    const long start = x;
    while (x < width && !transparent(row[x])) ++x;
    if (x > start) runs.emplace_back(start, x);
  }
}

}  // namespace

bool IsMagentaKey(DWORD pixel) { return pixel == 0x00FF00FF; }

// Here a top byte of 0xFF means transparent, the reverse of the usual alpha.
bool IsTopByteTransparent(DWORD pixel) { return (pixel >> 24) == 0xFF; }

HRGN CreateRegionFromPixels(const ImagePixels& image, TransparentPixelTest transparent, long menuHeight) {
  // The stride may be negative, for rows stored bottom up, so its absolute size is compared with
  // the row's bytes. It must also be a multiple of 4, as rows are read as DWORDs.
  if (image.bitsPerPixel != 32 || image.stride % 4 != 0 || !image.pixels || image.width <= 0 || image.height <= 0 ||
      std::labs(image.stride) < image.width * 4) {
    return nullptr;
  }
  RegionBuilder builder;
  long top = 0;
  if (menuHeight > 0) {
    // The menu band is solid across the full width, and the image's rows start below it.
    builder.Add(RECT{0, 0, image.width, menuHeight});
    top = menuHeight;
  }
  Runs previous;
  Runs current;
  bool havePrevious = false;
  for (long y = 0; y < image.height; ++y) {
    const auto* row = reinterpret_cast<const DWORD*>(image.pixels + static_cast<LONG_PTR>(y) * image.stride);
    ScanRow(row, image.width, transparent, current);
    // Equal rows grow the last rectangles: the run [2,5) on rows 0 to 2 becomes the single
    // rectangle {2,0,5,3}.
    if (havePrevious && current == previous) {
      RECT* last = builder.Last(current.size());
      for (size_t i = 0; i < current.size(); ++i) ++last[i].bottom;
      continue;
    }
    // Flushing happens only before a new row's runs are added, so the latest rectangles are still
    // pending when a repeated row has to extend them. A batch can therefore exceed the limit.
    if (builder.PendingCount() > kBatchLimit && !builder.Flush()) return nullptr;
    for (const auto& run : current) builder.Add(RECT{run.first, top + y, run.second, top + y + 1});
    previous.swap(current);
    havePrevious = true;
  }
  return builder.Take();
}

HRGN CreateRegionFromImage(IDrawingService* drawing, long imageId, TransparentPixelTest transparent,
                           long menuHeight) {
  if (!drawing) return nullptr;
  ImagePixels pixels{};
  if (FAILED(drawing->LockPixels(imageId, &pixels))) return nullptr;
  HRGN region = CreateRegionFromPixels(pixels, transparent, menuHeight);
  // The pixels are read through the locked pointer, so this closing call comes after the region is
  // built, and is made even if that failed.
  drawing->LockPixels(imageId, nullptr);
  return region;
}

HRGN CreateScaledRegion(HRGN region, float scaleX, float scaleY) {
  // Without a buffer, GetRegionData returns the size it needs.
  const DWORD size = GetRegionData(region, 0, nullptr);
  if (size == 0) return nullptr;
  std::vector<BYTE> data(size);
  auto* header = reinterpret_cast<RGNDATA*>(data.data());
  if (GetRegionData(region, size, header) != size) return nullptr;
  // Scaling only, with no offset, so the region stays anchored at the window's top left corner.
  const XFORM transform{scaleX, 0.0f, 0.0f, scaleY, 0.0f, 0.0f};
  return ExtCreateRegion(&transform, size, header);
}
