/*
 * Holds a component's link to its container as a plain pointer that owns no reference; CopyTo adds
 * one for the caller.
 */
#include "core/components/ParentLink.h"

#include "core/containers/ContainerChildren.h"

HRESULT ParentLink::CopyTo(IComponentContainer** out) const {
  if (!out) return E_INVALIDARG;
  *out = parent_;
  if (!parent_) return E_FAIL;
  parent_->AddRef();
  return S_OK;
}

IComponentContainer* ParentLink::Leave(IUnknown* self, Unlink when) {
  IComponentContainer* old = parent_;
  // With kBeforeRemoval the link is already gone for code that runs during RemoveChild.
  if (when == Unlink::kBeforeRemoval) parent_ = nullptr;
  if (old) RemoveChild(old, self);
  parent_ = nullptr;
  return old;
}

HRESULT ParentLink::Join(IUnknown* self, IComponentContainer* parent) {
  const HRESULT hr = parent->Append(self);
  if (SUCCEEDED(hr)) parent_ = parent;
  return hr;
}
