// kvinfo: what the editor knows of a media file: its streams with their
// codecs, and its keyframe and edit-point tables, read through the staged
// editing-tools, codec and resource-string DLLs.
//   kvinfo <file>
#include <cstdio>
#include <string>

#include "core/util/CommandLineFile.h"
#include "core/util/ToolOutput.h"
#include "media/EditPointTable.h"
#include "media/KVFileInfo.h"
#include "media/ProgramFolders.h"
#include "media/TimeText.h"
#include "media/ToolsDll.h"

namespace {

// Covers the four stream kinds named here. An unfamiliar type prints as "other" and does not stop
// the listing.
const char* TypeName(long type) {
  switch (type) {
    case editor::KVFileInfoStream::kAudio: return "audio";
    case editor::KVFileInfoStream::kVideo: return "video";
    case editor::KVFileInfoStream::kImageMap: return "image map";
    case editor::KVFileInfoStream::kEvents: return "events";
    default: return "other";
  }
}

// Starts a new line before times 0, 8, 16 and so on. The first newline also ends the heading,
// which the caller prints without one. With 10 times there are two rows, of eight and of two. An
// empty list prints only the closing newline, and back() is not reached because the loop body
// never runs.
void PrintTimes(const std::vector<std::uint32_t>& times) {
  for (std::size_t i = 0; i < times.size(); ++i) {
    // The last time goes along with each call, so all entries of one table are formatted against
    // the same reference.
    ToolPrintf(stdout, "%s%s", i % 8 == 0 ? "\n   " : " ", editor::FormatTimeAuto(times[i], times.back(), ':', '.').c_str());
  }
  ToolPrintf(stdout, "\n");
}

// Prints the reason and returns 1, so that wmain can return the call itself as its exit code. If
// the name of the missing DLL cannot be had either, control falls through to the general message
// with the HRESULT.
int Failed(const char* what, const std::string& name, HRESULT result) {
  editor::CRefString dll;
  unsigned type = 0;
  // A program copied out of the staged tree without its Tools folder.
  if (result == editor::KV_E_TOOLS_MISSING &&
      SUCCEEDED(editor::GetToolsDllName(editor::kEditingToolsId, dll, type))) {
    ToolPrintf(stderr, "kvinfo: the editing-tools DLL %s is not in the Tools folder\n", dll.c_str());
    return 1;
  }
  ToolPrintf(stderr, "kvinfo: %s %s failed (0x%08lX)\n", what, name.c_str(), static_cast<unsigned long>(result));
  return 1;
}

}  // namespace

// Wide arguments: a file whose name the ANSI code page cannot spell is read
// by its short name, and shown by the name given.
int wmain(int argc, wchar_t** wide) {
  if (argc != 2) {
    ToolPrintf(stderr, "usage: kvinfo <file>\n");
    return 2;
  }
  // A refusal text means the argument cannot be read as a file. It is tested before the path is
  // used for anything.
  const CommandLineFile file = FileToRead(wide[1]);
  if (!file.refusal.empty()) {
    ToolPrintf(stderr, "kvinfo: %s\n", file.refusal.c_str());
    return 1;
  }
  const char* path = file.path.c_str();
  const std::string name = ShownName(wide[1]);
  // Has to come before the first load, since the reading goes through DLLs that are looked up in
  // these folders.
  editor::UseFoldersBesideProgram();
  editor::CKVFileInfo info;
  HRESULT hr = info.Load(path);
  if (FAILED(hr)) return Failed("reading the streams of", name, hr);
  static const char* const kRates[] = {"unknown", "single rate", "multi-rate"};
  editor::VideoSize size = {};
  info.GetVideoSize(size);
  // The rate type is used directly as an index, so kRates needs one text per value, in the order
  // of the values.
  ToolPrintf(stdout, "%s: %s", name.c_str(), kRates[info.GetRateType()]);
  if (info.HasVideo()) ToolPrintf(stdout, ", video %ux%u", size.width, size.height);
  if (info.HasAudio()) ToolPrintf(stdout, ", audio step %.1f ms x %u", info.GetAudioStep(), info.GetAudioStepCount());
  ToolPrintf(stdout, "\n");
  if (!info.GetAudioFormat().IsEmpty()) ToolPrintf(stdout, "audio format: %s\n", info.GetAudioFormat().c_str());
  if (!info.GetVideoQuality().IsEmpty()) ToolPrintf(stdout, "video quality: %s\n", info.GetVideoQuality().c_str());
  for (int i = 0; i < info.GetAudienceCount(); ++i) ToolPrintf(stdout, "audience: %s\n", info.GetAudience(i));
  for (int i = 0; i < info.GetStreamCount(); ++i) {
    ToolPrintf(stdout, "stream %ld: %s, %ld bit/s, rate %ld, preroll %ld ms", info.GetStreamNumber(i),
                TypeName(info.GetStreamType(i)), info.GetStreamBitrate(i), info.GetStreamRate(i),
                info.GetStreamPreroll(i));
    // A stream without a codec name gets no codec part, and its line goes straight on to the
    // ending below.
    if (*info.GetStreamCodecName(i) != '\0') {
      ToolPrintf(stdout, ", codec %s \"%s\" flavor %u", info.GetStreamCodecCode(i), info.GetStreamCodecName(i),
                  info.GetStreamCodecFlavor(i));
    }
    ToolPrintf(stdout, "%s\n", i == info.GetMainAudioStream() ? " (main audio)" : "");
  }

  editor::CKVEditPointTable tables;
  // The tables come from a second reading of the same path. The stream listing is already on
  // stdout by then, so a failure here leaves that listing in place and adds a message on stderr
  // and exit code 1.
  hr = tables.Read(path);
  if (FAILED(hr)) return Failed("reading the index of", name, hr);
  // A null record means that the file has no such table, which is reported as "none" and is not an
  // error.
  if (const auto* keyframes = tables.KeyframeRecord()) {
    ToolPrintf(stdout, "keyframes of stream %u: %zu", keyframes->number, keyframes->times.size());
    PrintTimes(keyframes->times);
  } else {
    ToolPrintf(stdout, "keyframes: none\n");
  }
  if (const auto* edits = tables.EditPointRecord()) {
    ToolPrintf(stdout, "edit points of stream %u: %zu entries of %u point(s) %.1f ms apart", edits->number,
                edits->times.size(), edits->subdivisions, edits->step);
    PrintTimes(edits->times);
  } else {
    ToolPrintf(stdout, "edit points: none\n");
  }
  return 0;
}
