#include "core/util/ReportText.h"

#include <windows.h>

std::string CutReportText(const std::string& text, size_t limit) {
  if (text.size() <= limit) return text;
  // A double-byte character is kept whole or not at all.
  size_t end = 0;
  while (end < limit) {
    const size_t step = IsDBCSLeadByte(static_cast<BYTE>(text[end])) ? 2 : 1;
    if (end + step > limit) break;
    end += step;
  }
  return text.substr(0, end) + "...";
}
