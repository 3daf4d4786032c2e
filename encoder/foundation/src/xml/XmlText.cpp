/*
 * Converts between UTF-8 and text of one byte per character, where a byte's value is its code
 * point up to U+00FF. DecodeUtf8 brings text from the parser into that form, with '?' for what
 * does not fit. EscapeXml goes the other way and writes markup characters as entities, for element
 * text or for an attribute value. XmlErrorText words the error codes of expat.
 */
#include "XmlText.h"

#include <expat.h>

#include <iterator>

namespace {

// The top two bits of a continuation byte are 10, which covers 80 to BF.
bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// The length of the sequence a lead byte starts; 1 for a stray byte.
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

std::string DecodeUtf8(const char* text, std::size_t length) {
  std::string decoded;
  decoded.reserve(length);
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  for (std::size_t i = 0; i < length;) {
    const unsigned char lead = bytes[i];
    if (lead < 0x80) {
      decoded += static_cast<char>(lead);
      ++i;
      continue;
    }
    // Takes the lead byte and just as many continuation bytes as really follow, so a broken
    // sequence does not swallow the next character: E2 82 41 gives '?' and then 'A'. A whole
    // sequence of three or four bytes also becomes a single '?'.
    std::size_t count = 1;
    while (count < SequenceLength(lead) && i + count < length && IsContinuation(bytes[i + count])) ++count;
    // Only C2 and C3 lead the characters up to U+00FF.
    if (count == 2 && (lead == 0xC2 || lead == 0xC3)) {
      // C3 A9 gives (3 << 6) | 29 hex = E9, the letter é. The leads C0 and C1 could only encode
      // ASCII in an overlong form, and they end as '?'.
      decoded += static_cast<char>(((lead & 0x03) << 6) | (bytes[i + 1] & 0x3F));
    } else {
      decoded += '?';
    }
    i += count;
  }
  return decoded;
}

std::string EscapeXml(const std::string& text, XmlEscapeContext context, bool asciiOnly) {
  const bool attribute = context == XmlEscapeContext::kAttributeValue;
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    // Char may be signed, in which case bytes from 80 up would compare as negative; the tests
    // below use the unsigned value.
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      // An XML parser turns a raw line break or tab inside an attribute value into a space, so
      // there the three are written as character references, which survive reading.
      case '\n': escaped += attribute ? "&#10;" : "\r\n"; break;
      case '\r': escaped += attribute ? "&#13;" : "\r"; break;
      case '\t': escaped += attribute ? "&#9;" : "\t"; break;
      default:
        if (byte >= 0x80 && asciiOnly) {
          // A byte's value is its code point, so E9 can be written directly as &#233; and the
          // output stays ASCII.
          escaped += "&#" + std::to_string(byte) + ";";
        } else if (byte >= 0x80) {
          // The reverse of the decoding: E9 gives C0 | 3 = C3 and 80 | 29 = A9 in hex. Two bytes
          // are enough for every value from 80 to FF.
          escaped += static_cast<char>(0xC0 | (byte >> 6));
          escaped += static_cast<char>(0x80 | (byte & 0x3F));
        } else {
          escaped += c;
        }
    }
  }
  return escaped;
}

std::string XmlErrorText(int code) {
  static const char* const kMessages[] = {
      nullptr,
      "out of memory",
      "syntax error",
      "no element found",
      "syntax error",  // expat's invalid token: a malformed document in general
      "unclosed token",
      "unclosed token",
      "mismatched tag",
      "duplicate attribute",
      "junk after document element",
      "illegal parameter entity reference",
      "undefined entity",
      "recursive entity reference",
      "asynchronous entity",
      "reference to invalid character number",
      "reference to binary entity",
      "reference to external entity in attribute",
      "xml processing instruction not at start of external entity",
      "unknown encoding",
      "encoding specified in XML declaration is incorrect",
      "unclosed CDATA section",
      "error in processing external entity reference",
      "document is not standalone",
  };
  // The code is the index into the table, so a message added or dropped in the middle would shift
  // all that follow. These two codes pin the numbering the table was written for.
  static_assert(XML_ERROR_NOT_STANDALONE == 22 && XML_ERROR_JUNK_AFTER_DOC_ELEMENT == 9, "stock expat codes");
  // Code 0 has no text of its own and would make a string from a null pointer, so it takes the
  // numbered fallback, as do negative codes and those past 22.
  if (code > 0 && code < static_cast<int>(std::size(kMessages))) return kMessages[code];
  return "XML parse error " + std::to_string(code);
}
