#pragma once
// The frame service: builds the frame a window names with "userframe" from
// the layout definition of that name ("imageframe" or "roundedrectframe")
// in the layout files loaded so far, the latest file first. The frame
// component is created, sited and configured by the component builder.
// A file is kept while it is the latest or something built from it (a
// window, a frame) or a load still under way holds it: each layout switch
// loads a file again, and the files of closed windows would otherwise pile
// up for the host's life.
#include <vector>

#include "ComSupport.h"
#include "LayoutDocument.h"
#include "interfaces/ComponentBuilderFaces.h"
#include "interfaces/WindowFrame.h"

class FrameService final : public MultiInterfaceObject<IFrameService> {
 public:
  // The builder of frame components (not held: the host outlives its use).
  void SetBuilder(IComponentBuilder* builder) { builder_ = builder; }
  // A layout file was loaded; its definitions become known, and earlier
  // files nothing holds any more are released.
  void AddDocument(LayoutDocument* document);
  // Forgets the loaded files (host shutdown).
  void Clear() { documents_.clear(); }

  // E_FAIL for a name that names no frame definition, or when the frame
  // cannot be built.
  HRESULT STDMETHODCALLTYPE GetFrame(const char* name, IUnknown** frame) override;

 private:
  IComponentBuilder* builder_ = nullptr;
  std::vector<InterfacePtr<LayoutDocument>> documents_;
};
