#pragma once
// An XML file as an element tree: loaded through expat (UTF-8 decoded to
// single bytes) and written back with every text escaped and encoded.
#include <windows.h>

#include <cstddef>
#include <deque>
#include <string>

#include "foundation/XmlNode.h"

// Elements nested deeper are refused on load and the tree is not written:
// a file whose depth only a user's mistake or an attack explains.
inline constexpr std::size_t kMaxXmlDepth = 256;

class XmlDocument {
 public:
  XmlDocument() = default;

  // The root element; empty until a parse has seen the first element.
  XmlNode GetRoot() const { return root_; }

  // Parse of the whole file; 0x80040081 when it cannot be read.
  HRESULT LoadFile(const char* path);
  // 0, or E_FAIL with the error text and line kept; the elements read
  // before an error stay in the tree. Trailing NUL bytes are ignored. A text
  // starting with a UTF-16 byte-order mark is read as UTF-16 whatever its
  // declaration says (an editor saving as "Unicode" keeps the old one).
  HRESULT Parse(const char* text, std::size_t length);
  // Writes the tree, with the UTF-8 or the US-ASCII declaration. The target
  // is replaced only by a complete file: on any failure it is left as it was.
  // E_FAIL, writing nothing, for a tree deeper than kMaxXmlDepth or a name
  // the file could not hold (empty, not a name, or beyond ASCII in the
  // US-ASCII form): the file would not load.
  HRESULT WriteFile(const char* path, bool utf8) const;
  // The file's bytes, as WriteFile would write them; E_FAIL where it fails
  // before writing, `text` then unchanged.
  HRESULT WriteText(std::string& text, bool utf8) const;

  const std::string& GetErrorText() const { return errorText_; }
  // 1-based line of the last parse error.
  unsigned long GetErrorLine() const { return errorLine_; }

 private:
  friend struct XmlParseHandlers;

  XmlNode root_;
  std::string errorText_;
  unsigned long errorLine_ = 0;
  std::deque<XmlNode> stack_;
};
