#pragma once
// The context a player is given: it answers IUnknown itself and passes a
// query for any other id to the interface registered under that id.
#include <windows.h>

#include <vector>

#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"

class CPlayerClientContext final : public MultiInterfaceObject<> {
 public:
  // A new empty context with one reference for the caller; null without memory.
  static CPlayerClientContext* Create();

  // Registers `face` (with a reference) under `iid`; E_INVALIDARG for a null
  // face, E_OUTOFMEMORY when it cannot be listed.
  HRESULT AddInterface(REFIID iid, IUnknown* face);

  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;

 private:
  struct Entry {
    IID iid;
    InterfacePtr<IUnknown> face;
  };

  void STDMETHODCALLTYPE Shutdown() override { entries_.clear(); }

  std::vector<Entry> entries_;
};
