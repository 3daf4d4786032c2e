/*
 * Cuts a long text at a character boundary; the "..." comes on top of `limit`.
 */
#include "core/util/ReportText.h"

#include <windows.h>

#include "core/text/Dbcs.h"

std::string CutReportText(const std::string& text, size_t limit) {
  if (text.size() <= limit) return text;
  return text.substr(0, WholeCharactersWithin(text.data(), text.size(), limit, CP_ACP)) + "...";
}
