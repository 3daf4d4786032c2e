#pragma once
// The stored form of menu labels: "&&" is a literal ampersand, a single '&'
// marks the mnemonic (the character after it is underlined when drawn), and a
// tab separates the label from its shortcut text.
#include <string>

// The label as shown, without marks; *mnemonic (when given) receives the
// index in the result of the marked character, -1 when there is none. A
// single '&' at the very end is dropped.
std::string PlainLabel(const std::string& stored, long* mnemonic);

// The stored form of a plain label with the mark before the character at
// `mnemonic` (none for -1).
std::string MarkLabel(const std::string& plain, long mnemonic);

// The stored form of a label written in a layout: the same marks, with a
// single '&' at the end dropped and only the first single '&' kept as mark.
std::string CanonicalLabel(const std::string& text);

// The label before its first tab (all of it without a tab).
std::string LabelBeforeTab(const std::string& label);
// The part after the first tab, empty without one.
std::string LabelAfterTab(const std::string& label);
