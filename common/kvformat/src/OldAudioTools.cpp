/*
 * Generates old audio files and their event companions from short text descriptions, and dumps an
 * opened file as text. ParseOldAudioDescription fills an OldAudioDescription, the size functions
 * predict what it will take on disk, and GenerateOldAudioFile writes the audio file and then, if
 * an event interval is set, the companion. What is written must match what CTAFileReader parses,
 * down to header lengths and record layout. DumpOldAudioFile goes the other way: it drains a
 * reader, totals its packets and checks the totals against the header and the size of the event
 * file.
 */
#include <windows.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <vector>

#include "MediaToolsText.h"
#include "media/BufferedFile.h"
#include "media/ByteFields.h"
#include "media/ChunkFactory.h"
#include "media/MediaProperties.h"
#include "media/MediaTools.h"
#include "media/OldAudioReader.h"
#include "media/TypeHeaders.h"

namespace editor {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Given when the errno of a failed write names neither a refused file nor a full disk.
constexpr HRESULT kNotWritten = static_cast<HRESULT>(0x80040008L);
constexpr std::uint16_t kEventFileVersion = 1;
// ".tae", a zero and the version.
constexpr std::uint32_t kEventFileHeadSize = 7;
// The texts a generated file carries, in the order of its header.
const char* const kTexts[4] = {"Generated clip", "kvgen", "", "Old audio"};

// An empty field between commas is kept as an empty part, but a trailing comma adds none: "tae,5,"
// gives two parts.
std::vector<std::string> SplitFields(const std::string& text) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, ',');) parts.push_back(part);
  return parts;
}

