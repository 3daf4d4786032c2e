/*
 * Gathers a media file's description: its rate type, stream pairs, audiences, picture size and one
 * entry for each stream. Load clears the old state and calls Gather, which asks the stream reader
 * for most of it and takes the descriptive texts from the header list of a second reader. Codec
 * codes, flavors and rates come from each stream's type-specific bytes, through reads that check
 * their bounds. The getters then answer by position in the stream list, which is not the same as a
 * stream's number. After a failure, what was read before it stays.
 */
#include "media/KVFileInfo.h"

#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "core/com/Result.h"
#include "media/ByteFields.h"
#include "media/ChunkFactory.h"
#include "media/FourCC.h"
#include "media/LogicalStream.h"
#include "media/StreamReader.h"
#include "media/ToolsFormatReader.h"

namespace editor {

namespace {

constexpr char kVideoFallbackName[] = "TaviVideo K4";
constexpr char kVersion3Name[] = "unknown [version 3]";

// Reads of the type-specific data that give 0 or nothing when the field does
// not lie wholly inside it.
struct TypeData {
  const std::uint8_t* data;
  std::uint32_t size;

  // The first test keeps size - at from wrapping below 0. With 10 bytes, a 4-byte field at 8 fails
  // because only 2 are left.
  bool Holds(std::uint32_t at, std::uint32_t length) const { return at <= size && length <= size - at; }
  std::uint32_t U32(std::uint32_t at) const { return Holds(at, 4) ? ReadU32At(data + at) : 0; }
  std::uint16_t U16(std::uint32_t at) const { return Holds(at, 2) ? ReadU16At(data + at) : 0; }
  CRefString Chars(std::uint32_t at, std::uint32_t count) const {
    if (!Holds(at, count)) return {};
    const char* text = reinterpret_cast<const char*>(data + at);
    // Text shorter than its field ends at the first null.
    return CRefString(text, static_cast<int>(strnlen(text, count)));
  }
  // A length byte, then that many characters (at most four are taken).
  CRefString CountedText(std::uint32_t at) const {
    if (!Holds(at, 1)) return {};
    // If the bytes end before the counted characters do, Chars gives an empty text, not a part of
    // one.
    const std::uint32_t count = data[at] < 4 ? data[at] : 4;
    return Chars(at + 1, count);
  }
};

// Looks for a word anywhere in the MIME type; the first match in this order decides.
std::uint32_t StreamType(const std::string& mime) {
  if (mime.find("tavivideo") != std::string::npos) return KVFileInfoStream::kVideo;
  if (mime.find("taviaudio") != std::string::npos) return KVFileInfoStream::kAudio;
  if (mime.find("tavievent") != std::string::npos) return KVFileInfoStream::kEvents;
  if (mime.find("imagemap") != std::string::npos) return KVFileInfoStream::kImageMap;
  return KVFileInfoStream::kUnknown;
}

CRefString PropertyText(const LogicalStreamProperty& property) {
  // The stored value need not end in a null, so its size bounds the length.
  const char* text = reinterpret_cast<const char*>(property.value.data());
  return CRefString(text, static_cast<int>(strnlen(text, property.value.size())));
}

}  // namespace

// Every gathered field must be put back here. Gather appends to the lists and raises the picture
// size only upward, so anything left over would mix with the next file.
void CKVFileInfo::Reset() {
  path_.Empty();
  rateType_ = kRateUnknown;
  hasAudio_ = false;
  hasVideo_ = false;
  audioFormat_.Empty();
  videoQuality_.Empty();
  videoWidth_ = 0;
  videoHeight_ = 0;
  audioStep_ = 0;
  audioStepCount_ = 0;
  mainAudioStream_ = -1;
  audiences_.clear();
  streams_.clear();
  pairs_.clear();
  propertiesHeader_.clear();
}

void CKVFileInfo::ReadAudioType(KVFileInfoStream& stream, const std::uint8_t* data, std::uint32_t size,
                                const CodecNameList& names) {
  const TypeData type{data, size};
  const std::uint16_t version = type.U16(4);
  // Version 3 gets a fixed name and no code, flavor or rate. Versions other than 3, 4 and 5 leave
  // the entry's codec fields empty.
  if (version == 3) {
    stream.codecName = kVersion3Name;
    return;
  }
  if (version != 4 && version != 5) return;
  // Only the codes, the flavor and the rate are taken: a version-5 table,
  // whose divisor may be 0, is never read.
  stream.codecCode = version == 4 ? type.CountedText(61) : type.Chars(66, 4);
  // Version 4 stores its codes with a length byte, version 5 as four plain characters, so both the
  // offsets and the way of reading differ.
  stream.secondCode = version == 4 ? type.CountedText(56) : type.Chars(62, 4);
  stream.codecFlavor = type.U16(22);
  GetCodecName(names, stream.codecCode.c_str(), stream.codecFlavor, stream.codecName);
  // Only the upper 16 bits are the rate: 0xAC440000 gives 44100.
  stream.rate = type.U32(version == 4 ? 48 : 50) >> 16;
}

// Also works without any bytes: each read then gives 0, which leaves the picture size alone and
// the code empty.
void CKVFileInfo::ReadVideoType(KVFileInfoStream& stream, const std::uint8_t* data, std::uint32_t size,
                                const CodecNameList& names) {
  const TypeData type{data, size};
  const std::uint32_t code = type.U32(8);
  // Width and height are raised separately over all video streams, so 320x200 and 240x240 together
  // give 320x240.
  videoWidth_ = std::max<std::uint32_t>(videoWidth_, type.U16(12));
  videoHeight_ = std::max<std::uint32_t>(videoHeight_, type.U16(14));
  // The fraction in the low 16 bits is dropped: 0x001E8000 is 30.5 and gives 30.
  stream.rate = type.U32(22) >> 16;
  stream.codecCode = code != 0 ? FourCCText(code) : "";
  GetCodecName(names, stream.codecCode.c_str(), 0, stream.codecName);
  if (stream.codecName.IsEmpty()) stream.codecName = kVideoFallbackName;
}

// Takes the descriptive texts from the logical streams among the stream headers. A later text
// replaces an earlier one for audio format and video quality, while audiences add up over all of
// them.
HRESULT CKVFileInfo::ReadLogicalStreams(CKVStreamReader* file) {
  if (file == nullptr) return E_OUTOFMEMORY;
  for (std::uint32_t i = 0; i < file->GetHeaderCount(); ++i) {
    std::uint32_t size = 0;
    const std::uint8_t* bytes = file->GetHeader(i, size);
    // The size is tested before any field is read. Only stream headers of version 0 go on to be
    // unpacked.
    if (bytes == nullptr || size < CKVChunk::kHeaderSize || ReadU32At(bytes) != FourCC("MDPR") ||
        ReadU16At(bytes + 8) != 0) {
      continue;
    }
    std::unique_ptr<CKVChunk> chunk(CreateChunkFromBuffer(bytes, size));
    if (!chunk) return E_OUTOFMEMORY;
    auto* logical = dynamic_cast<CKVLogicalStream*>(chunk.get());
    // Ordinary streams have the same kind of header and are passed over here.
    if (logical == nullptr) continue;
    for (int p = 0; p < logical->GetPropertyCount(); ++p) {
      const LogicalStreamProperty& property = *logical->GetPropertyAt(p);
      if (property.type != LogicalStreamProperty::kText) continue;
      const std::string& name = property.name;
      if (name == "audioMode" || name == "Audio Format") {
        audioFormat_ = PropertyText(property);
      } else if (name == "videoMode" || name == "Video Quality") {
        videoQuality_ = PropertyText(property);
      } else if (name == "Audiences" || name == "Target Audiences") {
        CRefString value = PropertyText(property);
        const int count = value.CountTokens(';');
        // Tokens are numbered from 1. Pieces are trimmed and blank ones dropped, so "Modem ; ;
        // LAN" gives "Modem" and "LAN".
        for (int t = 1; t <= count; ++t) {
          CRefString piece = value.GetToken(';', static_cast<unsigned>(t));
          piece.TrimLeadingSpace();
          piece.TrimTrailingSpace();
          if (!piece.IsEmpty()) audiences_.push_back(piece);
        }
      }
    }
  }
  return S_OK;
}

HRESULT CKVFileInfo::Load(const char* path) {
  std::unique_ptr<CKVStreamReader> headers;
  try {
    if (path != nullptr) headers = OpenMediaFile(path, true);
  } catch (const std::bad_alloc&) {
    // The other Load is not reached on this path, so the previous file's data has to be cleared
    // here.
    Reset();
    return E_OUTOFMEMORY;
  }
  return Load(path, headers.get());
}

// For callers that already have the file open. The reader is only borrowed for the call, and a
// null path is refused after the old data is cleared.
HRESULT CKVFileInfo::Load(const char* path, CKVStreamReader* headers) {
  Reset();
  if (path == nullptr) return E_POINTER;
  // A list or text that cannot grow ends the gathering like any other
  // failure, keeping what was read before it.
  try {
    return Gather(path, headers);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

// The rate type, pairs and properties are taken before the steps that can end the call, so they
// are there even when a later step fails.
HRESULT CKVFileInfo::Gather(const char* path, CKVStreamReader* headers) {
  path_ = path;
  ToolsFormatReader tools;
  HRESULT hr = tools.OpenStreams(path);
  if (FAILED(hr)) return hr;
  IKVFF2Reader& reader = *tools.Streams();
  // Kept from this opening: the edit-point tables need no second one to
  // find the index.
  const std::uint8_t* properties = nullptr;
  std::uint32_t propertiesSize = 0;
  if (SUCCEEDED(tools.File()->GetPropertiesHeader(&properties, &propertiesSize)) && properties != nullptr) {
    // Copied, because `tools` and the bytes it points to do not outlast this call.
    propertiesHeader_.assign(properties, properties + propertiesSize);
  }
  std::uint32_t rate = 0;
  // An unfamiliar rate type stays kRateUnknown, and the logical streams are then not read at all.
  if (SUCCEEDED(reader.GetRateType(&rate)) && (rate == kSingleRate || rate == kMultiRate)) rateType_ = rate;

  std::uint32_t pairCount = 0;
  if (SUCCEEDED(reader.GetPairCount(&pairCount))) {
    for (std::uint32_t i = 0; i < pairCount; ++i) {
      std::uint16_t first = 0;
      std::uint16_t second = 0;
      if (SUCCEEDED(reader.GetPair(i, &first, &second))) pairs_.emplace_back(first, second);
    }
  }

  CodecNameList names;
  hr = names.Fill();
  if (FAILED(hr)) return hr;

  std::uint32_t count = 0;
  hr = reader.GetStreamCount(&count);
  if (FAILED(hr)) return hr;
  for (std::uint32_t i = 0; i < count; ++i) {
    KVStreamHeader header = {};
    hr = reader.GetStreamHeader(i, &header);
    if (FAILED(hr)) return hr;
    KVFileInfoStream stream;
    stream.number = header.streamNumber;
    // This code passes FAILED, so it is tested apart. Such a stream keeps only its number but
    // still gets an entry, so that positions match those of the reader.
    if (hr != kvtools::KV_S_NO_MEDIA_PROPERTIES) {
      if (header.properties == nullptr) return KSO_E_WRONGSTATE;
      const KVMediaRecord& media = *header.properties;
      stream.flags = header.flags;
      stream.bitRate = header.bitRate;
      stream.preroll = media.preroll;
      stream.type = StreamType(media.mimeType != nullptr ? media.mimeType : "");
      const bool typed = media.typeData != nullptr && media.typeDataSize > 0;
      if (stream.type == KVFileInfoStream::kAudio) {
        hasAudio_ = true;
        if (typed) ReadAudioType(stream, media.typeData, media.typeDataSize, names);
      } else if (stream.type == KVFileInfoStream::kVideo) {
        hasVideo_ = true;
        // Called even without type data, so that the stream still gets a codec name.
        ReadVideoType(stream, typed ? media.typeData : nullptr, typed ? media.typeDataSize : 0, names);
      }
    }
    streams_.push_back(std::move(stream));
  }

  if (rateType_ != kRateUnknown) {
    hr = ReadLogicalStreams(headers);
    if (FAILED(hr)) return hr;
  }
  if (hasAudio_) {
    std::uint16_t number = 0;
    hr = reader.GetAudioStep(&number, &audioStep_, &audioStepCount_);
    if (FAILED(hr)) return hr;
    // The reader names the main audio stream by number; it is kept as a position in streams_, or
    // as -1 when no entry has that number.
    for (std::size_t i = 0; i < streams_.size(); ++i) {
      if (streams_[i].number == number) {
        mainAudioStream_ = static_cast<int>(i);
        break;
      }
    }
  }
  reader.Close();
  return S_OK;
}

const char* CKVFileInfo::GetAudience(int index) const {
  return index >= 0 && index < GetAudienceCount() ? audiences_[static_cast<std::size_t>(index)].c_str() : nullptr;
}

// The range check behind all the stream getters: null for a position outside the list.
const KVFileInfoStream* CKVFileInfo::Stream(int index) const {
  return index >= 0 && index < GetStreamCount() ? &streams_[static_cast<std::size_t>(index)] : nullptr;
}

// Outside the list the number getters give -1, the text getters null and the flavor 0, which can
// also be a real flavor. Texts belong to this object and must not be used after the next Load.
long CKVFileInfo::GetStreamNumber(int index) const { return Stream(index) ? static_cast<long>(Stream(index)->number) : -1; }
long CKVFileInfo::GetStreamType(int index) const { return Stream(index) ? static_cast<long>(Stream(index)->type) : -1; }
long CKVFileInfo::GetStreamBitrate(int index) const { return Stream(index) ? static_cast<long>(Stream(index)->bitRate) : -1; }
long CKVFileInfo::GetStreamRate(int index) const { return Stream(index) ? static_cast<long>(Stream(index)->rate) : -1; }
long CKVFileInfo::GetStreamPreroll(int index) const { return Stream(index) ? static_cast<long>(Stream(index)->preroll) : -1; }
const char* CKVFileInfo::GetStreamCodecCode(int index) const { return Stream(index) ? Stream(index)->codecCode.c_str() : nullptr; }
const char* CKVFileInfo::GetStreamCodecName(int index) const { return Stream(index) ? Stream(index)->codecName.c_str() : nullptr; }
std::uint16_t CKVFileInfo::GetStreamCodecFlavor(int index) const { return Stream(index) ? Stream(index)->codecFlavor : 0; }

// Returns a stream number, not a position, or -1 when no video stream fits. A stream with a bit
// rate of 0 is never chosen.
long CKVFileInfo::GetKeyframeStream() const {
  std::uint32_t best = 0;
  long chosen = -1;
  for (const KVFileInfoStream& stream : streams_) {
    if (stream.type != KVFileInfoStream::kVideo || stream.bitRate <= best) continue;
    // In a single-rate file the first video stream with a bit rate is taken, whatever its flags.
    if (rateType_ == kSingleRate) return static_cast<long>(stream.number);
    // A stream its flag word rules out neither counts nor raises the bar.
    if (stream.flags != 0) continue;
    // Otherwise the highest bit rate wins, and the first of equals. With 20000, 50000 with flags
    // set, and 34000, the stream of 34000 is chosen.
    best = stream.bitRate;
    chosen = static_cast<long>(stream.number);
  }
  return chosen;
}

}  // namespace editor
