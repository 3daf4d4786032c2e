#pragma once
// The encoder's installation folder: the encoder SDK's folder less its
// trailing separator and its own name (no trailing separator).
#include <string>

std::string InstallationFolder();
