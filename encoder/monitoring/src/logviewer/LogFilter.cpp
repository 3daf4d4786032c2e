/*
 * Decides which log records pass: one of the record's levels must be switched on and, if areas are
 * set, its source and code must be listed. An empty area map lets all areas through, which is why
 * SetAreas has to keep "all" apart from a text without pairs.
 */
#include "monitoring/LogFilter.h"

#include <algorithm>
#include <cstdlib>

#include "monitoring/LogRecord.h"

void LogFilter::ShowLevelsNamedIn(const std::string& category) {
  static constexpr struct {
    const char* word;
    Level level;
  } kWords[] = {{"error", kError}, {"warning", kWarning}, {"informational", kInformational}, {"diagnostic", kDiagnostic}};
  for (const auto& entry : kWords) {
    // Levels are only switched on here; a word that is absent leaves its level as it was.
    if (category.find(entry.word) != std::string::npos) show_[entry.level] = true;
  }
}

void LogFilter::SetAreas(const std::string& text) {
  areas_.clear();
  areaText_ = text;
  if (text == "all") return;
  std::string rest = text;
  while (!rest.empty()) {
    const size_t colon = rest.find(':');
    if (colon == std::string::npos || colon + 1 == rest.size()) break;
    const std::string source = rest.substr(0, colon);
    std::string tail = rest.substr(colon + 1);
    const size_t comma = tail.find(',');
    const long code = std::atol(tail.substr(0, comma).c_str());
    // "A:3,B:7" stores 3 under A and leaves "B:7" for the next round. Without a comma the whole
    // tail is the code and the loop ends.
    rest = comma == std::string::npos ? std::string() : tail.substr(comma + 1);
    areas_[source].push_back(code);
  }
  // No pair at all: a source with no codes, so that nothing passes.
  if (areas_.empty()) areas_["Morvane"];
}

bool LogFilter::Accepts(unsigned long level, const std::string& source, long code) const {
  const bool levelShown = (show_[kDiagnostic] && (level & kLevelDiagnostic)) ||
                          (show_[kInformational] && (level & kLevelInformational)) ||
                          (show_[kWarning] && (level & kLevelWarning)) || (show_[kError] && (level & kLevelError));
  if (!levelShown) return false;
  if (areas_.empty()) return true;
  const auto found = areas_.find(source);
  if (found == areas_.end()) return false;
  return std::find(found->second.begin(), found->second.end(), code) != found->second.end();
}