// The buffer is sized from the header as it stands, so fields and texts must be set before this
// call.
Bytes Packed(CTATypeHeader& header) {
  Bytes bytes(header.GetSize());
  header.Pack(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  return bytes;
}

Bytes FileHeader(const OldAudioDescription& d, std::uint32_t dataLength) {
  if (d.version == 3) {
    CTAHeaderV3 header;
    header.SetField(CTAHeaderV3::kSeekGranularity, d.seekGranularity);
    header.SetField(CTAHeaderV3::kByteRate, d.bytesPerMinute);
    header.SetField(CTAHeaderV3::kDataLength, dataLength);
    for (int i = 0; i < 4; ++i) header.SetText(i, kTexts[i]);
    // Set after the texts, which change the size. The first 8 bytes are not counted, and the
    // reader adds them back: a 100-byte header stores 92.
    header.SetField(CTAHeaderV3::kHeaderLength, header.GetSize() - 8);
    return Packed(header);
  }
  CTAHeaderV4 header;
  header.SetField(CTAHeaderV4::kSeekGranularity, d.seekGranularity);
  header.SetField(CTAHeaderV4::kDataLength, dataLength);
  header.SetField(CTAHeaderV4::kByteRate, d.bytesPerMinute);
  header.SetField(CTAHeaderV4::kInterleaveFactor, d.interleaveFactor);
  header.SetField(CTAHeaderV4::kBlockSize, d.blockSize);
  header.SetField(CTAHeaderV4::kInterleaved, d.interleaved);
  for (int i = 0; i < 4; ++i) header.SetText(i, kTexts[i]);
  // Both lengths leave out the 8 bytes before the chunk and the 8 of its head, so a 100-byte
  // header stores 84 and the reader's length + 16 gives 100 again.
  header.SetField(CTAHeaderV4::kBlockLength, header.GetSize() - 16);
  header.SetField(CTAHeaderV4::kHeaderLength, header.GetSize() - 16);
  return Packed(header);
}

// Written through the media writer's raw file, which refuses a read-only one.
class OutputFile {
 public:
  // Opening empties an existing file. A failed opening is not reported here but by the first
  // Write, which then returns false.
  explicit OutputFile(const std::string& path)
      : file_(path.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE) {}
  // A short write is a disk filling up: what is left is written again,
  // which fails with the system's error.
  bool Write(const Bytes& bytes) {
    if (!file_.IsOpen()) return false;
    for (std::size_t done = 0; done < bytes.size();) {
      const int written = file_.Write(bytes.data() + done, static_cast<unsigned>(bytes.size() - done));
      if (written <= 0) return false;
      done += static_cast<std::size_t>(written);
    }
    return true;
  }
  // The result of closing counts as well, so success is not reported for a file whose closing
  // failed.
  bool Close() { return file_.IsOpen() && file_.Close() == 0; }
  // What the write gives when it fails.
  HRESULT Failure() const { return tools::WriteFailure(file_.GetLastError(), kNotWritten); }

 private:
  CRawFile file_;
};

// Writes the file head and then one record per interval from time 0 up to, but not including, the
// duration. The interval must not be zero, or the loop would not advance; GenerateOldAudioFile
// calls this only with a positive one.
HRESULT WriteEventFile(const std::string& path, const OldAudioDescription& d) {
  OutputFile file(path);
  Bytes head = {'.', 't', 'a', 'e', 0, static_cast<std::uint8_t>(kEventFileVersion >> 8),
                static_cast<std::uint8_t>(kEventFileVersion)};
  if (!file.Write(head)) return file.Failure();
  Bytes record(kEventRecordHeadSize + d.eventPayload);
  std::uint32_t count = 0;
  // A duration of 1000 with interval 400 gives records at 0, 400 and 800. The 64-bit time keeps
  // the last addition from wrapping back below a duration near the 32-bit limit.
  for (std::uint64_t time = 0; time < d.duration; time += d.eventInterval, ++count) {
    ByteWriter writer(record.data());
    writer.U32(static_cast<std::uint32_t>(time));
    writer.U32(0);
    writer.U16(static_cast<std::uint16_t>(d.eventPayload));
    // The pattern shifts by one per record, so record 2 holds 2, 3, 4 and so on, modulo 256.
    for (std::uint32_t b = 0; b < d.eventPayload; ++b) record[kEventRecordHeadSize + b] = static_cast<std::uint8_t>(count + b);
    if (!file.Write(record)) return file.Failure();
  }
  return file.Close() ? S_OK : file.Failure();
}

// Running totals of one stream; first and last follow the order in which packets arrive, not the
// smallest and largest time.
struct Totals {
  std::uint32_t count = 0;
  std::uint32_t keyframes = 0;
  std::uint64_t bytes = 0;
  std::uint32_t first = 0;
  std::uint32_t last = 0;

  void Add(const PacketInfo& info, std::uint32_t length) {
    if (count == 0) first = info.timestamp;
    ++count;
    keyframes += (info.flags & kKeyframe) != 0;
    bytes += length;
    last = info.timestamp;
  }
};

// The file's own header, as the audio stream carries it.
std::string DescribeFileHeader(const CTATypeHeader& header, std::uint16_t blockSize) {
  std::ostringstream out;
  // The two header classes number their fields separately, so the class decides which constants
  // may be passed to GetField.
  const bool v3 = dynamic_cast<const CTAHeaderV3*>(&header) != nullptr;
  out << "Layout version: " << header.GetField(v3 ? int(CTAHeaderV3::kVersion) : int(CTAHeaderV4::kVersion)) << "\r\n";
  if (v3) {
    out << "Seek granularity: " << header.GetField(CTAHeaderV3::kSeekGranularity)
        << "\r\nBytes per minute: " << header.GetField(CTAHeaderV3::kByteRate)
        << "\r\nData length: " << header.GetField(CTAHeaderV3::kDataLength)
        << "\r\nFlags: " << unsigned(static_cast<const CTAHeaderV3&>(header).GetTail()[0]) << "\r\n";
  } else {
    out << "Seek granularity: " << header.GetField(CTAHeaderV4::kSeekGranularity)
        << "\r\nBytes per minute: " << header.GetField(CTAHeaderV4::kByteRate)
        << "\r\nData length: " << header.GetField(CTAHeaderV4::kDataLength)
        << "\r\nInterleaved: " << header.GetField(CTAHeaderV4::kInterleaved)
        << "\r\nFlags: " << header.GetField(CTAHeaderV4::kFlags) << "\r\n";
  }
  // The block size comes from the caller because version 3 headers have no field for it.
  out << "Block size: " << blockSize << "\r\nInterleave factor: " << header.GetValue40() << "\r\n";
  for (int i = 0; i < 4; ++i) out << "Text " << i + 1 << ": " << header.GetText(i) << "\r\n";
  return out.str();
}

}  // namespace

