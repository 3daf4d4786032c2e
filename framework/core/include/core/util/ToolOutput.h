#pragma once
// What the command-line programs print: UTF-8, which spells every name they
// were given. A pipe or a file takes the UTF-8 bytes. A console reads bytes
// in its own code page and so showed every non-ASCII character as two or
// three others, also one its code page spells: it is given the characters
// through the wide console call.
#include <cstdio>
#include <string_view>

// The text, to stdout or stderr.
void ToolWrite(FILE* stream, std::string_view text);
// printf's formatting, written as ToolWrite writes.
void ToolPrintf(FILE* stream, const char* format, ...) __attribute__((format(__MINGW_PRINTF_FORMAT, 2, 3)));
