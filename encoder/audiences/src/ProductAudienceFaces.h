#pragma once
// The product's audience operations the audience managers call, by slot,
// after the window opener's: the faces are asked for under the product's
// audience and audience-template ids.
#include "kestrin/ProductFaces.h"

struct IProductAudienceCalls : IKestrinWindowOpener {
  // 8: an accepted edit of the audience at the caller's index.
  virtual HRESULT STDMETHODCALLTYPE AudienceEdited(LONG index, IUnknown* audience) = 0;
  // 9: a template stored from the audience window.
  virtual HRESULT STDMETHODCALLTYPE AudienceTemplateSaved(IUnknown* audienceTemplate) = 0;
};

struct IProductTemplateCalls : IKestrinWindowOpener {
  // 8: the templates were written; the selected row.
  virtual HRESULT STDMETHODCALLTYPE AudienceTemplatesChanged(LONG index) = 0;
};

OSTREL_INTERFACE_ID(IProductAudienceCalls, IID_IKestrinAudiences);
OSTREL_INTERFACE_ID(IProductTemplateCalls, IID_IKestrinAudienceTemplates);
