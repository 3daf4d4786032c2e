/*
 * Turns a command line into a generated media file or an old-audio file with its event companion.
 * RunKvgen converts the arguments to ANSI text, reads the duration, and lets the first description
 * pick between its own stream loop and GenerateOldAudio. Both fill a description, work out the
 * sizes from it and end in Write, which does the checks on the names and the replacing of files.
 * The exit code is 0 for success, 1 for a file that cannot be written and 2 for a command line
 * that is refused, with the reason on stderr.
 */
#include "media/KvgenRun.h"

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
#include "media/StreamReader.h"
#include "media/WrittenBeside.h"

namespace editor {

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
  if (result == HRESULT_FROM_WIN32(ERROR_DISK_FULL)) {
    ToolPrintf(stderr, "kvgen: writing %s failed: the disk is full\n", ShownName(name).c_str());
    return 1;
  }
  // Just a Win32-facility result carries a system error code in its low 16 bits, so text is looked
  // up for those alone. E_FAIL, for one, prints as 0x80004005 with no reason after it.
  const std::string reason =
      HRESULT_FACILITY(result) == FACILITY_WIN32 ? ": " + SystemErrorText(HRESULT_CODE(result)) : "";
  ToolPrintf(stderr, "kvgen: writing %s failed (0x%08lX)%s\n", ShownName(name).c_str(),
             static_cast<unsigned long>(result), reason.c_str());
  return 1;
}

// A file the run writes, and its size; a size of 0 writes none, and one
// left from before is removed (an old-audio file's companion without events).
struct NamedOutput {
  std::wstring name;
  std::uint64_t size;
};

// Writes the files named, each beside its name and then moved over it, or
// says why not. Each is checked before any is touched, so that a refusal
// leaves each as it was: one the format cannot address, read-only, a folder
// or a device. A file made to give a name its short form goes again when the
// write fails.
template <class Generate>
int Write(const std::vector<NamedOutput>& outputs, Generate generate) {
  // Sizes come first because FileToWrite below may create a file, and at this point there is
  // nothing to undo yet.
  for (const NamedOutput& output : outputs) {
    if (output.size > kMaxFileSize) {
      ToolPrintf(stderr,
                 "kvgen: %s would be %llu bytes, past the %llu bytes that the format's 32-bit offsets address\n",
                 ShownName(output.name).c_str(), static_cast<unsigned long long>(output.size),
                 static_cast<unsigned long long>(kMaxFileSize));
      return 1;
    }
  }
  // Runs parallel to outputs: files[i] holds the path for outputs[i], which both later loops rely
  // on.
  std::vector<CommandLineFile> files;
  // Deletes just the files made by this run. One that existed before has made unset and stays in
  // place.
  const auto unmake = [&] {
    for (const CommandLineFile& file : files) {
      if (file.made) DeleteFileA(file.path.c_str());
    }
  };
  for (const NamedOutput& output : outputs) {
    files.push_back(FileToWrite(output.name));
    const CommandLineFile& file = files.back();
    if (!file.refusal.empty()) {
      unmake();
      ToolPrintf(stderr, "kvgen: %s\n", file.refusal.c_str());
      return 1;
    }
    if (IsReadOnlyFile(file.path)) {
      unmake();
      return Failed(output.name, HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED));
    }
  }
  // Holds the outputs that have content, in their order, so the generator may be given fewer names
  // than there are outputs.
  std::vector<std::string> targets;
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    if (outputs[i].size != 0) targets.push_back(files[i].path);
  }
  const HRESULT result = WriteBesideAndMoveOver(targets, generate);
  if (FAILED(result)) {
    unmake();
    // One result covers the whole set, so the message goes by the first output's name.
    return Failed(outputs.front().name, result);
  }
  // Comes after the write has succeeded, so a failed run still leaves an earlier companion in
  // place.
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    if (outputs[i].size == 0) DeleteFileA(files[i].path.c_str());
  }
  return 0;
}

