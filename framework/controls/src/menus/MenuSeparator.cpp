/*
 * Inserts the separator's entry first; the attributes read afterwards can take it out again.
 */
#include "controls/menus/MenuSeparator.h"

HRESULT MenuSeparator::Configure(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  HRESULT hr = InsertNewEntry();
  if (FAILED(hr)) return hr;
  return MenuElement::Configure(element);
}
