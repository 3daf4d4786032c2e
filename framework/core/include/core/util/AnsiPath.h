#pragma once
// Paths for the ANSI calls of the programs and DLLs. A name the ANSI code
// page cannot spell would read as question marks and name no file: such a
// path travels by its short form, which the code page can spell, and is
// shown by its long form, the name the user knows.
#include <string>
#include <vector>

// The path itself when the code page spells it; otherwise its short form,
// or the best-fit text when the file system keeps no short name that opens
// the file.
std::string AnsiPath(const std::wstring& path);
// AnsiPath's path, and whether it names the file: false when the code page
// cannot spell the path and it has no short form, or one that opens another
// file (`ansi` is then the question-marked text). A short name is made from
// the long one and, under Wine, not kept unique: a file named exactly so
// beside it answers to it. Such a short form goes to `taken`, when given.
bool ExactAnsiPath(const std::wstring& path, std::string& ansi, std::string* taken = nullptr);
// Whether the ANSI code page spells every character of the path.
bool AnsiSpells(const std::wstring& path);
// A path to write a file at, and whether it names the file (as
// ExactAnsiPath). Only a file that is there has a short name: a name the
// code page cannot spell is made as an empty file first, and `made` says
// so, for the caller to remove it when the write fails or is refused here.
bool ExactAnsiPathToWrite(const std::wstring& path, std::string& ansi, bool& made, std::string* taken = nullptr);
// An ANSI text in UTF-16.
std::wstring WidenAnsi(const std::string& text);
// The long form of the name of the file at an ANSI path (without its
// folder); the name as given when there is no such file.
std::wstring LongFileName(const std::string& path);
// A program's arguments from its wide command line (wmain's), each as
// AnsiPath gives it; the program's own name first.
std::vector<std::string> AnsiArguments(int count, wchar_t** arguments);
