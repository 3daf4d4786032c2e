#pragma once
// What the parts of the output window's manager share: the roles of its two
// audience grids, the reads of the job's bags and the guard of its own
// writes.
#include "jobmodel/TypedPropertyBag.h"
#include "mainwindow/OutputWindowManager.h"

namespace output_window {

inline constexpr char kAudienceList[] = "OutputAudienceList";
inline constexpr char kTemplateList[] = "AudienceTemplateList";

// Null for a missing bag, key or value.
inline const char* StringOf(ITypedPropertyBag* bag, const char* key) {
  const char* text = nullptr;
  return bag && SUCCEEDED(bag->GetString(key, &text)) ? text : nullptr;
}

// 0 for a missing bag, key or value.
inline ULONG UIntOf(ITypedPropertyBag* bag, const char* key) {
  ULONG value = 0;
  return bag && SUCCEEDED(bag->GetUInt32(key, &value)) ? value : 0;
}

}  // namespace output_window

class OutputWindowManager::Loading {
 public:
  explicit Loading(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
  ~Loading() { flag_ = was_; }

 private:
  bool& flag_;
  bool was_;
};
