#pragma once
// The character mask of the masked edit field, one mask character per text
// position: '#' an optional digit and '&' an optional letter (a character
// that does not match tries the next position), '?' any one character, any
// other character itself.
#include <string>

// Whether the text fits the mask from mask position `start`. An empty mask,
// an empty text or a start at or past the mask's end fit; the text must not
// run past the mask.
bool FitsMask(const std::string& mask, const std::string& text, std::size_t start);

// The first mask position from which the text fits; the mask's length when
// none does.
std::size_t FirstFittingPosition(const std::string& mask, const std::string& text);