// Looks at the kind and its comma alone, so "ta3" without fields is not taken, and texts shorter
// than four characters are simply compared as they are.
bool IsOldAudioDescription(const std::string& text) {
  const std::string kind = text.substr(0, 4);
  return kind == "ta3," || kind == "ta4," || kind == "tae,";
}

// An event description sets the event fields alone and an audio description the audio fields
// alone, so two calls can fill the same structure. After a failure some audio fields may already
// be changed; the structure should then not be used.
bool ParseOldAudioDescription(const std::string& text, OldAudioDescription& file, std::string& error) {
  const std::vector<std::string> parts = SplitFields(text);
  std::vector<std::uint32_t> numbers;
  // "ta4,120000,240,12,2880,1" leaves the kind in parts[0] and five numbers: byte rate, block
  // size, interleave factor, seek granularity and interleaved.
  for (std::size_t i = 1; i < parts.size(); ++i) {
    std::uint32_t value = 0;
    if (!tools::ParseNumber(parts[i], value)) {
      error = "the fields after the kind are numbers: " + text;
      return false;
    }
    numbers.push_back(value);
  }
  const std::string kind = parts.empty() ? std::string() : parts[0];
  if (kind == "tae") {
    // A record without payload would end the reading of the events.
    if (numbers.size() != 2 || numbers[0] == 0 || numbers[1] == 0 || numbers[1] > 0xFFFF) {
      error = "an event file is written tae,interval,payload (interval positive, payload 1 to 65535): " + text;
      return false;
    }
    // The checks above matter to WriteEventFile: the interval is its loop step, and the payload
    // length is stored in 16 bits.
    file.eventInterval = numbers[0];
    file.eventPayload = numbers[1];
    return true;
  }
  if (kind == "ta3" && numbers.size() == 2) {
    file.version = 3;
    file.bytesPerMinute = numbers[0];
    file.seekGranularity = numbers[1];
    // The same fixed values that CTAFileReader::ParseVersion3 assumes; the file itself does not
    // store them, so the two places must agree.
    file.blockSize = 240;
    file.interleaveFactor = 12;
    file.interleaved = 0;
  } else if (kind == "ta4" && numbers.size() == 5) {
    file.version = 4;
    file.bytesPerMinute = numbers[0];
    // Checked before the casts below, which would otherwise cut a value such as 65536 down to 0.
    if (numbers[1] == 0 || numbers[1] > 0xFFFF || numbers[2] == 0 || numbers[2] > 0xFFFF || numbers[4] > 1) {
      error = "block size and interleave factor are 1 to 65535, interleaved 0 or 1: " + text;
      return false;
    }
    file.blockSize = static_cast<std::uint16_t>(numbers[1]);
    file.interleaveFactor = static_cast<std::uint16_t>(numbers[2]);
    file.seekGranularity = numbers[3];
    file.interleaved = static_cast<std::uint8_t>(numbers[4]);
  } else {
    error = "an old-audio file is written ta3,bytesPerMinute,seekGranularity or "
            "ta4,bytesPerMinute,blockSize,interleaveFactor,seekGranularity,interleaved: " + text;
    return false;
  }
  // The reader refuses a file without a byte rate, and it cannot align a seek to a granularity of
  // zero.
  if (file.bytesPerMinute == 0 || file.seekGranularity == 0) {
    error = "byte rate and seek granularity must be positive: " + text;
    return false;
  }
  return true;
}

