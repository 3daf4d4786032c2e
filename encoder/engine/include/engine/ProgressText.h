#pragma once
// A job's status text as a progress record changes it: an empty text
// becomes "Encoding..." and the figure; another text keeps what stands
// before its last "..." and gets "..." and the figure; "%" ends both.
#include <string>

std::string ProgressText(const std::string& current, long percent);
