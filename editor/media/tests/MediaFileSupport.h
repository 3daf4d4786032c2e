#pragma once
// Files the media tests write and read, under the temporary folder.
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TestStage.h"
#include "media/DllAccess.h"
#include "media/MediaProperties.h"
#include "media/MediaTools.h"

namespace editor {

inline std::string TempFile(const std::string& name) {
  char folder[MAX_PATH];
  GetTempPathA(sizeof folder, folder);
  return std::string(folder) + name;
}

// The codec, editing-tools and resource-string DLLs from the staged tree.
inline void UseStagedEditorDlls() {
  DllAccessPath& paths = GetDllAccessPath();
  paths.SetPathForType(2, testsupport::StagedFolder("Codecs").c_str());
  paths.SetPathForType(3, testsupport::StagedFolder("Tools").c_str());
  paths.SetPathForType(4, testsupport::StagedFolder("Common").c_str());
}

inline std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), {});
}

inline void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::uint8_t> PackedMdpr(std::uint16_t number, const char* mime, std::uint32_t maxRate, std::uint32_t avgRate,
                                            std::uint32_t preroll = 0, std::uint32_t duration = 0) {
  CKVMediaProperties header;
  header.SetStreamNumber(number);
  header.SetMimeType(mime);
  header.Set(CKVMediaProperties::kMaxBitRate, maxRate);
  header.Set(CKVMediaProperties::kAvgBitRate, avgRate);
  header.Set(CKVMediaProperties::kPreroll, preroll);
  header.Set(CKVMediaProperties::kDuration, duration);
  header.Set(CKVMediaProperties::kMaxPacketSize, 100u * (number + 1));
  std::vector<std::uint8_t> bytes(header.GetSize());
  header.Pack(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  return bytes;
}

// A small two-stream file: video packets every 40 ms (keyframe every 10th),
// audio every 100 ms (all keyframes).
inline FileDescription SmallClip(std::uint32_t duration = 4000) {
  FileDescription description;
  description.duration = duration;
  description.streams.push_back({"video/x-qv-tavivideo", 40, 300, 10});
  description.streams.push_back({"audio/x-qv-taviaudio", 100, 120, 1});
  return description;
}

}  // namespace editor
