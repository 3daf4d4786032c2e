#pragma once
// Every call the writers of this process heard, as text lines for tests.
#include <string>

void RecordCall(const std::string& line);
// The lines joined, each ending in "\n"; `clear` forgets them.
std::string RecordedCalls(bool clear);
