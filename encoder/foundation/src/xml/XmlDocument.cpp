/*
 * Builds a tree of nodes from XML text with expat. LoadFile reads the whole file into memory and
 * hands it to Parse, which registers the callbacks and feeds expat. The callbacks hang each new
 * element under the innermost open one, the last entry of stack_, or make it root_ when none is
 * open. When expat rejects the text, its message and line number are left in errorText_ and
 * errorLine_.
 */
#include "foundation/XmlDocument.h"

#include <expat.h>

#include <climits>
#include <cstdio>
#include <memory>
#include <vector>

#include "XmlText.h"
#include "core/Result.h"

struct XmlParseHandlers {
  static void XMLCALL Start(void* data, const XML_Char* name, const XML_Char** attributes) {
    auto* document = static_cast<XmlDocument*>(data);
    XmlNode node;
    node.SetName(Decode(name));
    for (const XML_Char** pair = attributes; pair[0]; pair += 2) node.SetAttribute(Decode(pair[0]), Decode(pair[1]));
    // The node enters the tree before its text and children are known. They arrive later through
    // the copy on stack_, so copies of an XmlNode have to share their content.
    if (document->stack_.empty()) {
      document->root_ = node;
    } else {
      document->stack_.back().AddChild(node);
    }
    document->stack_.push_back(node);
  }

  static void XMLCALL End(void* data, const XML_Char*) {
    auto* document = static_cast<XmlDocument*>(data);
    if (!document->stack_.empty()) document->stack_.pop_back();
  }

  // expat may deliver the text of one element in several calls and does not end it with a null, so
  // each piece is appended by its length.
  static void XMLCALL Characters(void* data, const XML_Char* text, int length) {
    auto* document = static_cast<XmlDocument*>(data);
    if (!document->stack_.empty()) document->stack_.back().AppendText(DecodeUtf8(text, static_cast<size_t>(length)));
  }

  static std::string Decode(const XML_Char* text) { return DecodeUtf8(text, std::char_traits<char>::length(text)); }
};

HRESULT XmlDocument::LoadFile(const char* path) {
  std::FILE* file = path ? std::fopen(path, "rb") : nullptr;
  if (!file) return KSO_E_FILEIO;
  std::vector<char> bytes;
  bool read = std::fseek(file, 0, SEEK_END) == 0;
  const long size = read ? std::ftell(file) : -1;
  read = size >= 0 && std::fseek(file, 0, SEEK_SET) == 0;
  if (read) {
    // The extra byte keeps data() non-null for an empty file. Parse is given the size without it.
    bytes.resize(static_cast<size_t>(size) + 1, '\0');
    read = std::fread(bytes.data(), 1, static_cast<size_t>(size), file) == static_cast<size_t>(size);
  }
  std::fclose(file);
  if (!read) return KSO_E_FILEIO;
  return Parse(bytes.data(), static_cast<size_t>(size));
}

HRESULT XmlDocument::Parse(const char* text, std::size_t length) {
  while (length > 0 && text[length - 1] == '\0') --length;
  std::unique_ptr<std::remove_pointer_t<XML_Parser>, decltype(&XML_ParserFree)> parser(XML_ParserCreate(nullptr),
                                                                                        XML_ParserFree);
  errorText_.clear();
  errorLine_ = 0;
  if (!parser) {
    errorText_ = XmlErrorText(XML_ERROR_NO_MEMORY);
    return E_FAIL;
  }
  XML_SetUserData(parser.get(), this);
  XML_SetElementHandler(parser.get(), XmlParseHandlers::Start, XmlParseHandlers::End);
  XML_SetCharacterDataHandler(parser.get(), XmlParseHandlers::Characters);
  // expat takes an int length: a longer text goes in pieces.
  XML_Status status = XML_STATUS_OK;
  // The body runs once even for empty text, so expat gets its final call and reports the missing
  // element. A text of 3,000,000,000 bytes goes as 2,147,483,647 and then 852,516,353, and just
  // the second piece is marked final.
  do {
    const int piece = length > INT_MAX ? INT_MAX : static_cast<int>(length);
    length -= static_cast<size_t>(piece);
    status = XML_Parse(parser.get(), text, piece, length == 0);
    text += piece;
  } while (status == XML_STATUS_OK && length > 0);
  // A parse that stopped at an error leaves its open elements here; the next one must start with
  // none, or its root would become a child.
  stack_.clear();
  if (status == XML_STATUS_OK) return S_OK;
  // Code and line belong to the parser, which is freed on return, so both are read now.
  errorText_ = XmlErrorText(XML_GetErrorCode(parser.get()));
  errorLine_ = XML_GetCurrentLineNumber(parser.get());
  return E_FAIL;
}
