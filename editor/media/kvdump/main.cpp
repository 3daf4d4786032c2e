// kvdump: prints a media file's headers, streams, packets and index, or an
// old-audio file's header, blocks and companion events.
//   kvdump [--packets] <file>
#include <cstdio>
#include <cstring>
#include <string>

#include "media/MediaTools.h"

int main(int argc, char** argv) {
  const bool packets = argc == 3 && std::strcmp(argv[1], "--packets") == 0;
  if (argc != 2 && !packets) {
    std::fprintf(stderr, "usage: kvdump [--packets] <file>\n");
    return 2;
  }
  std::string text;
  std::string error;
  if (FAILED(editor::DumpMediaFile(argv[argc - 1], packets, text, error))) {
    std::fprintf(stderr, "kvdump: %s\n", error.c_str());
    return 1;
  }
  std::fwrite(text.data(), 1, text.size(), stdout);
  return 0;
}
