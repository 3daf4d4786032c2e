#pragma once
// What the system's own registry tool prints, to see keys as a user would.
#include <string>

namespace testsupport {

// The output of "reg.exe <arguments>".
std::string RunRegTool(const std::string& arguments);

}  // namespace testsupport
