// kvgen: writes a media file from a short description.
//   kvgen <file> <duration ms> <mime,interval ms,payload bytes,keyframe every n>...
#include <cstdio>
#include <cstdlib>
#include <string>

#include "media/MediaTools.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr,
                 "usage: kvgen <file> <duration ms> <stream>...\n"
                 "  stream: mime,interval ms,payload bytes,keyframe every n packets\n"
                 "  example: kvgen clip.kv 60000 video/x-qv-tavivideo,40,1400,25 audio/x-qv-taviaudio,100,600,1\n");
    return 2;
  }
  editor::FileDescription description;
  description.duration = static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10));
  for (int i = 3; i < argc; ++i) {
    editor::StreamDescription stream;
    std::string error;
    if (!editor::ParseStreamDescription(argv[i], stream, error)) {
      std::fprintf(stderr, "kvgen: %s\n", error.c_str());
      return 2;
    }
    description.streams.push_back(stream);
  }
  const HRESULT result = editor::GenerateMediaFile(argv[1], description);
  if (FAILED(result)) {
    std::fprintf(stderr, "kvgen: writing %s failed (0x%08lX)\n", argv[1], static_cast<unsigned long>(result));
    return 1;
  }
  return 0;
}
