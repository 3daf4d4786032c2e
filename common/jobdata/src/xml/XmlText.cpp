/*
 * Converts between texts of one byte per character and the bytes of an XML file, checks names, and
 * words parser errors. The functions share no state, and each conversion makes one pass over its
 * input. Escaping reports no failure, so whether a name can be written has to be asked separately.
 */
#include "XmlText.h"

#include <expat.h>

#include <algorithm>
#include <iterator>

#include "foundation/MarkupReference.h"

namespace {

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

// The name characters of ISO 8859-1 as XML defines them.
bool IsNameStart(unsigned char c) {
  // 0xD7 and 0xF7 are the multiplication and division signs, which lie among the accented letters.
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' ||
         (c >= 0xC0 && c != 0xD7 && c != 0xF7);
}

bool IsNameCharacter(unsigned char c) {
  return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == 0xB7;
}

}  // namespace

bool IsWritableName(const std::string& name, bool asciiOnly) {
  if (name.empty() || !IsNameStart(static_cast<unsigned char>(name[0]))) return false;
  return std::all_of(name.begin(), name.end(), [asciiOnly](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return IsNameCharacter(byte) && !(asciiOnly && byte >= 0x80);
  });
}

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
    // Takes only the continuation bytes that are really there, so a broken sequence costs one '?'
    // and the next character is decoded afresh: E2 82 41 gives "?A". The count is at least 1, so
    // the loop always moves on.
    std::size_t count = 1;
    while (count < SequenceLength(lead) && i + count < length && IsContinuation(bytes[i + count])) ++count;
    // Only C2 and C3 lead the characters up to U+00FF.
    if (count == 2 && (lead == 0xC2 || lead == 0xC3)) {
      // The lead gives the top two bits, the second byte the low six: C3 A9 becomes 0xC0 | 0x29 =
      // 0xE9.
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
    if (const char* reference = MarkupReference(c)) {
      escaped += reference;
      continue;
    }
    // Unsigned, because where char is signed 0xE9 would compare and print as a negative number.
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '\n': escaped += attribute ? "&#10;" : "\r\n"; break;
      case '\r': escaped += attribute ? "&#13;" : "\r"; break;
      case '\t': escaped += attribute ? "&#9;" : "\t"; break;
      default:
        if (byte >= 0x80 && asciiOnly) {
          escaped += "&#" + std::to_string(byte) + ";";
        } else if (byte >= 0x80) {
          // Two bytes cover 0x80 to 0xFF: 0xE9 gives 0xC0 | 3 = C3, then 0x80 | 0x29 = A9.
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
  // Messages are found by position, so the table has to keep expat's numbering.
  static_assert(XML_ERROR_NOT_STANDALONE == 22 && XML_ERROR_JUNK_AFTER_DOC_ELEMENT == 9, "stock expat codes");
  // Code 0 would pick the null entry and 23 lies past the table, so both get the numbered text
  // below.
  if (code > 0 && code < static_cast<int>(std::size(kMessages))) return kMessages[code];
  return "XML parse error " + std::to_string(code);
}
