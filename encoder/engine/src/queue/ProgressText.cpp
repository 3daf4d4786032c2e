/*
 * Swaps the percentage after the last "...": "Encoding...41%" becomes "Encoding...42%".
 */
#include "engine/ProgressText.h"

std::string ProgressText(const std::string& current, long percent) {
  std::string text = current.empty() ? "Encoding" : current.substr(0, current.rfind("..."));
  return text + "..." + std::to_string(percent) + "%";
}
