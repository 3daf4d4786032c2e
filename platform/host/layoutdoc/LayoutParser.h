#pragma once
// Reads a layout file into a document with expat, namespace-aware: an element
// or attribute in a namespace is named "URI:local". Texts are converted from
// the file's encoding to the ANSI code page the system's strings use.
#include <string>

#include "LayoutDocument.h"

// Parses the file. KSO_E_CANTOPEN when it cannot be read; E_FAIL for a file
// that is not well-formed, with `error` saying where and why.
HRESULT ParseLayoutFile(const std::string& fileName, InterfacePtr<LayoutDocument>& document, std::string& error);

// The same for a layout held in memory.
HRESULT ParseLayoutText(const std::string& text, InterfacePtr<LayoutDocument>& document, std::string& error);
