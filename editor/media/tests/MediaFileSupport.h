#pragma once
// Files the media tests write and read, under the temporary folder.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TemporaryFolder.h"
#include "TestStage.h"
#include "media/ByteFields.h"
#include "media/DllAccess.h"
#include "media/HeaderChunks.h"
#include "media/MediaProperties.h"
#include "media/MediaTools.h"

namespace editor {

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

// Two video streams of one packet each millisecond, taking turns, every
// packet indexed: 3,000 records each.
inline FileDescription TwoIndexedStreams() {
  FileDescription description;
  description.duration = 3000;
  description.streams.push_back({"video/x-qv-tavivideo", 1, 1500, 1});
  description.streams.push_back({"video/x-qv-tavivideo", 1, 1500, 1});
  return description;
}

// A file of TwoIndexedStreams whose index record `record` of the first stream
// names the second stream's packet of that record: with `swapped` the second
// stream's names the first's (the offsets and numbers of all records still
// agree with the packets), else both name the second's.
inline std::vector<std::uint8_t> CrossedRecords(const std::vector<std::uint8_t>& file, std::uint32_t record,
                                                bool swapped) {
  std::vector<std::uint8_t> crossed = file;
  CKVProperties props;
  props.Unpack(file.data() + 18, 50);
  const std::size_t first = props.GetIndexOffset() + 20 + record * CKVIndexHeader::kRecordSize + 6;
  const std::size_t second = ReadU32At(file.data() + props.GetIndexOffset() + 16) + 20 +
                             record * CKVIndexHeader::kRecordSize + 6;
  // The offset and the number, after the version and the time.
  std::copy_n(file.begin() + second, 8, crossed.begin() + first);
  if (swapped) std::copy_n(file.begin() + first, 8, crossed.begin() + second);
  return crossed;
}

}  // namespace editor
