/*
 * Matches text against a mask in which '#' takes a digit, '&' a letter, '?' any character and the
 * rest only themselves.
 */
#include "eqcomponents/EditMask.h"

#include <cctype>

bool FitsMask(const std::string& mask, const std::string& text, std::size_t start) {
  if (mask.empty() || start >= mask.size() || text.empty()) return true;
  std::size_t t = 0;
  for (std::size_t m = start; m < mask.size();) {
    const char wanted = mask[m++];
    const unsigned char typed = static_cast<unsigned char>(text[t]);
    bool consumed = true;
    if (wanted == '#') {
      consumed = std::isdigit(typed) != 0;
    } else if (wanted == '&') {
      consumed = std::isalpha(typed) != 0;
    } else if (wanted != '?' && static_cast<unsigned char>(wanted) != typed) {
      return false;
    }
    // An unmatched '#' or '&' is skipped and the character kept: in "##.#", "1.5" passes over the
    // second '#' to reach the point.
    if (!consumed) continue;
    if (m == mask.size() && t != text.size() - 1) return false;
    if (++t == text.size()) return true;
  }
  // The mask ran out before the text did.
  return false;
}

std::size_t FirstFittingPosition(const std::string& mask, const std::string& text) {
  std::size_t position = 0;
  while (position < mask.size() && !FitsMask(mask, text, position)) ++position;
  // Equals mask.size() when no position fits, which MaskedEditText refuses.
  return position;
}
