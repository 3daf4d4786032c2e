#pragma once
// Reads a layout file into a document with expat, namespace-aware: an element
// or attribute in a namespace is named "URI:local". Texts are converted from
// the file's encoding to the ANSI code page the system's strings use.
//
// Layout files are outside input, so the reader bounds what it accepts: only
// regular files are opened (no devices, pipes or consoles), a file above
// kMaxLayoutFileBytes is refused before it is read, it is read in pieces, and
// elements nested deeper than kMaxLayoutDepth are refused while parsing, so
// no later walk of the tree (release, building, definitions) nests deeper.
#include <string>

#include "LayoutDocument.h"

// Far beyond any layout written by hand or by a tool.
inline constexpr unsigned long long kMaxLayoutFileBytes = 8ULL * 1024 * 1024;
inline constexpr int kMaxLayoutDepth = 256;

// A well-formed layout beyond one of the limits above.
inline constexpr HRESULT LAYOUT_E_LIMIT = static_cast<HRESULT>(0x80040210L);

// Parses the file. KSO_E_CANTOPEN when it cannot be opened or is no regular
// file, KSO_E_FILEIO when reading it fails, LAYOUT_E_LIMIT beyond the limits,
// E_FAIL for a file that is not well-formed; `error` says where and why.
HRESULT ParseLayoutFile(const std::string& fileName, InterfacePtr<LayoutDocument>& document, std::string& error);

// The same for a layout held in memory (the size limit is the caller's).
HRESULT ParseLayoutText(const std::string& text, InterfacePtr<LayoutDocument>& document, std::string& error);
