#pragma once
// "eqlockablelayout": a layout whose size can be locked by its window
// manager. While locked, its minimum and maximum both equal the locked size,
// so the window around it cannot be resized. Children are stacked on each
// other, each filling the layout up to its maximum.
//
// XML: the box layout's attributes and "manager" (the manager it hands its
// lock interface to).
#include "core/com/InterfacePtr.h"
#include "core/layouts/LayoutBase.h"

OSTREL_GUID(CLSID_EqLockableLayout, 0xA5DEA5C1, 0xB5E6, 0x11D5, 0x93, 0x78, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
OSTREL_GUID(IID_IEqLockableLayout, 0x15D7B13B, 0x47C4, 0x4892, 0xA3, 0x7F, 0xF6, 0x90, 0x9D, 0xA9, 0x5B, 0xB4);
OSTREL_GUID(IID_IKestrinLockableLayoutClient, 0xD0D018D1, 0x9D8E, 0x11D5, 0x93, 0x74, 0x00, 0xD0, 0xB7, 0x49,
            0xDE, 0x42);

struct IEqLockableLayout : IUnknown {
  // 3: the first lock fixes the current size; the new lock count.
  virtual long STDMETHODCALLTYPE Lock() = 0;
  // 4: locks at the given size.
  virtual HRESULT STDMETHODCALLTYPE SetLockedSize(long width, long height) = 0;
  // 5: the last unlock restores the limits the first lock saved; the new count.
  virtual long STDMETHODCALLTYPE Unlock() = 0;
  virtual BOOL STDMETHODCALLTYPE IsLocked() = 0;  // 6
  // 7: the locked size either way; S_OK when locked, E_FAIL otherwise.
  virtual HRESULT STDMETHODCALLTYPE GetLockedSize(SIZE* size) = 0;
};
OSTREL_INTERFACE_ID(IEqLockableLayout, IID_IEqLockableLayout);

class EqLockableLayout final : public AddFaces<LayoutBase, IEqLockableLayout> {
 public:
  EqLockableLayout() : AddFaces(true) {}

  // The layout's attributes, then the manager's lock client through the
  // shared registry; any failure is returned.
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;
  HRESULT STDMETHODCALLTYPE Layout() override;
  // Locked: only repaints; unlocked: asks the parent for the size.
  HRESULT STDMETHODCALLTYPE RequestChildSize(IUnknown* child, SIZE size) override;
  HRESULT STDMETHODCALLTYPE GetMinSize(SIZE* size) override;
  HRESULT STDMETHODCALLTYPE GetMaxSize(SIZE* size) override;

  long STDMETHODCALLTYPE Lock() override;
  HRESULT STDMETHODCALLTYPE SetLockedSize(long width, long height) override;
  long STDMETHODCALLTYPE Unlock() override;
  BOOL STDMETHODCALLTYPE IsLocked() override { return locks_ != 0; }
  HRESULT STDMETHODCALLTYPE GetLockedSize(SIZE* size) override;

 protected:
  void STDMETHODCALLTYPE Shutdown() override;

 private:
  // At the first lock: keeps the limits an unlock restores.
  void SaveLimits();

  long locks_ = 0;
  SIZE lockedSize_{};
  SIZE savedMin_{};
  SIZE savedMax_{};
  bool saved_ = false;
  InterfacePtr<IUnknown> client_;  // the manager's IKestrinLockableLayoutClient
};
