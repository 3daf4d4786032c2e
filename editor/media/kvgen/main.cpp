// kvgen: writes a media file, or an old-audio file, from a short description.
//   kvgen <file> <duration ms> [--name=value]... <mime,interval ms,payload bytes,keyframe every n[,codec]>...
//   kvgen <file> <duration ms> <ta3,...|ta4,...> [tae,interval ms,payload bytes]
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/util/AnsiPath.h"
#include "core/util/CommandLineFile.h"
#include "core/util/MoveOver.h"
#include "core/util/SystemErrorText.h"
#include "core/util/ToolOutput.h"
#include "media/MediaTools.h"

namespace {

int Usage() {
  ToolPrintf(stderr,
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

// Why a file the run writes cannot be written, in the system's words where it
// has them: a read-only file is refused as access denied.
int Failed(const std::wstring& name, HRESULT result) {
  const std::string reason =
      HRESULT_FACILITY(result) == FACILITY_WIN32 ? ": " + SystemErrorText(HRESULT_CODE(result)) : "";
  ToolPrintf(stderr, "kvgen: writing %s failed (0x%08lX)%s\n", ShownName(name).c_str(),
             static_cast<unsigned long>(result), reason.c_str());
  return 1;
}

// Writes the first file named, and with it the others (an old-audio file's
// companion, written or removed), or says why not. Every one is checked
// before any is touched, so that a refusal leaves each as it was; a file
// made to give a name its short form goes again when the write fails.
template <class Generate>
int Write(const std::vector<std::wstring>& names, Generate generate) {
  std::vector<CommandLineFile> files;
  const auto unmake = [&] {
    for (std::size_t i = 0; i < files.size(); ++i) {
      if (files[i].made) DeleteFileW(names[i].c_str());
    }
  };
  for (const std::wstring& name : names) {
    files.push_back(FileToWrite(name));
    const CommandLineFile& file = files.back();
    if (!file.refusal.empty()) {
      unmake();
      ToolPrintf(stderr, "kvgen: %s\n", file.refusal.c_str());
      return 1;
    }
    if (IsReadOnlyFile(file.path)) {
      unmake();
      return Failed(name, HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED));
    }
  }
  const HRESULT result = generate(files.front().path.c_str());
  if (SUCCEEDED(result)) return 0;
  unmake();
  return Failed(names.front(), result);
}

int GenerateOldAudio(const std::vector<std::string>& argv, const wchar_t* name, std::uint32_t duration) {
  const int argc = static_cast<int>(argv.size());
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
      ToolPrintf(stderr, "kvgen: %s\n", error.c_str());
      return 2;
    }
    haveAudio = haveAudio || audio;
  }
  if (!haveAudio) {
    ToolPrintf(stderr, "kvgen: an event file goes with an old-audio file (ta3 or ta4)\n");
    return 2;
  }
  // The companion is the file's name with "e" appended, which a short name would not give.
  if (!AnsiSpells(name)) {
    ToolPrintf(stderr, "kvgen: an old-audio file needs a name the ANSI code page spells, as its companion event file goes by it: %s\n",
                 ShownName(name).c_str());
    return 2;
  }
  return Write({name, std::wstring(name) + L"e"},
               [&](const char* path) { return editor::GenerateOldAudioFile(path, description); });
}

}  // namespace

// Wide arguments: a name the ANSI code page cannot spell is written under
// the short name the file is given, and a text it cannot spell is refused.
int wmain(int argc, wchar_t** wide) {
  if (argc < 4) return Usage();
  std::vector<std::string> argv(static_cast<std::size_t>(argc));
  for (int i = 2; i < argc; ++i) {
    if (!AnsiText(wide[i], argv[i])) {
      ToolPrintf(stderr, "kvgen: the ANSI code page cannot spell %s, and the file keeps its texts in it\n",
                   ShownName(wide[i]).c_str());
      return 2;
    }
  }
  std::uint32_t duration = 0;
  if (std::string error; !editor::ParseDuration(argv[2], duration, error)) {
    ToolPrintf(stderr, "kvgen: %s\n", error.c_str());
    return 2;
  }
  if (editor::IsOldAudioDescription(argv[3])) return GenerateOldAudio(argv, wide[1], duration);
  editor::FileDescription description;
  description.duration = duration;
  for (int i = 3; i < argc; ++i) {
    editor::StreamDescription stream;
    std::string error;
    if (editor::IsFileOption(argv[i])) {
      if (editor::ParseFileOption(argv[i], description, error)) continue;
      ToolPrintf(stderr, "kvgen: %s\n", error.c_str());
      return 2;
    }
    if (!editor::ParseStreamDescription(argv[i], stream, error)) {
      ToolPrintf(stderr, "kvgen: %s\n", error.c_str());
      return 2;
    }
    description.streams.push_back(stream);
  }
  if (description.streams.empty()) {
    ToolPrintf(stderr, "kvgen: a media file needs at least one stream\n");
    return 2;
  }
  return Write({wide[1]}, [&](const char* path) { return editor::GenerateMediaFile(path, description); });
}
