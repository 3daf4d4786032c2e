/*
 * Measures a scroll bar skin from the bitmap itself and hands out the source rectangle of each
 * part. ReadGrid finds the band height from the frame colour in column 0, derives how many state
 * rows follow the measuring band, and has ReadRuns turn that first band into tile widths and
 * heights. Tile adds these up through GridTile, so it needs a Load that succeeded; after a failed
 * one the tables are empty and it returns an empty rectangle.
 */
#include "app/ScrollSkin.h"

#include <numeric>

namespace {
constexpr int kMaximumRuns = 10;
}  // namespace

HRESULT ScrollSkin::Load(bool vertical, std::unique_ptr<CQVBitmapImage> bitmap) {
  vertical_ = vertical;
  bitmap_ = std::move(bitmap);
  widths_.clear();
  heights_.clear();
  states_ = 0;
  if (!bitmap_ || !bitmap_->IsLoaded()) return E_POINTER;
  const HRESULT hr = ReadGrid();
  if (FAILED(hr)) {
    widths_.clear();
    heights_.clear();
    states_ = 0;
  }
  return hr;
}

HRESULT ScrollSkin::ReadGrid() {
  const SIZE size = bitmap_->GetSize();
  const CQVColor frame = bitmap_->GetPixel(0, 0);
  int y = 0;
  while (y < size.cy && bitmap_->GetPixel(0, y) == frame) ++y;
  if (y == size.cy) return E_INVALIDARG;
  // A band is one frame row, the tile rows, another frame row and a one pixel gap, which the last
  // band lacks. With y at 21 the tiles are 19 high and bands repeat every 22 rows, so a bitmap 65
  // high gives 66 / 22 - 1 = 2 states.
  bandHeight_ = y - 2;
  if (bandHeight_ <= 0 || size.cx - 2 <= 0 || (size.cy + 1) % (bandHeight_ + 3) != 0) return E_INVALIDARG;
  states_ = (size.cy + 1) / (bandHeight_ + 3) - 1;
  if (!ReadRuns(POINT{1, 1}, POINT{1, 0}, size.cx - 2, widths_) ||
      !ReadRuns(POINT{1, 1}, POINT{0, 1}, bandHeight_, heights_))
    return E_INVALIDARG;
  const size_t along = vertical_ ? heights_.size() : widths_.size();
  const size_t across = vertical_ ? widths_.size() : heights_.size();
  if (states_ < 2 || states_ > 3 || along != static_cast<size_t>(kPartCount) || across != 1) return E_INVALIDARG;
  return S_OK;
}

bool ScrollSkin::ReadRuns(POINT from, POINT step, int count, std::vector<int>& runs) const {
  runs.clear();
  CQVColor current;
  for (int i = 0; i < count; ++i) {
    const CQVColor pixel = bitmap_->GetPixel(from.x + i * step.x, from.y + i * step.y);
    if (i > 0 && pixel == current) {
      ++runs.back();
      continue;
    }
    if (static_cast<int>(runs.size()) == kMaximumRuns) return false;
    runs.push_back(1);
    current = pixel;
  }
  return true;
}

RECT ScrollSkin::GridTile(int state, int x, int y) const {
  if (state < 0 || state >= states_ || x < 0 || x >= static_cast<int>(widths_.size()) || y < 0 ||
      y >= static_cast<int>(heights_.size()))
    return RECT{};
  const int left = 1 + std::accumulate(widths_.begin(), widths_.begin() + x, 0);
  const int top = (state + 1) * (bandHeight_ + 3) + 1 + std::accumulate(heights_.begin(), heights_.begin() + y, 0);
  return RECT{left, top, left + widths_[x], top + heights_[y]};
}

RECT ScrollSkin::Tile(int state, int part) const {
  return vertical_ ? GridTile(state, 0, part) : GridTile(state, part, 0);
}
