/*
 * Gives the tool tests their common ground: it loads the tools DLL for each test, generates clips,
 * reads and writes whole files and sums up a media file. Clips and summaries come from the
 * project's own media code, not from the DLL, so they serve as an independent measure of what the
 * DLL wrote. Open and ErrorText do go through the DLL and need the handle that SetUp stores.
 */
#include "ToolsFixture.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>

#include "TestStage.h"
#include "core/dll/ModuleFunction.h"
#include "media/FileReader.h"
#include "media/HeaderChunks.h"
#include "media/MediaProperties.h"
#include "media/MediaTools.h"

namespace kvtools {

void ToolsTest::SetUp() {
  tools_ = LoadLibraryA((testsupport::StagedFolder("Tools") + "kvto3260.dll").c_str());
  ASSERT_NE(tools_, nullptr);
}

void ToolsTest::TearDown() {
  // Objects made by the DLL must be released before this, since their code goes with it; derived
  // fixtures therefore call this TearDown last.
  if (tools_) FreeLibrary(tools_);
}

void ToolsTest::MakeClip(const std::string& path, std::uint32_t duration, bool withAudio) {
  editor::FileDescription description;
  description.duration = duration;
  description.streams.push_back({"video/x-qv-tavivideo", 40, 1400, 25});
  if (withAudio) description.streams.push_back({"audio/x-qv-taviaudio", 100, 600, 1});
  // A failed assertion leaves only this method: the test is marked failed, but its caller runs on.
  ASSERT_EQ(editor::GenerateMediaFile(path.c_str(), description), S_OK);
}

FileSummary ToolsTest::Summarize(const std::string& path) {
  FileSummary summary;
  std::string text;
  // The dump alone decides whether the file is readable; the reader below fills in the other
  // fields. If it cannot open the file, they keep their defaults.
  summary.readable = SUCCEEDED(editor::DumpMediaFile(path.c_str(), false, text, summary.error));
  std::unique_ptr<editor::CKVStreamReader> reader = editor::OpenMediaFile(path.c_str());
  if (!reader) return summary;
  std::uint32_t size = 0;
  editor::CKVProperties props;
  if (const std::uint8_t* bytes = reader->GetPropertiesHeader(size)) props.Unpack(bytes, size);
  summary.duration = props.GetDuration();
  summary.indexOffset = props.GetIndexOffset();
  std::vector<std::uint16_t> videoStreams;
  for (std::uint16_t slot = 0; slot < reader->GetStreamCount(); ++slot) {
    const std::uint8_t* bytes = reader->GetStreamHeader(slot, size);
    editor::CKVMediaProperties header;
    header.Unpack(bytes, size);
    summary.mimeTypes.push_back(header.GetMimeTypeBytes());
    // Packets carry a stream number, not a slot, so the numbers are kept for the match below.
    if (header.GetMimeTypeBytes().find("tavivideo") != std::string::npos) videoStreams.push_back(header.GetStreamNumber());
  }
  editor::PacketInfo info;
  std::uint32_t length = 0;
  while (const std::uint8_t* payload = reader->GetNextPacket(info, length)) {
    ++summary.packets;
    summary.packetList.emplace_back(info.streamNumber, info.timestamp);
    const bool video = std::find(videoStreams.begin(), videoStreams.end(), info.streamNumber) != videoStreams.end();
    // 0xFFFFFFFF stands for no video packet seen yet, so later ones leave the time and keyframe
    // flag alone.
    if (video && summary.firstVideoTime == 0xFFFFFFFF) {
      summary.firstVideoTime = info.timestamp;
      summary.firstVideoIsKeyframe = (info.flags & editor::kKeyframe) != 0;
    }
    // The payload goes back to the reader in every turn, after its info has been used.
    reader->ReleasePacket(payload);
  }
  return summary;
}

std::vector<std::uint8_t> ToolsTest::Bytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  // The empty braces make the end-of-stream iterator. A file that cannot be opened gives an empty
  // vector.
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), {});
}

void ToolsTest::WriteText(const std::string& path, const std::string& text) {
  // Binary mode keeps line ends and zero bytes as given, and the temporary stream closes the file
  // before the method returns.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

int ToolsTest::LeftoverWrites() {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(testsupport::FixturePath("*.kvt*.tmp").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return 0;
  int count = 0;
  // FindFirstFileA has already found one match, so the count goes up before the next is sought.
  do ++count;
  while (FindNextFileA(search, &found));
  FindClose(search);
  return count;
}

HRESULT ToolsTest::Open(const std::string& path, EditedFile& opened) {
  return OpenToolsFile(tools_, path.c_str(), &opened.file, &opened.properties);
}

std::string ToolsTest::ErrorText(HRESULT code) {
  auto create = ModuleFunction<KSOCreateObjectProc>(tools_, "KSOCreateKVEdit");
  IUnknown* object = nullptr;
  if (!create || FAILED(create(&object))) return "(no edit object)";
  IKVEdit* edit = nullptr;
  char text[1024] = "(no text)";
  if (SUCCEEDED(object->QueryInterface(IID_IKVEdit, reinterpret_cast<void**>(&edit)))) {
    // On failure the buffer is emptied, so the placeholder text is returned only when the
    // interface itself is missing.
    if (FAILED(edit->GetErrorText(code, text, sizeof text))) text[0] = '\0';
    edit->Release();
  }
  object->Release();
  return text;
}

}  // namespace kvtools
