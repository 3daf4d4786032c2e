#include "foundation/XmlDocument.h"

#include <expat.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <memory>
#include <vector>

#include "XmlText.h"
#include "core/com/Result.h"

struct XmlParseHandlers {
  // The handlers get the parser, so that a refusal can stop it.
  static XmlDocument* DocumentOf(void* parser) {
    return static_cast<XmlDocument*>(XML_GetUserData(static_cast<XML_Parser>(parser)));
  }

  static void XMLCALL Start(void* parser, const XML_Char* name, const XML_Char** attributes) {
    XmlDocument* document = DocumentOf(parser);
    if (!document->errorText_.empty()) return;
    if (document->stack_.size() >= kMaxXmlDepth) {
      document->errorText_ = "element \"" + Decode(name) + "\" is nested deeper than " +
                             std::to_string(kMaxXmlDepth) + " levels";
      document->errorLine_ = XML_GetCurrentLineNumber(static_cast<XML_Parser>(parser));
      XML_StopParser(static_cast<XML_Parser>(parser), XML_FALSE);
      return;
    }
    XmlNode node;
    node.SetName(Decode(name));
    for (const XML_Char** pair = attributes; pair[0]; pair += 2) node.SetAttribute(Decode(pair[0]), Decode(pair[1]));
    if (document->stack_.empty()) {
      document->root_ = node;
    } else {
      document->stack_.back().AddChild(node);
    }
    document->stack_.push_back(node);
  }

  // Expat may still call back after a refusal (the end of the refused empty
  // element): those calls change nothing.
  static void XMLCALL End(void* parser, const XML_Char*) {
    XmlDocument* document = DocumentOf(parser);
    if (document->errorText_.empty() && !document->stack_.empty()) document->stack_.pop_back();
  }

  static void XMLCALL Characters(void* parser, const XML_Char* text, int length) {
    XmlDocument* document = DocumentOf(parser);
    if (document->errorText_.empty() && !document->stack_.empty()) document->stack_.back().AppendText(DecodeUtf8(text, static_cast<size_t>(length)));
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
    bytes.resize(static_cast<size_t>(size) + 1, '\0');
    read = std::fread(bytes.data(), 1, static_cast<size_t>(size), file) == static_cast<size_t>(size);
  }
  std::fclose(file);
  if (!read) return KSO_E_FILEIO;
  return Parse(bytes.data(), static_cast<size_t>(size));
}

HRESULT XmlDocument::Parse(const char* text, std::size_t length) {
  const bool utf16 = length >= 2 && ((text[0] == '\xFF' && text[1] == '\xFE') || (text[0] == '\xFE' && text[1] == '\xFF'));
  // Trailing NULs go by whole characters: a UTF-16 text ends in a zero byte.
  const std::size_t unit = utf16 ? 2 : 1;
  while (length >= unit && std::all_of(text + length - unit, text + length, [](char c) { return c == '\0'; })) {
    length -= unit;
  }
  // With the encoding given, expat follows the mark and ignores the declaration.
  std::unique_ptr<std::remove_pointer_t<XML_Parser>, decltype(&XML_ParserFree)> parser(
      XML_ParserCreate(utf16 ? "UTF-16" : nullptr), XML_ParserFree);
  errorText_.clear();
  errorLine_ = 0;
  if (!parser) {
    errorText_ = XmlErrorText(XML_ERROR_NO_MEMORY);
    return E_FAIL;
  }
  XML_SetUserData(parser.get(), this);
  XML_UseParserAsHandlerArg(parser.get());
  XML_SetElementHandler(parser.get(), XmlParseHandlers::Start, XmlParseHandlers::End);
  XML_SetCharacterDataHandler(parser.get(), XmlParseHandlers::Characters);
  // expat takes an int length: a longer text goes in pieces.
  XML_Status status = XML_STATUS_OK;
  do {
    const int piece = length > INT_MAX ? INT_MAX : static_cast<int>(length);
    length -= static_cast<size_t>(piece);
    status = XML_Parse(parser.get(), text, piece, length == 0);
    text += piece;
  } while (status == XML_STATUS_OK && length > 0);
  stack_.clear();
  if (status == XML_STATUS_OK) return S_OK;
  // A refusal of the handlers has its own text and line.
  if (errorText_.empty()) {
    errorText_ = XmlErrorText(XML_GetErrorCode(parser.get()));
    errorLine_ = XML_GetCurrentLineNumber(parser.get());
  }
  return E_FAIL;
}
