/*
 * Sets a grid's check boxes from a comma-separated list of source:code pairs, unchecking all first
 * so that no earlier choice remains.
 */
#include "monitoring/AreaList.h"

#include <cstdlib>

void CheckListedAreas(IKestrinFuncAreaFilter* grid, const std::string& list) {
  if (!grid) return;
  grid->UncheckAll();
  for (size_t start = 0; start < list.size();) {
    size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    const std::string pair = list.substr(start, end - start);
    // Pieces without a colon are skipped: "A:3,,B:7" checks A 3 and B 7.
    if (const size_t colon = pair.find(':'); colon != std::string::npos) {
      grid->SetChecked(TRUE, pair.substr(0, colon).c_str(),
                       static_cast<ULONG>(std::atoi(pair.c_str() + colon + 1)));
    }
    start = end + 1;
  }
}
