#pragma once
// "pageset": the host's page set. Its children are the pages, each named by
// its element's "name"; one page shows at a time: the first once the set is
// built, then the one its page-listener face was last told. Pages lie in a vertical layout that leaves out
// hidden children, so the shown page takes the whole set.
#include "core/layouts/BoxLayouts.h"
#include "interfaces/PageControl.h"

class PageSet final : public AddFaces<VerticalLayout, IPageListener> {
 public:
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;

  // Shows the page of that name and hides the others; E_FAIL (nothing
  // changed) when no page has the name.
  HRESULT STDMETHODCALLTYPE ShowPage(ITextObject* name) override;

 private:
  // Shows the pages `shown` picks and hides the others; E_FAIL (nothing
  // changed) when it picks none.
  template <class Pick>
  HRESULT ShowOnly(Pick shown);
};
