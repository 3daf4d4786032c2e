#pragma once
// Conversions between the tree's single-byte texts and the file's bytes.
#include <cstddef>
#include <string>

// UTF-8 to ISO 8859-1: characters beyond U+00FF become '?'.
std::string DecodeUtf8(const char* text, std::size_t length);

enum class XmlEscapeContext { kText, kAttributeValue };

// The markup characters as references, line feeds as CR LF in text (and as
// references in attribute values, which the parser would turn into spaces),
// and bytes of 0x80 and above as their two-byte UTF-8 form, or as character
// references for a file that declares US-ASCII.
std::string EscapeXml(const std::string& text, XmlEscapeContext context, bool asciiOnly);

// Whether a single-byte name can stand as an element or attribute name in a
// file: names cannot be character references, so the US-ASCII form holds
// only ASCII names.
bool IsWritableName(const std::string& name, bool asciiOnly);

// The message for an expat error code.
std::string XmlErrorText(int code);
