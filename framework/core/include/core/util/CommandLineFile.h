#pragma once
// Files named on a program's command line. A program reads its arguments in
// UTF-16 (wmain's): the ANSI command line spells by best fit what its code
// page cannot, and so names another file ("kΩ.kv" becomes "kO.kv"). Each
// name reaches the ANSI calls as AnsiPath gives it, or is refused with a
// reason that shows it as given; a folder or a device is not a file.
#include <string>

enum class NamedKind { kMissing, kFile, kFolder, kDevice };

struct CommandLineFile {
  NamedKind kind = NamedKind::kMissing;
  // For the ANSI calls; empty when they cannot be given the file.
  std::string path;
  // Why the program must not use the file, naming it; empty when it may.
  std::string refusal;
  // FileToWrite made the file, empty, to give it a short name: the caller
  // removes it when the write fails.
  bool made = false;
};

// What is at the name now; a device's name ("con.kv", "LPT1", "CONIN$") is
// a device's also where the device is not there.
NamedKind KindOfName(const std::wstring& name);
// A file the program reads: one that is there. A missing file is refused,
// with its path still given when the code page spells it (a job may name a
// file that does not exist yet).
CommandLineFile FileToRead(const std::wstring& name);
// A file the program writes: a file that is there or none yet. A device is
// refused unless `deviceWritten` (a filter's output may go to NUL).
CommandLineFile FileToWrite(const std::wstring& name, bool deviceWritten = false);
// A name or text as the tools print it, in UTF-8: the code page may not
// spell it.
std::string ShownName(const std::wstring& name);
// An argument that is a text and not a file name, for the ANSI calls; false
// when the code page cannot spell it (the system would store question marks).
bool AnsiText(const std::wstring& argument, std::string& text);