namespace {

// The whole blocks of audio the duration holds.
std::uint64_t DataLength(const OldAudioDescription& d) {
  // Multiplied in 64 bits first, then rounded down to whole blocks: 1000 ms at 120000 bytes per
  // minute is 2000 bytes, which holds 8 blocks of 240, so 1920. The block size must not be zero.
  return std::uint64_t(d.duration) * d.bytesPerMinute / 60000 / d.blockSize * d.blockSize;
}

// Rounds up, because the record at time 0 counts too: 1000 over 400 gives 3, the same number of
// records as the loop in WriteEventFile.
std::uint64_t EventCount(const OldAudioDescription& d) {
  return d.eventInterval == 0 ? 0 : (std::uint64_t{d.duration} + d.eventInterval - 1) / d.eventInterval;
}

}  // namespace

// The data length is a number field that does not change the header's size, so 0 serves here. The
// description needs a block size above zero.
std::uint64_t OldAudioFileSize(const OldAudioDescription& description) {
  return FileHeader(description, 0).size() + DataLength(description);
}

std::uint64_t EventFileSize(const OldAudioDescription& description) {
  if (description.eventInterval == 0) return 0;
  // With 3 events of 20 bytes this is 7 + 3 * (10 + 20) = 97 bytes.
  return kEventFileHeadSize + EventCount(description) * (kEventRecordHeadSize + description.eventPayload);
}

// Writes the audio file first and the companion after it is closed. Bad arguments are refused
// before any file is opened, so an existing file survives them; a write that fails later leaves a
// partial file behind.
HRESULT GenerateOldAudioFile(const char* path, const char* companion, const OldAudioDescription& description) {
  const OldAudioDescription& d = description;
  if (path == nullptr || (d.version != 3 && d.version != 4) || d.bytesPerMinute == 0 || d.blockSize == 0 ||
      (d.eventInterval != 0 && companion == nullptr)) {
    return E_INVALIDARG;
  }
  const std::uint64_t length = DataLength(d);
  // The header stores the data length in 32 bits.
  if (length > 0xFFFFFFFFu) return E_INVALIDARG;
  OutputFile file(path);
  if (!file.Write(FileHeader(d, static_cast<std::uint32_t>(length)))) return file.Failure();
  Bytes block(d.blockSize);
  for (std::uint64_t i = 0; i < length / d.blockSize; ++i) {
    // Block i starts with the value i, modulo 256, so neighbouring blocks differ and a misplaced
    // one can be told by its content.
    for (std::size_t b = 0; b < block.size(); ++b) block[b] = static_cast<std::uint8_t>(i + b);
    if (!file.Write(block)) return file.Failure();
  }
  if (!file.Close()) return file.Failure();
  return d.eventInterval == 0 ? S_OK : WriteEventFile(companion, d);
}

