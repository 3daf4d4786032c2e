/*
 * Converts labels between the stored form, where '&' marks the mnemonic and "&&" is a literal
 * ampersand, and plain text with a mnemonic index. "&Save && exit" becomes "Save & exit" with
 * index 0, and MarkLabel turns it back.
 */
#include "controls/menus/MenuLabel.h"

std::string PlainLabel(const std::string& stored, long* mnemonic) {
  std::string plain;
  long marked = -1;
  for (size_t i = 0; i < stored.size(); ++i) {
    if (stored[i] != '&') {
      plain += stored[i];
    } else if (i + 1 < stored.size() && stored[i + 1] == '&') {
      plain += '&';
      // Skips the second '&' of the pair, which would otherwise be taken for a marker.
      ++i;
    } else if (marked < 0 && i + 1 < stored.size()) {
      marked = static_cast<long>(plain.size());
    }
  }
  if (mnemonic) *mnemonic = marked;
  return plain;
}

std::string MarkLabel(const std::string& plain, long mnemonic) {
  std::string stored;
  for (size_t i = 0; i < plain.size(); ++i) {
    if (static_cast<long>(i) == mnemonic) stored += '&';
    stored += plain[i];
    if (plain[i] == '&') stored += '&';
  }
  return stored;
}

std::string CanonicalLabel(const std::string& text) {
  long mnemonic = -1;
  const std::string plain = PlainLabel(text, &mnemonic);
  // The round trip keeps the first marker and drops later ones and a lone '&' at the end.
  return MarkLabel(plain, mnemonic);
}

std::string LabelBeforeTab(const std::string& label) { return label.substr(0, label.find('\t')); }

std::string LabelAfterTab(const std::string& label) {
  const size_t tab = label.find('\t');
  return tab == std::string::npos ? std::string() : label.substr(tab + 1);
}
