#pragma once
// Paths for the program's ANSI calls. A name the ANSI code page cannot spell
// would read as question marks and name no file: such a path is given by
// its short form, which the code page can spell.
#include <string>

// The path itself when the code page spells it; otherwise its short form,
// or the best-fit text when the file system keeps no short name.
std::string AnsiPath(const std::wstring& path);
// Whether the ANSI code page spells every character of the path.
bool AnsiSpells(const std::wstring& path);
