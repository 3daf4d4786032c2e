#pragma once
// The files a search pattern finds, by name: what a folder of templates or
// settings holds, in an order that does not depend on the file system.
#include <string>
#include <vector>

// The names (without folder) of the files, not folders, that `pattern`
// ("C:\\folder\\*.ctad") matches, sorted; empty when none or the folder is
// missing.
std::vector<std::string> SortedFileNames(const std::string& pattern);
