/*
 * Configures a list entry as a container area and reports a label without a font, though without
 * failing.
 */
#include "excomponents/lists/ListEntry.h"

HRESULT ListEntry::Configure(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  const HRESULT hr = ContainerArea::Configure(element);
  if (SUCCEEDED(hr) && element->HasAttribute("label") == S_OK && element->HasAttribute("font") != S_OK) {
    ReportError("Group box - Label attribute found but no font specified", "");
  }
  return hr;
}
