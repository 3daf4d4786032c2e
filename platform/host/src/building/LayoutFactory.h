#pragma once
// The host's layout factory: loads layout files (telling the load target
// before Load returns) and finds named layout definitions in them.
#include <functional>

#include "ComSupport.h"
#include "LayoutDocument.h"
#include "interfaces/LayoutFactoryFaces.h"

class LayoutFactory final : public MultiInterfaceObject<ILayoutFactory> {
 public:
  // Told of every layout file loaded (the frame service learns its frames).
  void SetLoadObserver(std::function<void(LayoutDocument*)> observer) { observer_ = std::move(observer); }

  // The target learns the outcome: the document, or the failure with a null
  // document. Load itself fails only for bad arguments. A file that cannot be
  // read is also reported with its name and why: the system's reason, the
  // limit it passes, or the line and column of a fault in the XML.
  HRESULT STDMETHODCALLTYPE Load(ULONG flags, IKSOBuffer* fileName, ILayoutLoadTarget* target) override;
  HRESULT STDMETHODCALLTYPE FindLayout(IUnknown* documentOrElement, const char* name,
                                       IKSOXmlElement** element) override;

 private:
  std::function<void(LayoutDocument*)> observer_;
};
