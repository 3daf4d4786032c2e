#pragma once
// Reads a layout file into a document with expat, namespace-aware: an element
// or attribute in a namespace is named "URI:local". Texts are converted from
// the file's encoding to the ANSI code page the system's strings use.
//
// Layout files are outside input: elements nested deeper than kMaxLayoutDepth
// are refused while parsing, so no later walk of the tree (release, building,
// definitions) nests deeper.
#include <string>

#include "LayoutDocument.h"

// Far beyond any layout written by hand or by a tool.
inline constexpr int kMaxLayoutDepth = 256;

// A well-formed layout beyond the limit above.
inline constexpr HRESULT LAYOUT_E_LIMIT = static_cast<HRESULT>(0x80040210L);

// Parses the file. KSO_E_CANTOPEN when it cannot be read; LAYOUT_E_LIMIT
// beyond the limit; E_FAIL for a file that is not well-formed, with `error`
// saying where and why.
HRESULT ParseLayoutFile(const std::string& fileName, InterfacePtr<LayoutDocument>& document, std::string& error);

// The same for a layout held in memory.
HRESULT ParseLayoutText(const std::string& text, InterfacePtr<LayoutDocument>& document, std::string& error);
