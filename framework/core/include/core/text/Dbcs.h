#pragma once
// Character stepping and searching that respect double-byte characters on a
// DBCS system (such as code page 932) and fall back to plain byte operations
// elsewhere. Every routine that steps or searches accepts a null text and
// then answers null.
#include <cstddef>

// Whether the system has a double-byte character set; asked once per process.
bool IsDbcsSystem();

// The next character: one byte on, or past a whole double-byte character.
// Always advances, even at the terminating NUL, so callers test *p first.
const char* DbcsCharNext(const char* p);

// The character before `p`, walking from `start`: always moves back.
const char* DbcsCharPrev(const char* start, const char* p);

// The first or last single-byte character `c`, never a trail byte.
const char* DbcsStrChr(const char* text, char c);
const char* DbcsStrRChr(const char* text, char c);

// The first match of `pattern` that begins and ends on character boundaries;
// an empty pattern matches at the first character of a non-empty text.
const char* FindSubstringMB(const char* text, const char* pattern);

// How many bytes of `text` (`size` long) a cut to `limit` bytes keeps: all
// when they fit, else the most that end between whole characters of
// `codePage` (a double-byte character's lead byte goes with its trail, a
// UTF-8 character's first byte with the rest); CP_ACP is the process's.
size_t WholeCharactersWithin(const char* text, size_t size, size_t limit, unsigned codePage);
