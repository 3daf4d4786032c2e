#pragma once
// "tablecell": a container inside a "tablerow" whose children fill it
// ("layoutmanager", dynamic by default). Its size is its minimum, then
// "width" and "height" (else the background image's); a limit not given by
// "minsize" or "maxsize" is that size.
#include "core/attributes/BackgroundImage.h"
#include "core/components/ComponentBase.h"
#include "core/containers/ContainerBase.h"

class TableCell : public ComponentBase {
 public:
  TableCell();

  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;
  void STDMETHODCALLTYPE Shutdown() override;
  // E_FAIL (reported) unless the parent component was configured from a
  // "tablerow".
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;
  // Draws the background image, if any; S_OK.
  HRESULT STDMETHODCALLTYPE Draw(IDrawingSurface* surface, const RECT* rect) override;

 private:
  ContainerBase container_;
  BackgroundImage background_;
};