// Needs a reader that has not handed out packets yet, because the totals are compared with the
// whole file. The text is set on success alone; on failure, error says why.
HRESULT DumpOldAudioFile(const char* path, const char* shownName, CTAFileReader& reader, bool listPackets,
                         std::string& text, std::string& error) {
  std::uint32_t size = 0;
  const std::uint8_t* streamBytes = reader.GetStreamHeader(0, size);
  CKVMediaProperties audio;
  if (streamBytes == nullptr || audio.Unpack(streamBytes, size) != S_OK) {
    error = "the audio stream header is missing";
    return E_FAIL;
  }
  const Bytes& typeData = audio.GetTypeSpecificData();
  // The type-specific data is the file's own header, put there by ReadHeaders, so the fields shown
  // are those stored in the file and not derived ones.
  std::unique_ptr<CTATypeHeader> header(CreateTypeHeader(typeData.data(), static_cast<std::uint32_t>(typeData.size())));
  if (!header) {
    error = "the file header cannot be read";
    return E_FAIL;
  }
  const auto* v4 = dynamic_cast<const CTAHeaderV4*>(header.get());
  const std::uint16_t blockSize = v4 ? static_cast<std::uint16_t>(v4->GetField(CTAHeaderV4::kBlockSize)) : 240;
  const std::uint32_t dataLength = header->GetField(v4 ? int(CTAHeaderV4::kDataLength) : int(CTAHeaderV3::kDataLength));

  std::ostringstream out;
  out << "File: " << shownName << "\r\nFormat: old audio\r\n" << DescribeFileHeader(*header, blockSize)
      << "Block duration: " << reader.GetBlockDuration() << "\r\nDuration: " << reader.GetDuration()
      << "\r\nEvent file: " << (reader.HasEventFile() ? std::string(shownName) + "e" : std::string("none"))
      << "\r\n\r\nHeaders: " << reader.GetHeaderCount() << "\r\n";
  for (std::uint32_t i = 0; i < reader.GetHeaderCount(); ++i) {
    const std::uint8_t* bytes = reader.GetHeader(i, size);
    out << "\r\n" << tools::DescribeHeader(bytes, size);
  }

  out << "\r\nPackets:\r\n";
  Totals blocks;
  Totals events;
  PacketInfo info;
  std::uint32_t length = 0;
  // The end of the data and a read error both end this loop with nullptr; the status checked after
  // it tells them apart.
  while (const std::uint8_t* payload = reader.GetNextPacket(info, length)) {
    const bool event = info.streamNumber == 1;
    Totals& totals = event ? events : blocks;
    if (listPackets) {
      out << "  " << blocks.count + events.count << ": " << (event ? "event " : "block ") << totals.count << " time "
          << info.timestamp << " flags 0x" << tools::Hex(info.flags).substr(6) << " length " << length << "\r\n";
    }
    // Added after the listing, so the numbers shown start at 0.
    totals.Add(info, length);
    reader.ReleasePacket(payload);
  }
  if (FAILED(reader.GetStatus())) {
    error = "reading stopped after " + std::to_string(blocks.count) + " blocks and " + std::to_string(events.count) +
            " events (" + tools::Hex(reader.GetStatus()) + ")";
    return E_FAIL;
  }
  // Packets are whole blocks, so a file cut inside its last block falls short of the announced
  // length and is reported here.
  if (blocks.bytes != dataLength) {
    error = "the header announces " + std::to_string(dataLength) + " bytes of audio, the file holds " +
            std::to_string(blocks.bytes);
    return E_FAIL;
  }
  if (reader.HasEventFile()) {
    WIN32_FILE_ATTRIBUTE_DATA attributes = {};
    const std::string eventsPath = std::string(path) + "e";
    // A truncated record ends the events without an error status, so the file's size must show it.
    // Three events with 60 payload bytes in all account for 7 + 60 + 30 = 97 bytes; any other size
    // means that not everything was read.
    const std::uint64_t expected = kEventHeaderSize + events.bytes + std::uint64_t(kEventRecordHeadSize) * events.count;
    if (!GetFileAttributesExA(eventsPath.c_str(), GetFileExInfoStandard, &attributes) ||
        attributes.nFileSizeHigh != 0 || attributes.nFileSizeLow != expected) {
      error = "the event file " + eventsPath + " is damaged after event " + std::to_string(events.count) +
              ": a record runs past its end or cannot be read";
      return E_FAIL;
    }
  }
  out << "Total: " << blocks.count + events.count << "\r\n\r\nBlocks: " << blocks.count << " of " << blockSize
      << " bytes, keyframes " << blocks.keyframes << " first " << blocks.first << " last " << blocks.last << "\r\n";
  if (reader.HasEventFile()) {
    out << "Events: " << events.count << " bytes " << events.bytes << " first " << events.first << " last "
        << events.last << "\r\n";
  }
  text = out.str();
  return S_OK;
}

}  // namespace editor
