#pragma once
// What the editor shows and uses about a media file: single or multi-rate,
// audio and video, the audio format and video quality texts and audiences of
// a multi-rate file, the largest video size, and one record per stream with
// its codec's code and display name. Load asks the editing-tools DLL's format
// reader for the stream headers and reads the logical-stream chunks itself.
#include <windows.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "media/CodecNameList.h"
#include "media/RefString.h"
#include "media/StreamReader.h"

namespace editor {

struct KVFileInfoStream {
  enum Type : std::uint32_t { kUnknown = 0, kAudio = 1, kVideo = 2, kImageMap = 3, kEvents = 4 };

  std::uint32_t number = 0;
  std::uint32_t type = kUnknown;
  std::uint32_t flags = 0;
  std::uint32_t bitRate = 0;
  std::uint32_t rate = 0;  // audio: sampling rate; video: frames per second
  CRefString codecCode;
  CRefString secondCode;
  CRefString codecName;
  std::uint16_t codecFlavor = 0;
  std::uint32_t preroll = 0;
};

struct VideoSize {
  std::uint32_t width;
  std::uint32_t height;
};

class CKVFileInfo {
 public:
  enum RateType : std::uint32_t { kRateUnknown = 0, kSingleRate = 1, kMultiRate = 2 };

  CKVFileInfo() { Reset(); }
  virtual ~CKVFileInfo() = default;

  void Reset();
  // Stops at the first failure (the reader's, 0x80040009 for a stream header
  // without its media properties, E_OUTOFMEMORY, KV_E_NO_CODEC_TABLE) and
  // keeps what was gathered before it.
  HRESULT Load(const char* path);
  // The same, with the file's header list taken from `headers`, a reader of
  // the same file opened for its headers (null when that opening failed).
  HRESULT Load(const char* path, CKVStreamReader* headers);

  std::uint32_t GetRateType() const { return rateType_; }
  bool HasAudio() const { return hasAudio_; }
  bool HasVideo() const { return hasVideo_; }
  const CRefString& GetAudioFormat() const { return audioFormat_; }
  const CRefString& GetVideoQuality() const { return videoQuality_; }
  void GetVideoSize(VideoSize& size) const { size = {videoWidth_, videoHeight_}; }
  double GetAudioStep() const { return audioStep_; }
  std::uint32_t GetAudioStepCount() const { return audioStepCount_; }
  // An index into the streams, or -1.
  int GetMainAudioStream() const { return mainAudioStream_; }
  int GetAudienceCount() const { return static_cast<int>(audiences_.size()); }
  // Null out of range.
  const char* GetAudience(int index) const;

  int GetStreamCount() const { return static_cast<int>(streams_.size()); }
  // -1 for a missing index.
  long GetStreamNumber(int index) const;
  long GetStreamType(int index) const;
  long GetStreamBitrate(int index) const;
  long GetStreamRate(int index) const;
  long GetStreamPreroll(int index) const;
  // Null for a missing index.
  const char* GetStreamCodecCode(int index) const;
  const char* GetStreamCodecName(int index) const;
  // 0 for a missing index.
  std::uint16_t GetStreamCodecFlavor(int index) const;

  // The packed properties header as the format reader gave it; empty when
  // it gave none.
  const std::vector<std::uint8_t>& GetPropertiesHeader() const { return propertiesHeader_; }

  // The video stream of the highest bit rate (in a multi-rate file, among
  // those whose flag word is 0; in a single-rate file the first to beat the
  // ones before it); -1 when none.
  long GetKeyframeStream() const;

 private:
  const KVFileInfoStream* Stream(int index) const;
  void ReadAudioType(KVFileInfoStream& stream, const std::uint8_t* data, std::uint32_t size,
                     const CodecNameList& names);
  void ReadVideoType(KVFileInfoStream& stream, const std::uint8_t* data, std::uint32_t size,
                     const CodecNameList& names);
  // Load's steps after the reset.
  HRESULT Gather(const char* path, CKVStreamReader* headers);
  HRESULT ReadLogicalStreams(CKVStreamReader* headers);

  CRefString path_;
  std::uint32_t rateType_;
  bool hasAudio_;
  bool hasVideo_;
  CRefString audioFormat_;
  CRefString videoQuality_;
  std::uint32_t videoWidth_;
  std::uint32_t videoHeight_;
  double audioStep_;
  std::uint32_t audioStepCount_;
  int mainAudioStream_;
  std::vector<CRefString> audiences_;
  std::vector<KVFileInfoStream> streams_;
  std::vector<std::pair<std::uint16_t, std::uint16_t>> pairs_;
  std::vector<std::uint8_t> propertiesHeader_;
};

}  // namespace editor
