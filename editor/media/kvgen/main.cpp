// kvgen: writes a media file, or an old-audio file, from a short description.
//   kvgen <file> <duration ms> [--name=value]... <mime,interval ms,payload bytes,keyframe every n[,codec]>...
//   kvgen <file> <duration ms> <ta3,...|ta4,...> [tae,interval ms,payload bytes]
#include <cstdio>
#include <string>

#include "media/MediaTools.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: kvgen <file> <duration ms> [option]... <stream>...\n"
               "  option: --title= --author= --copyright= --description= (clip texts),\n"
               "          --audio-mode= --video-quality= --audiences=a;b (a multi-rate file's texts)\n"
               "  stream: mime,interval ms,payload bytes,keyframe every n packets[,codec]\n"
               "  codec: CODE:WIDTHxHEIGHT for video, CODE:flavor[:4|:5] for audio (type header version, 5 by default)\n"
               "  example: kvgen clip.kv 60000 video/x-qv-tavivideo,40,1400,25 audio/x-qv-taviaudio,100,600,1\n"
               "or:    kvgen <file> <duration ms> <old audio> [tae,interval ms,payload bytes]\n"
               "  old audio: ta3,bytes per minute,seek granularity\n"
               "         or  ta4,bytes per minute,block size,interleave factor,seek granularity,interleaved 0|1\n"
               "  tae writes the companion event file <file>e (without it, a companion left from before is removed)\n"
               "  example: kvgen clip.ta 60000 ta4,60000,600,6,3600,1 tae,1000,16\n");
  return 2;
}

int Failed(const char* path, HRESULT result) {
  std::fprintf(stderr, "kvgen: writing %s failed (0x%08lX)\n", path, static_cast<unsigned long>(result));
  return 1;
}

int GenerateOldAudio(int argc, char** argv, std::uint32_t duration) {
  editor::OldAudioDescription description;
  description.duration = duration;
  bool haveAudio = false;
  for (int i = 3; i < argc; ++i) {
    const std::string text = argv[i];
    const bool audio = text.compare(0, 3, "tae") != 0;
    std::string error;
    if (!editor::IsOldAudioDescription(text)) {
      error = "an old-audio file takes no media-format streams: " + text;
    } else if (audio && haveAudio) {
      error = "an old-audio file holds one audio description: " + text;
    } else {
      editor::ParseOldAudioDescription(text, description, error);
    }
    if (!error.empty()) {
      std::fprintf(stderr, "kvgen: %s\n", error.c_str());
      return 2;
    }
    haveAudio = haveAudio || audio;
  }
  if (!haveAudio) {
    std::fprintf(stderr, "kvgen: an event file goes with an old-audio file (ta3 or ta4)\n");
    return 2;
  }
  const HRESULT result = editor::GenerateOldAudioFile(argv[1], description);
  return FAILED(result) ? Failed(argv[1], result) : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return Usage();
  std::uint32_t duration = 0;
  if (std::string error; !editor::ParseDuration(argv[2], duration, error)) {
    std::fprintf(stderr, "kvgen: %s\n", error.c_str());
    return 2;
  }
  if (editor::IsOldAudioDescription(argv[3])) return GenerateOldAudio(argc, argv, duration);
  editor::FileDescription description;
  description.duration = duration;
  for (int i = 3; i < argc; ++i) {
    editor::StreamDescription stream;
    std::string error;
    if (editor::IsFileOption(argv[i])) {
      if (editor::ParseFileOption(argv[i], description, error)) continue;
      std::fprintf(stderr, "kvgen: %s\n", error.c_str());
      return 2;
    }
    if (!editor::ParseStreamDescription(argv[i], stream, error)) {
      std::fprintf(stderr, "kvgen: %s\n", error.c_str());
      return 2;
    }
    description.streams.push_back(stream);
  }
  if (description.streams.empty()) {
    std::fprintf(stderr, "kvgen: a media file needs at least one stream\n");
    return 2;
  }
  const HRESULT result = editor::GenerateMediaFile(argv[1], description);
  return FAILED(result) ? Failed(argv[1], result) : 0;
}
