#pragma once
// What the window managers of the monitoring windows share when actors come
// and go: role comparison (IsRole), keeping an actor's face under its role,
// and texts to and from framework text objects (NewText and NarrowText).
#include "core/com/InterfacePtr.h"
#include "core/text/TextFunctions.h"
#include "kestrin/RoleNames.h"

// Keeps the actor's face under a role, or lets it go; the query's result.
template <class Face>
HRESULT KeepActorFace(InterfacePtr<Face>& slot, IUnknown* actor, bool registering) {
  slot.Release();
  return registering && actor ? slot.QueryFrom(actor) : S_OK;
}
