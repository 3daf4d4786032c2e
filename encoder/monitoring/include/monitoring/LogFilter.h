#pragma once
// Which records the log viewer shows: four level switches and a map from
// source name to the functional-area codes shown of it.
#include <map>
#include <string>
#include <vector>

class LogFilter {
 public:
  enum Level { kDiagnostic, kInformational, kWarning, kError };

  void Show(Level level, bool show) { show_[level] = show; }
  bool Shows(Level level) const { return show_[level]; }
  // Turns on each level whose word ("error", "warning", "informational",
  // "diagnostic") occurs in the text; the others stay as they are.
  void ShowLevelsNamedIn(const std::string& category);

  // "all" lets every area through; otherwise "source:code" pairs separated
  // by ",". A text of no pairs (an empty one) lets nothing through.
  void SetAreas(const std::string& text);
  const std::string& AreaText() const { return areaText_; }

  bool Accepts(unsigned long level, const std::string& source, long code) const;

 private:
  bool show_[4] = {false, false, false, false};
  std::map<std::string, std::vector<long>> areas_;  // empty: every area
  std::string areaText_;
};
