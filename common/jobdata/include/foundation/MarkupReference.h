#pragma once
// The characters that HTML and XML reserve, as entity references.

// "&amp;", "&lt;", "&gt;" or "&quot;" for those four characters; null for any other.
inline const char* MarkupReference(char c) {
  switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    default: return nullptr;
  }
}