// Reads the descriptions from argv[3] on, with the same indexes as the command line, and hands
// Write the main file and its companion. A refused description returns 2 before Write has looked
// at a name.
int GenerateOldAudio(const std::vector<std::string>& argv, const wchar_t* name, std::uint32_t duration) {
  const int argc = static_cast<int>(argv.size());
  OldAudioDescription description;
  description.duration = duration;
  bool haveAudio = false;
  for (int i = 3; i < argc; ++i) {
    const std::string text = argv[i];
    // Whatever does not begin with "tae" counts as audio: "ta4,60000,600,6,3600,1" does,
    // "tae,1000,16" does not.
    const bool audio = text.compare(0, 3, "tae") != 0;
    std::string error;
    if (!IsOldAudioDescription(text)) {
      error = "an old-audio file takes no media-format streams: " + text;
    } else if (audio && haveAudio) {
      error = "an old-audio file holds one audio description: " + text;
    } else {
      // The outcome is read from error, so a parse failure and the two refusals above share one
      // way out.
      ParseOldAudioDescription(text, description, error);
    }
    if (!error.empty()) {
      ToolPrintf(stderr, "kvgen: %s\n", error.c_str());
      return 2;
    }
    haveAudio = haveAudio || audio;
  }
  // Reached without audio when the command line holds tae descriptions alone.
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
  // For clip.ta the second name is clip.tae. When EventFileSize is 0, Write leaves that name out
  // of the generation and deletes the file instead.
  return Write({{name, OldAudioFileSize(description)},
                {std::wstring(name) + L"e", EventFileSize(description)}},
               [&](const std::vector<std::string>& files) {
                 // A second name is there just when the companion has content; a null pointer
                 // stands for no event file.
                 return GenerateOldAudioFile(files[0].c_str(), files.size() > 1 ? files[1].c_str() : nullptr,
                                                     description);
               });
}

}  // namespace

// Needs the program, the file, the duration and at least one more argument, hence the minimum of
// 4.
int RunKvgen(int argc, wchar_t** wide) {
  if (argc < 4) return Usage();
  // Keeps the indexes of wide. Slots 0 and 1 stay empty: the file name is passed on in its wide
  // form, so a media file may have a name that the code page cannot spell.
  std::vector<std::string> argv(static_cast<std::size_t>(argc));
  for (int i = 2; i < argc; ++i) {
    if (!AnsiText(wide[i], argv[i])) {
      ToolPrintf(stderr, "kvgen: the ANSI code page cannot spell %s, and the file keeps its texts in it\n",
                   ShownName(wide[i]).c_str());
      return 2;
    }
  }
  std::uint32_t duration = 0;
  if (std::string error; !ParseDuration(argv[2], duration, error)) {
    ToolPrintf(stderr, "kvgen: %s\n", error.c_str());
    return 2;
  }
  // This one argument settles the format for the whole run; in an old-audio run GenerateOldAudio
  // refuses media streams that come later.
  if (IsOldAudioDescription(argv[3])) return GenerateOldAudio(argv, wide[1], duration);
  FileDescription description;
  description.duration = duration;
  for (int i = 3; i < argc; ++i) {
    // Made anew in each pass, so no value of one stream carries over into the next.
    StreamDescription stream;
    std::string error;
    // Options and streams may come in any order, since an option changes the file description and
    // a stream is appended to it.
    if (IsFileOption(argv[i])) {
      if (ParseFileOption(argv[i], description, error)) continue;
      ToolPrintf(stderr, "kvgen: %s\n", error.c_str());
      return 2;
    }
    if (!ParseStreamDescription(argv[i], stream, error)) {
      ToolPrintf(stderr, "kvgen: %s\n", error.c_str());
      return 2;
    }
    description.streams.push_back(stream);
  }
  if (description.streams.empty()) {
    ToolPrintf(stderr, "kvgen: a media file needs at least one stream\n");
    return 2;
  }
  return Write({{wide[1], MediaFileSize(description)}},
               [&](const std::vector<std::string>& files) { return GenerateMediaFile(files[0].c_str(), description); });
}

}  // namespace editor
