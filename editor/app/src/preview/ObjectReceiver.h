#pragma once
// Receives the object an engine's file-system object makes for a request,
// so the file previewer can close the engine's file.
#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "playback/PlaybackFaces.h"

class CObjectReceiver final : public MultiInterfaceObject<IKSOObjectReceiver> {
 public:
  // A new receiver with one reference for the caller; null without memory.
  static CObjectReceiver* Create();

  // Keeps the object handed, with a reference.
  HRESULT STDMETHODCALLTYPE ObjectReady(HRESULT status, IUnknown* object) override;
  HRESULT STDMETHODCALLTYPE DirObjectReady(HRESULT, IUnknown*) override { return E_NOTIMPL; }

  // The object delivered, or null.
  IUnknown* Object() const { return object_.Get(); }

 private:
  void STDMETHODCALLTYPE Shutdown() override { object_.Release(); }

  InterfacePtr<IUnknown> object_;
};
