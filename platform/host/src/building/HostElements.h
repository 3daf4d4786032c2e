#pragma once
// Components of the host's own vocabulary, built where no plug-in names the
// element: "pageset" (PageSet).
#include <string>

#include <unknwn.h>

// A new component for the local element name; E_FAIL for any other name.
HRESULT CreateHostElement(const std::string& localName, IUnknown** out);
