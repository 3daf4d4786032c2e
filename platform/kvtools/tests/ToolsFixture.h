#pragma once
// The staged editing-tools DLL, the files its tests write (kvgen-style, on
// the media library's writer) and what the project's reader finds in them.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "TemporaryFolder.h"
#include "kvtools/KVToolsFaces.h"

namespace kvtools {

struct FileSummary {
  bool readable = false;  // the dump accepts the file (headers, packets, index)
  std::uint32_t duration = 0;
  std::uint32_t packets = 0;
  std::uint32_t indexOffset = 0;
  std::uint32_t firstVideoTime = 0xFFFFFFFF;
  bool firstVideoIsKeyframe = false;
  std::vector<std::string> mimeTypes;
  std::vector<std::pair<std::uint16_t, std::uint32_t>> packetList;  // stream, time
  std::string error;
};

// An opened media-file object and its properties.
struct EditedFile {
  EditedFile() = default;
  EditedFile(const EditedFile&) = delete;
  EditedFile& operator=(const EditedFile&) = delete;
  ~EditedFile() {
    if (properties) properties->Release();
    if (file) file->Release();
  }
  IKVFile* file = nullptr;
  IKVFileProperties* properties = nullptr;
};

class ToolsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A clip of video every 40 ms (a keyframe each second) and audio every 100 ms.
  static void MakeClip(const std::string& path, std::uint32_t duration, bool withAudio = true);
  static FileSummary Summarize(const std::string& path);
  static std::vector<std::uint8_t> Bytes(const std::string& path);
  static void WriteText(const std::string& path, const std::string& text);
  // The DLL's unfinished writes in the temporary folder ("<target>.kvtXXXX.tmp").
  static int LeftoverWrites();

  HRESULT Open(const std::string& path, EditedFile& opened);
  std::string ErrorText(HRESULT code);

  HMODULE tools_ = nullptr;
};

}  // namespace kvtools
