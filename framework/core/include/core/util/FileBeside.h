#pragma once
// A program's own file beside a file it writes (an unfinished write that
// replaces it when complete, a copy it measures against): named after that
// file, so a user who finds one left behind by a program that was ended
// knows what it is, and made new, so no file of the user's is written over
// and two programs writing at once each have their own.
#include <string>

// A new empty file "<name>.<kind><4 hex digits><ending>" in the folder of
// `path`, <name> being the long name of the file there (the name as given
// when there is none, or when the ANSI code page cannot spell it), shortened
// as the path's length requires. A file a program means to remove ends in
// ".tmp", the one pattern by which files left by an ended program are known.
// Its path, or empty with the system's error in GetLastError.
std::string MakeFileBeside(const std::string& path, const char* kind, const char* ending = ".tmp");
