/*
 * Gives its children its own size, limited by their maximum, and can hold its size fixed while a
 * lock count is above zero. The first lock saves the normal limits and the last unlock puts them
 * back. While locked, the minimum and maximum both report lockedSize_, so a parent that respects
 * them has no room to resize the layout.
 */
#include "kestrin/EqLockableLayout.h"

#include <algorithm>
#include <string>

#include "core/containers/ContainerChildren.h"
#include "core/containers/ContainerSizing.h"
#include "core/com/FaceOf.h"
#include "kestrin/ManagerLink.h"

void EqLockableLayout::Shutdown() {
  client_.Release();
  LayoutBase::Shutdown();
}

HRESULT EqLockableLayout::Configure(IKSOXmlElement* element) {
  HRESULT hr = LayoutBase::Configure(element);
  if (FAILED(hr)) return hr;
  std::string managerName;
  hr = ReadElementText(element, "manager", &managerName);
  if (FAILED(hr)) return hr;
  if (!site()) return E_FAIL;
  InterfacePtr<IUnknown> created;
  hr = site()->CreateInstance(CLSID_ManagerRegistry, created.Receive());
  if (FAILED(hr)) return hr;
  InterfacePtr<IManagerRegistry> registry;
  hr = registry.QueryFrom(created.Get());
  if (FAILED(hr)) return hr;
  InterfacePtr<IUnknown> manager;
  // The name from the XML selects a manager, and Configure fails unless that object offers the
  // lockable layout client interface. The reference is held until Shutdown.
  hr = registry->FindManager(managerName.c_str(), manager.Receive());
  if (FAILED(hr)) return hr;
  return manager->QueryInterface(IID_IKestrinLockableLayoutClient, reinterpret_cast<void**>(client_.Receive()));
}

HRESULT EqLockableLayout::Layout() {
  SIZE own{};
  GetSize(&own);
  auto children = FaceOf<IComponentContainer>(Identity());
  for (const InterfacePtr<IUnknown>& child : ChildrenOf(children.Get())) {
    auto component = FaceOf<IOstrelComponent>(child.Get());
    auto constraints = FaceOf<ISizeConstraints>(child.Get());
    if (!component.IsSet() || !constraints.IsSet()) continue;
    SIZE max{};
    constraints->GetMaxSize(&max);
    // Width and height are limited separately: a layout of 300 by 200 and a child maximum of 120
    // by 400 give 120 by 200.
    component->SetBounds(POINT{0, 0}, SIZE{std::min(own.cx, max.cx), std::min(own.cy, max.cy)});
  }
  QueryChildLayouts(children.Get());
  Invalidate(0);
  return S_OK;
}

HRESULT EqLockableLayout::RequestChildSize(IUnknown*, SIZE size) {
  // While locked, a child's request does not reach the parent; it only causes a repaint.
  if (locks_ != 0) return Invalidate(0);
  return RequestSizeFromParent(Identity(), size);
}

HRESULT EqLockableLayout::GetMinSize(SIZE* size) {
  if (!size) return E_POINTER;
  if (locks_ == 0) return LayoutBase::GetMinSize(size);
  *size = lockedSize_;
  return S_OK;
}

HRESULT EqLockableLayout::GetMaxSize(SIZE* size) {
  if (!size) return E_POINTER;
  if (locks_ == 0) return LayoutBase::GetMaxSize(size);
  *size = lockedSize_;
  return S_OK;
}

void EqLockableLayout::SaveLimits() {
  // The base versions are called because the overrides here return lockedSize_ once a lock is
  // held.
  LayoutBase::GetMinSize(&savedMin_);
  LayoutBase::GetMaxSize(&savedMax_);
  saved_ = true;
}

long EqLockableLayout::Lock() {
  // Only the first lock takes the size, so nested locks keep it. The limits must be saved before
  // they are overwritten, or the last unlock would restore the locked size.
  if (locks_ == 0) {
    GetSize(&lockedSize_);
    SaveLimits();
    SetMinSize(lockedSize_);
    SetMaxSize(lockedSize_);
  }
  return ++locks_;
}

// This takes a lock of its own and needs its own Unlock. When a lock is already held, the new size
// replaces the old one for all holders.
HRESULT EqLockableLayout::SetLockedSize(long width, long height) {
  // The limits are saved as by Lock, so that the matching unlock has
  // something to restore.
  if (locks_ == 0) SaveLimits();
  lockedSize_ = SIZE{width, height};
  ++locks_;
  return S_OK;
}

long EqLockableLayout::Unlock() {
  if (locks_ > 0) --locks_;
  // Extra unlocks do not take the count below zero, and saved_ keeps limits that were never saved
  // from being applied.
  if (locks_ == 0 && saved_) {
    SetMinSize(savedMin_);
    SetMaxSize(savedMax_);
  }
  return locks_;
}

HRESULT EqLockableLayout::GetLockedSize(SIZE* size) {
  if (!size) return E_POINTER;
  *size = lockedSize_;
  // The size is filled in even when unlocked; E_FAIL then says that it is not in force.
  return locks_ != 0 ? S_OK : E_FAIL;
}
