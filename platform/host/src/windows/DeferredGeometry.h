#pragma once
// Moves and sizes of components' native windows. Between Begin and End
// (counted, nested) the requests are collected, one per window with the
// latest values, and applied together at the outermost End (DeferWindowPos);
// outside a batch they apply at once. Positions are in the parent
// component's coordinates. GUI thread.
#include <windows.h>

#include <unknwn.h>

#include <map>
#include <optional>

class DeferredGeometry {
 public:
  static DeferredGeometry& Instance();

  HRESULT Begin();
  // S_FALSE for an End without a Begin.
  HRESULT End();
  bool IsDeferred() const { return depth_ > 0; }
  // A null position or size leaves that part as it is.
  HRESULT Place(IUnknown* component, const POINT* position, const SIZE* size);

 private:
  struct Pending {
    std::optional<POINT> position;
    std::optional<SIZE> size;
  };

  long depth_ = 0;
  std::map<HWND, Pending> pending_;
};
