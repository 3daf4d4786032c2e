#pragma once
// The tiles a skinned scroll bar is drawn from, found in its skin bitmap.
//
// The bitmap is a stack of bands H + 3 rows apart: a frame row, H rows of
// content between one frame-coloured column each side, a closing frame row,
// and a separator row (not in the frame colour) after every band but the
// last. The frame colour is pixel (0, 0); the first band is the header, the
// others the states: normal, pressed and, when present, disabled. Row 1 of
// the header, cut into runs of one colour, gives the parts' widths along x;
// its column 1 the heights along y.
#include <memory>
#include <vector>

#include "qvgui/QVBitmapImage.h"

class ScrollSkin {
 public:
  enum State { kNormal = 0, kPressed = 1, kDisabled = 2 };
  enum Part { kStartButton, kPageBefore, kThumbStart, kThumbMiddle, kThumbEnd, kPageAfter, kEndButton, kPartCount };

  // Takes the bitmap. E_POINTER without one; E_INVALIDARG when its grid
  // cannot be read or is not 2 or 3 states of the bar's seven parts by one
  // across. On failure the skin has no tiles.
  HRESULT Load(bool vertical, std::unique_ptr<CQVBitmapImage> bitmap);
  bool IsLoaded() const { return !widths_.empty(); }
  bool HasDisabledRow() const { return states_ == 3; }
  // Tile (state, part) of the bar; empty for an index outside the grid.
  RECT Tile(int state, int part) const;
  const CQVBitmapImage* Bitmap() const { return bitmap_.get(); }

 private:
  HRESULT ReadGrid();
  // Lengths of the runs of one colour from `from`, `count` pixels on by
  // `step`; false past 10 runs.
  bool ReadRuns(POINT from, POINT step, int count, std::vector<int>& runs) const;
  RECT GridTile(int state, int x, int y) const;

  bool vertical_ = false;
  std::unique_ptr<CQVBitmapImage> bitmap_;
  int bandHeight_ = 0;
  int states_ = 0;
  std::vector<int> widths_;
  std::vector<int> heights_;
};
