#pragma once
// "lockablelayout": children stacked on each other, each filling the layout
// up to its maximum. Its limits are those of its first child, except where a
// size lock (ISizeLock) fixes the width or the height: the top lock then is
// both minimum and maximum. Requests of children pass to the parent only when
// they would change the layout's (locked) size.
//
// XML: "background" (image, giving the layout its size), children.
#include <vector>

#include "core/attributes/BackgroundImage.h"
#include "core/components/ComponentBase.h"
#include "core/containers/ChildCollection.h"
#include "interfaces/Layout.h"

class LockableLayout : public AddFaces<ComponentBase, ILayout, ISizeLock> {
 public:
  LockableLayout();

  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;
  void STDMETHODCALLTYPE Shutdown() override;

  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;
  HRESULT STDMETHODCALLTYPE Draw(IDrawingSurface* surface, const RECT* rect) override;

  // Every child with limits is placed at 0, 0 with the layout's size bounded
  // by its maximum; returns the last failure of a child. Then the visible
  // child layouts lay themselves out.
  HRESULT STDMETHODCALLTYPE Layout() override;
  HRESULT STDMETHODCALLTYPE RequestChildSize(IUnknown* child, SIZE size) override;

  // ISizeConstraints: the first child's limits ({0, 0} and {0xFFFF, 0xFFFF}
  // without one), with the top locks in place.
  HRESULT STDMETHODCALLTYPE GetMinSize(SIZE* size) override;
  HRESULT STDMETHODCALLTYPE GetMaxSize(SIZE* size) override;

  HRESULT STDMETHODCALLTYPE PushWidthLock(long width) override;
  HRESULT STDMETHODCALLTYPE PushHeightLock(long height) override;
  HRESULT STDMETHODCALLTYPE PopWidthLock() override;
  HRESULT STDMETHODCALLTYPE PopHeightLock() override;

 private:
  // The first child's limit (`minimum` or maximum, else `fallback`) with the
  // top locks put in.
  SIZE LockedLimit(bool minimum, SIZE fallback);

  ChildCollection children_;
  BackgroundImage background_;
  std::vector<long> widthLocks_;
  std::vector<long> heightLocks_;
};
