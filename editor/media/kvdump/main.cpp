// kvdump: prints a media file's headers, streams, packets and index, or an
// old-audio file's header, blocks and companion events.
//   kvdump [--packets] <file>
#include <cstdio>
#include <string>
#include <vector>

#include "core/util/AnsiPath.h"
#include "core/util/CommandLineFile.h"
#include "core/util/ToolOutput.h"
#include "media/MediaTools.h"

// Wide arguments: a file whose name the ANSI code page cannot spell is read
// by its short name, and shown by the name given.
int wmain(int argc, wchar_t** wide) {
  const std::vector<std::string> argv = AnsiArguments(argc, wide);
  const bool packets = argc == 3 && argv[1] == "--packets";
  if (argc != 2 && !packets) {
    ToolPrintf(stderr, "usage: kvdump [--packets] <file>\n");
    return 2;
  }
  std::string text;
  std::string error;
  const std::string shown = ShownName(wide[argc - 1]);
  if (FAILED(editor::DumpMediaFile(argv[argc - 1].c_str(), packets, text, error, shown.c_str()))) {
    ToolPrintf(stderr, "kvdump: %s\n", error.c_str());
    return 1;
  }
  ToolWrite(stdout, text);
  return 0;
}
