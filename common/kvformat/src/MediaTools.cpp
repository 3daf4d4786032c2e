/*
 * Generates media files from a textual description and dumps existing ones as text, checking them
 * on the way. For generating, the Parse functions fill a StreamDescription or FileDescription and
 * refuse values the later arithmetic or the file's fields cannot take; GenerateMediaFile then adds
 * the headers, writes them, interleaves made-up packets by time and finishes the file.
 * DumpMediaFile goes the other way: it prints the headers through DescribeHeader, reads all
 * packets while gathering totals and offsets, and compares these with the counts and the index in
 * the file. Problems with the input come back as a sentence in an error string.
 */
#include "media/MediaTools.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>

#include "media/ChunkFactory.h"
#include "media/ContentDescription.h"
#include "media/FileReader.h"
#include "media/HeaderChunks.h"
#include "media/LogicalStream.h"
#include "media/MediaProperties.h"
#include "media/OldAudioReader.h"
#include "media/TypeHeaders.h"
#include "MediaToolsText.h"

namespace editor {

namespace {

// Spells the four bytes from the highest down, so 0x4D445052 becomes MDPR. Bytes outside printable
// ASCII show as a question mark, which keeps damaged ids from upsetting the output.
std::string IdText(std::uint32_t id) {
  std::string text;
  for (int shift = 24; shift >= 0; shift -= 8) {
    const char c = static_cast<char>(id >> shift);
    text += c >= 0x20 && c < 0x7F ? c : '?';
  }
  return text;
}

}  // namespace

namespace tools {

// Takes plain decimal digits only, without sign or spaces. At most nine digits are allowed, so the
// largest number, 999999999, fits in 32 bits and strtoul needs no overflow check. On failure the
// value stays as it was.
bool ParseNumber(const std::string& text, std::uint32_t& value) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 9) return false;
  value = static_cast<std::uint32_t>(std::strtoul(text.c_str(), nullptr, 10));
  return true;
}

// Only a refused access and a full disk get a code of their own; for other errors the caller's
// result stands.
HRESULT WriteFailure(int error, HRESULT other) {
  if (error == EACCES) return HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED);
  return error == ENOSPC ? HRESULT_FROM_WIN32(ERROR_DISK_FULL) : other;
}

std::string Hex(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(value));
  return text;
}

// What the editor reads of a stream's type-specific data: a video stream's
// codec, size and frame rate, an audio type header's version, codec, flavor
// and rate; a logical stream's properties. Data too short for a field says
// so rather than guessing.
std::string DescribeStreamData(CKVMediaProperties& header) {
  std::ostringstream out;
  const std::vector<std::uint8_t>& data = header.GetTypeSpecificData();
  const std::string& mime = header.GetMimeTypeBytes();
  // Asked first, because a logical stream has moved its type-specific bytes into its record and
  // data would be empty here.
  if (auto* logical = dynamic_cast<CKVLogicalStream*>(&header)) {
    for (int i = 0; i < logical->GetPropertyCount(); ++i) {
      const LogicalStreamProperty* property = logical->GetPropertyAt(i);
      out << "Property " << property->name << ": ";
      if (property->type == LogicalStreamProperty::kText) {
        // The stored text normally includes its terminator, so the output stops at the first zero
        // byte, or at the end of the value if there is none.
        out << std::string(property->value.begin(), std::find(property->value.begin(), property->value.end(), 0));
      } else if (property->type == LogicalStreamProperty::kNumber && property->value.size() == 4) {
        out << ReadU32At(property->value.data());
      } else {
        out << property->value.size() << " bytes";
      }
      out << "\r\n";
    }
  } else if (mime.find("tavivideo") != std::string::npos && !data.empty()) {
    // The last field read is the frame rate, four bytes at offset 22, hence 26.
    if (data.size() < 26) return "Video type data: too short\r\n";
    // The frame rate is 16.16 fixed point, so dividing by 65536.0 keeps the fraction: 0x000A0000
    // prints as 10.
    out << "Video codec: " << IdText(ReadU32At(data.data() + 8)) << "\r\nVideo size: " << ReadU16At(data.data() + 12)
        << "x" << ReadU16At(data.data() + 14) << "\r\nFrame rate: " << ReadU32At(data.data() + 22) / 65536.0 << "\r\n";
  } else if (mime.find("taviaudio") != std::string::npos && data.size() >= 6) {
    const std::uint16_t version = ReadU16At(data.data() + 4);
    std::unique_ptr<CTATypeHeader> type;
    // For any other version type stays null, and the version line is all that is printed.
    if (version == 4) type = std::make_unique<CTAHeaderV4>();
    if (version == 5) type = std::make_unique<CTAHeaderV5>();
    out << "Audio type header: version " << version << "\r\n";
    if (type && SUCCEEDED(type->Unpack(data.data(), static_cast<std::uint32_t>(data.size())))) {
      std::uint8_t code[CTATypeHeader::kCodeSize] = {};
      const int length = type->GetCodecCode(code);
      // Version 4 writes the code's length in front of it.
      const std::uint8_t* text = version == 4 ? code + 1 : code;
      // The length byte comes from the file, so it is held to the four characters a code has.
      const int count = version == 4 ? std::min<int>(code[0], 4) : length;
      // The two header classes have their own field constants, so flavor and rate must be picked
      // by version before the common GetField call.
      const int flavor = version == 4 ? int{CTAHeaderV4::kCodecFlavor} : int{CTAHeaderV5::kCodecFlavor};
      const int rate = version == 4 ? int{CTAHeaderV4::kSamplingRate} : int{CTAHeaderV5::kSamplingRate};
      // The sampling rate is 16.16 as well; the shift keeps the whole hertz.
      out << "Audio codec: " << std::string(text, text + count) << "\r\nCodec flavor: " << type->GetField(flavor)
          << "\r\nSampling rate: " << (type->GetField(rate) >> 16) << "\r\n";
    }
  }
  return out.str();
}

// Prefers the chunk's own Dump and lists the fields here only for chunks whose Dump gives no text.
// The first eight bytes are read directly for the id and size, so they must be there.
std::string DescribeHeader(const std::uint8_t* bytes, std::uint32_t size) {
  std::unique_ptr<CKVChunk> chunk(CreateChunkFromBuffer(bytes, size));
  // Without a chunk object for these bytes, the id is all that can be told.
  if (!chunk) return "Object ID:\t" + IdText(ReadU32At(bytes)) + "\r\n";
  std::string text = chunk->Dump().c_str();
  // Dump gives only the size of the type-specific data for a plain stream header; this adds what
  // is inside.
  if (auto* stream = dynamic_cast<CKVMediaProperties*>(chunk.get())) text += DescribeStreamData(*stream);
  if (!text.empty()) return text;
  std::ostringstream out;
  // The size is taken from the raw bytes, so it is the one the file states and not one the object
  // computed.
  out << "Object ID:\t" << IdText(chunk->GetObjectId()) << "\r\nObject version: " << chunk->GetObjectVersion()
      << "\r\nObject size: " << ReadU32At(bytes + 4) << "\r\n";
  if (auto* file = dynamic_cast<CKVFileHeader*>(chunk.get())) {
    out << "File version: " << file->GetFileVersion() << "\r\nHeader count: " << file->GetHeaderCount() << "\r\n";
  } else if (auto* props = dynamic_cast<CKVProperties*>(chunk.get())) {
    out << "Maximum bit rate: " << props->GetMaxBitRate() << "\r\nAverage bit rate: " << props->GetAvgBitRate()
        << "\r\nMaximum packet size: " << props->GetMaxPacketSize() << "\r\nAverage packet size: " << props->GetAvgPacketSize()
        << "\r\nPacket count: " << props->GetPacketCount() << "\r\nDuration: " << props->GetDuration()
        << "\r\nPreroll: " << props->GetPreroll() << "\r\nIndex offset: " << props->GetIndexOffset()
        << "\r\nData offset: " << props->GetDataOffset() << "\r\nStream count: " << props->GetStreamCount()
        << "\r\nFlags: " << props->GetFlags() << "\r\n";
  } else if (auto* data = dynamic_cast<CKVDataHeader*>(chunk.get())) {
    out << "Packet count: " << data->GetPacketCount() << "\r\n";
  } else if (auto* content = dynamic_cast<CKVContentDescription*>(chunk.get())) {
    for (int i = 0; i < 4; ++i) out << "Text " << i + 1 << ": " << content->GetText(i) << "\r\n";
  }
  return out.str();
}

}  // namespace tools

namespace {

using tools::DescribeHeader;
using tools::Hex;
using tools::ParseNumber;

// Gathered for one stream while DumpMediaFile reads the packets. The byte sum has 64 bits because
// it adds up many 32-bit lengths.
struct StreamTotals {
  std::uint32_t packets = 0;
  std::uint32_t keyframes = 0;
  std::uint64_t bytes = 0;
  // The time of the stream's first packet in file order, whereas last is the highest time seen.
  std::uint32_t first = 0;
  std::uint32_t last = 0;
};

// What the index check needs to know of a packet; DumpMediaFile keeps these by file offset.
struct PacketSeen {
  std::uint16_t stream;
  std::uint32_t time;
  bool keyframe;
};

// Allocates by GetSize before Pack runs, which works because the setters of the chunks keep that
// size current.
template <class Chunk>
std::vector<std::uint8_t> PackedChunk(Chunk& chunk) {
  std::vector<std::uint8_t> bytes(chunk.GetSize());
  chunk.Pack(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  return bytes;
}

// The content-description and logical-stream headers the file's options ask
// for, each only when one of its texts is set.
std::vector<std::vector<std::uint8_t>> FileOptionHeaders(const FileDescription& file) {
  std::vector<std::vector<std::uint8_t>> headers;
  if (std::any_of(std::begin(file.clipTexts), std::end(file.clipTexts), [](const std::string& t) { return !t.empty(); })) {
    CKVContentDescription content;
    for (int i = 0; i < 4; ++i) content.SetText(i, file.clipTexts[i].c_str(), static_cast<int>(file.clipTexts[i].size()));
    headers.push_back(PackedChunk(content));
  }
  if (!file.audioMode.empty() || !file.videoQuality.empty() || !file.audiences.empty()) {
    CKVLogicalStream logical;
    // The physical streams are numbered from 0, so their count is the first free number: with two
    // streams the logical one becomes 2.
    logical.SetStreamNumber(static_cast<std::uint16_t>(file.streams.size()));
    // SetMimeType puts the logical-stream prefix in front of this.
    logical.SetMimeType("application/x-qv-multirate");
    const std::pair<const char*, const std::string*> texts[] = {
        {"audioMode", &file.audioMode}, {"videoMode", &file.videoQuality}, {"Audiences", &file.audiences}};
    for (const auto& [name, value] : texts) {
      if (!value->empty()) {
        // The extra byte is the terminator c_str() supplies. ParseFileOption allows at most 65534
        // characters, so the length stays within the 65535 SetProperty accepts.
        logical.SetProperty(name, LogicalStreamProperty::kText, value->c_str(), static_cast<std::uint32_t>(value->size() + 1));
      }
    }
    headers.push_back(PackedChunk(logical));
  }
  return headers;
}

}  // namespace

bool ParseDuration(const std::string& text, std::uint32_t& duration, std::string& error) {
  if (!ParseNumber(text, duration) || duration == 0) {
    error = "the duration is a positive number of milliseconds: " + text;
    return false;
  }
  return true;
}

// Fills the stream as it goes, so after a failure it may be partly set and should not be used.
bool ParseStreamDescription(const std::string& text, StreamDescription& stream, std::string& error) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  // getline yields no empty part after a final comma, so "a,b,c,d," still counts as four parts. An
  // empty part in the middle is kept and then fails as a number.
  for (std::string part; std::getline(in, part, ',');) parts.push_back(part);
  // The 255 is the most that SetMimeType stores.
  if ((parts.size() != 4 && parts.size() != 5) || parts[0].empty() || parts[0].size() > 255) {
    error = "a stream is written mime,interval,payload,keyEvery[,codec]: " + text;
    return false;
  }
  stream.mimeType = parts[0];
  // GenerateMediaFile divides by the interval and steps by it, and takes the packet count modulo
  // keyEvery; a zero would mean a division by zero or a loop that does not advance. A payload of 0
  // is fine and gives empty packets.
  if (!ParseNumber(parts[1], stream.interval) || !ParseNumber(parts[2], stream.payload) ||
      !ParseNumber(parts[3], stream.keyEvery) || stream.interval == 0 || stream.keyEvery == 0) {
    error = "interval and keyEvery must be positive numbers, payload a number: " + text;
    return false;
  }
  if (parts.size() == 5 && !ParseCodecDescription(parts[0], stream.interval, parts[4], stream.typeData, error))
    return false;
  if (stream.payload > kMaxPayload) {
    error = "a payload holds at most " + std::to_string(kMaxPayload) + " bytes: " + text;
    return false;
  }
  return true;
}

// Builds the type-specific bytes that DescribeStreamData can read back. For video, "ABCD:320x240"
// gives the code and the size. For audio, "ABCD:3:4" is flavor 3 in a version 4 header, and
// "ABCD:3" gets version 5. The typeData is not touched until the text has passed its checks.
bool ParseCodecDescription(const std::string& mimeType, std::uint32_t interval, const std::string& text,
                           std::vector<std::uint8_t>& typeData, std::string& error) {
  const auto colon = text.find(':');
  const std::string code = text.substr(0, colon);
  std::string rest = colon == std::string::npos ? std::string() : text.substr(colon + 1);
  const bool video = mimeType.find("tavivideo") != std::string::npos;
  const bool audio = !video && mimeType.find("taviaudio") != std::string::npos;
  std::uint32_t first = 0;
  std::uint32_t second = 0;
  std::uint32_t version = 5;
  if (const auto versionColon = rest.find(':'); audio && versionColon != std::string::npos) {
    // Version 0 is not a valid choice, so an unreadable number ends in the same error as a wrong
    // one.
    if (!ParseNumber(rest.substr(versionColon + 1), version)) version = 0;
    // Cuts the version off, leaving the flavor alone for ParseNumber below.
    rest.resize(versionColon);
  }
  const auto cross = rest.find('x');
  // Width and height are written as 16-bit fields, so neither may exceed 65535.
  const bool sized = video && cross != std::string::npos && ParseNumber(rest.substr(0, cross), first) &&
                     ParseNumber(rest.substr(cross + 1), second) && first <= 0xFFFF && second <= 0xFFFF;
  const bool flavored = audio && ParseNumber(rest, first) && first <= 0xFFFF && (version == 4 || version == 5);
  // If the MIME type is neither video nor audio, sized and flavored are both false and the text is
  // refused.
  if (code.size() != 4 || !(sized || flavored)) {
    error = "a codec is written CODE:WIDTHxHEIGHT for video, CODE:flavor[:4|:5] for audio: " + text;
    return false;
  }
  if (video) {
    // Size, "VIDO", the code, width and height, 12 bits a pixel, and the
    // frame rate (16.16) at 22.
    typeData.assign(30, 0);
    // The writes below fill 26 of the 30 bytes: the code lands at 8, the width at 12, the height
    // at 14 and the frame rate at 22, where DescribeStreamData looks for them. The last four bytes
    // stay zero.
    ByteWriter writer(typeData.data());
    writer.U32(30);
    writer.Bytes(reinterpret_cast<const std::uint8_t*>("VIDO"), 4);
    writer.Bytes(reinterpret_cast<const std::uint8_t*>(code.data()), 4);
    writer.U16(static_cast<std::uint16_t>(first));
    writer.U16(static_cast<std::uint16_t>(second));
    writer.U16(12);
    writer.U32(0);
    // Frames per second from milliseconds per frame: an interval of 40 gives 65536000 / 40 =
    // 1638400, which is 25.0 in 16.16. The lower bound of 1 guards the division when this function
    // is called with an interval of 0.
    writer.U32(static_cast<std::uint32_t>((std::uint64_t{1000} << 16) / std::max<std::uint32_t>(interval, 1)));
    return true;
  }
  // Takes either header class; the fields and codes must be set before, as the buffer is sized and
  // packed from them.
  const auto pack = [&typeData](auto& header) {
    typeData.assign(header.GetSize(), 0);
    return SUCCEEDED(header.Pack(typeData.data(), static_cast<std::uint32_t>(typeData.size())));
  };
  if (version == 4) {
    // Codes of version 4 carry their length in front.
    CTAHeaderV4 header;
    header.SetField(CTAHeaderV4::kCodecFlavor, first);
    // The rate sits in the upper 16 bits, which is why DescribeStreamData shifts it back down.
    header.SetField(CTAHeaderV4::kSamplingRate, 22050u << 16);
    header.SetField(CTAHeaderV4::kSampleSize, 16);
    header.SetField(CTAHeaderV4::kChannels, 1);
    // One length byte and four characters. The check that the code has exactly four characters is
    // what makes the copy below fit.
    std::uint8_t codec[5] = {4};
    std::copy(code.begin(), code.end(), codec + 1);
    const std::uint8_t none[5] = {4, 'n', 'o', 'n', 'e'};
    header.SetCodes(none, codec);
    return pack(header);
  }
  CTAHeaderV5 header;
  header.SetField(CTAHeaderV5::kCodecFlavor, first);
  header.SetField(CTAHeaderV5::kSamplingRate, 22050u << 16);
  header.SetField(CTAHeaderV5::kSampleSize, 16);
  header.SetField(CTAHeaderV5::kChannels, 1);
  // Version 5 takes the four characters without a length byte.
  std::uint8_t codec[4];
  std::copy(code.begin(), code.end(), codec);
  const std::uint8_t none[4] = {'n', 'o', 'n', 'e'};
  header.SetCodes(none, codec);
  return pack(header);
}

bool IsFileOption(const std::string& text) { return text.compare(0, 2, "--") == 0; }

// Splits at the first equals sign, so "--title=a=b" sets the title to "a=b". A repeated option
// replaces the earlier text, and an empty value clears it, which FileOptionHeaders treats as not
// set.
bool ParseFileOption(const std::string& text, FileDescription& file, std::string& error) {
  const auto equals = text.find('=');
  const std::string name = text.substr(0, equals);
  const std::string value = equals == std::string::npos ? std::string() : text.substr(equals + 1);
  // Built on each call because the pointers lead into the file passed in.
  const std::map<std::string, std::string*> targets = {
      {"--title", &file.clipTexts[0]},        {"--author", &file.clipTexts[1]},
      {"--copyright", &file.clipTexts[2]},    {"--description", &file.clipTexts[3]},
      {"--audio-mode", &file.audioMode},      {"--video-quality", &file.videoQuality},
      {"--audiences", &file.audiences}};
  const auto target = targets.find(name);
  // A known name without an equals sign is refused too, so a forgotten value is not taken for an
  // empty text.
  if (equals == std::string::npos || target == targets.end()) {
    error = "a file option is --title, --author, --copyright, --description, --audio-mode, --video-quality or "
            "--audiences, written --name=value: " + text;
    return false;
  }
  // The content-description header and a logical-stream property hold a
  // text of at most 65535 bytes with its terminator.
  if (value.size() >= 0xFFFF) {
    error = "a file option's text is shorter than 65535 characters: " + name;
    return false;
  }
  *target->second = value;
  return true;
}

// The order is fixed: all headers are added, then written, then come the packets, and FinishFile
// closes the work. Each failure returns at once through failed or WriteFailure, so a full disk or
// a refused access is named as such.
HRESULT GenerateMediaFile(const char* path, const FileDescription& description) {
  int openError = 0;
  std::unique_ptr<CKVFileWriter> writer = CKVFileWriter::Create(path, CBufferedFile::kBlockSize, true, &openError);
  if (!writer) return tools::WriteFailure(openError, KV_E_NULL_READ);
  // A step that failed on its file says the file's reason (a full disk).
  const auto failed = [&writer](HRESULT result) { return tools::WriteFailure(writer->File().GetLastError(), result); };
  for (std::size_t i = 0; i < description.streams.size(); ++i) {
    const StreamDescription& stream = description.streams[i];
    CKVMediaProperties header;
    // The position in the description is the stream number, and the packets below use the same
    // position.
    header.SetStreamNumber(static_cast<std::uint16_t>(i));
    header.SetMimeType(stream.mimeType.c_str());
    header.SetStreamName("Stream " + std::to_string(i));
    // Bytes a packet to bits a second: 8 bits times 1000 milliseconds, so 500 bytes every 20 ms
    // make 500 * 8000 / 20 = 200000. The product is taken in 64 bits, since payloads above 536870
    // bytes would overflow 32.
    const std::uint32_t average = static_cast<std::uint32_t>(std::uint64_t(stream.payload) * 8000 / stream.interval);
    header.Set(CKVMediaProperties::kAvgBitRate, average);
    // A tenth more than the average; the added 1 keeps the maximum above it even when the tenth
    // rounds to 0. An average of 200000 gives 220001.
    header.Set(CKVMediaProperties::kMaxBitRate, average + average / 10 + 1);
    header.Set(CKVMediaProperties::kDuration, description.duration);
    if (!stream.typeData.empty()) {
      header.SetTypeSpecificData(stream.typeData.data(), static_cast<std::uint32_t>(stream.typeData.size()));
    }
    std::vector<std::uint8_t> bytes(header.GetSize());
    header.Pack(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    const HRESULT added = writer->AddHeader(static_cast<std::uint32_t>(bytes.size()), bytes.data());
    // Compared with S_OK rather than FAILED, so any other success code ends the work as well.
    if (added != S_OK) return failed(added);
  }
  std::vector<std::vector<std::uint8_t>> headers = FileOptionHeaders(description);
  headers.insert(headers.end(), description.extraHeaders.begin(), description.extraHeaders.end());
  for (const std::vector<std::uint8_t>& extra : headers) {
    const HRESULT added = writer->AddHeader(static_cast<std::uint32_t>(extra.size()), extra.data());
    if (added != S_OK) return failed(added);
  }
  HRESULT result = writer->WriteHeaders();
  if (FAILED(result)) return failed(result);

  // Packets of all streams in time order; streams take turns at equal times.
  std::vector<std::uint32_t> next(description.streams.size(), 0);
  // Packets written so far for each stream, which decides the keyframes and varies the payload.
  std::vector<std::uint32_t> counts(description.streams.size(), 0);
  std::vector<std::uint8_t> payload;
  for (;;) {
    // The number of streams stands for none picked; if it is still there after the search, all
    // streams have reached the duration and the loop ends.
    std::size_t pick = description.streams.size();
    for (std::size_t i = 0; i < description.streams.size(); ++i) {
      // The strict comparison lets the lower stream win a tie. With intervals 20 and 50 and a
      // duration of 60, the packets are 0 of the first, 0 of the second, 20, 40 and then 50. The
      // duration itself is excluded.
      if (next[i] < description.duration && (pick == description.streams.size() || next[i] < next[pick])) pick = i;
    }
    if (pick == description.streams.size()) break;
    const StreamDescription& stream = description.streams[pick];
    payload.resize(stream.payload);
    // A pattern that depends on stream, packet and position and wraps at 256, so the same
    // description gives the same payloads. Byte 3 of packet 2 in stream 1 is 31 + 2 + 3 = 36.
    for (std::size_t b = 0; b < payload.size(); ++b) payload[b] = static_cast<std::uint8_t>(pick * 31 + counts[pick] + b);
    // An image map shows until the next one.
    if (IsImageMapMime(stream.mimeType) && payload.size() >= 12) {
      // Puts the time of the stream's next packet into bytes 8 to 11, which is why at least 12
      // bytes are required.
      ByteWriter(payload.data() + 8).U32(next[pick] + stream.interval);
    }
    PacketInfo info;
    info.streamNumber = static_cast<std::uint16_t>(pick);
    info.timestamp = next[pick];
    // The first packet of a stream is a keyframe, then each keyEvery-th one: with 3 these are
    // packets 0, 3 and 6.
    info.flags = counts[pick] % stream.keyEvery == 0 ? kKeyframe : 0;
    result = writer->WritePacket(info, payload.data(), stream.payload);
    if (FAILED(result)) return failed(result);
    ++counts[pick];
    // Times and intervals that came through ParseNumber are below 1000000000, so this sum fits in
    // 32 bits.
    next[pick] += stream.interval;
  }
  // Comes after the last packet. A success code is passed on unchanged.
  result = writer->FinishFile(true);
  return FAILED(result) ? failed(result) : result;
}

// Prints into a stream of its own and sets text only when all checks have passed, so a damaged
// file yields an error and no half dump. The shown name replaces the path in messages and output,
// while the path is still the one opened.
HRESULT DumpMediaFile(const char* path, bool listPackets, std::string& text, std::string& error, const char* shownName) {
  if (shownName == nullptr) shownName = path;
  // Tested before opening, so that a directory, for instance, gets a message of its own.
  if (!IsRegularFile(path)) {
    error = std::string("cannot open ") + shownName + ": not a regular file, or missing";
    return E_FAIL;
  }
  std::unique_ptr<CKVStreamReader> opened = OpenMediaFile(path);
  if (!opened) {
    error = std::string("cannot open ") + shownName + ": not a readable media file, or its headers are damaged";
    return E_FAIL;
  }
  // Old audio files have a different reader and are dumped elsewhere; all that follows deals with
  // the chunked format.
  if (auto* old = dynamic_cast<CTAFileReader*>(opened.get())) return DumpOldAudioFile(path, shownName, *old, listPackets, text, error);
  auto* reader = dynamic_cast<CKVFileReader*>(opened.get());
  std::ostringstream out;
  out << "File: " << shownName << "\r\nHeaders: " << reader->GetHeaderCount() << "\r\n";
  for (std::uint32_t i = 0; i < reader->GetHeaderCount(); ++i) {
    std::uint32_t size = 0;
    const std::uint8_t* bytes = reader->GetHeader(i, size);
    out << "\r\n" << DescribeHeader(bytes, size);
  }

  std::map<std::uint16_t, StreamTotals> totals;
  std::map<std::uint32_t, PacketSeen> byOffset;
  out << "\r\nPackets:\r\n";
  std::uint32_t read = 0;
  PacketInfo info;
  std::uint32_t length = 0;
  while (const std::uint8_t* payload = reader->GetNextPacket(info, length)) {
    const bool key = (info.flags & kKeyframe) != 0;
    StreamTotals& t = totals[info.streamNumber];
    // Must come before the count goes up, since a count of 0 is what marks the first packet.
    if (t.packets == 0) t.first = info.timestamp;
    ++t.packets;
    t.keyframes += key;
    t.bytes += length;
    // The maximum, not the latest value, so packets out of time order do not lower it.
    t.last = std::max(t.last, info.timestamp);
    // The offset is that of the packet just returned, so it has to be taken before the next
    // GetNextPacket. The index check below looks packets up by it.
    byOffset[reader->LastPacketOffset()] = PacketSeen{info.streamNumber, info.timestamp, key};
    if (listPackets) {
      out << "  " << read << ": stream " << info.streamNumber << " time " << info.timestamp << " length " << length
          << (key ? " keyframe" : "") << " at " << reader->LastPacketOffset() << "\r\n";
    }
    // Each payload goes back to the reader before the next one is fetched.
    reader->ReleasePacket(payload);
    ++read;
  }
  // The loop ends on a null packet both at the regular end and at damage; the status tells the two
  // apart. The number of packets read is also the zero-based position of the damaged one.
  const HRESULT status = reader->GetStatus();
  if (FAILED(status)) {
    error = "packet " + std::to_string(read) + " is damaged (" + Hex(status) + ")";
    return E_FAIL;
  }
  // A file can end cleanly and still hold fewer or more packets than its data header says.
  if (read != reader->GetPacketsInFile()) {
    error = "the data header announces " + std::to_string(reader->GetPacketsInFile()) + " packets, the file holds " +
            std::to_string(read);
    return E_FAIL;
  }
  std::uint32_t size = 0;
  CKVProperties props;
  const std::uint8_t* propsBytes = reader->GetPropertiesHeader(size);
  // The null test has to come first, as the other two read the bytes.
  if (propsBytes == nullptr || props.Unpack(propsBytes, size) != S_OK || ReadU32At(propsBytes) != FourCC("PROP")) {
    error = "the file has no properties header";
    return E_FAIL;
  }
  // The properties header carries its own counts, which are held against the streams found and the
  // packets actually read.
  if (props.GetStreamCount() != reader->GetStreamCount() || props.GetPacketCount() != read) {
    error = "the properties header announces " + std::to_string(props.GetStreamCount()) + " streams and " +
            std::to_string(props.GetPacketCount()) + " packets, the file holds " + std::to_string(reader->GetStreamCount()) +
            " and " + std::to_string(read);
    return E_FAIL;
  }
  if (!reader->IsIndexComplete()) {
    error = "the index is cut short or its chain leads out of the file";
    return E_FAIL;
  }
  out << "Total: " << read << "\r\n\r\nStreams:\r\n";
  for (std::uint16_t slot = 0; slot < reader->GetStreamCount(); ++slot) {
    const std::uint8_t* bytes = reader->GetStreamHeader(slot, size);
    CKVMediaProperties header;
    header.Unpack(bytes, size);
    // A slot is the reader's position and may differ from the stream number, so the totals are
    // looked up by the number in the header. A stream without packets gets a fresh entry here and
    // prints as zeros.
    const StreamTotals& t = totals[header.GetStreamNumber()];
    out << "  Stream " << header.GetStreamNumber() << ": " << header.GetMimeTypeBytes() << " packets " << t.packets
        << " keyframes " << t.keyframes << " bytes " << t.bytes << " first " << t.first << " last " << t.last << "\r\n";
  }
  out << "\r\nIndex:\r\n";
  for (std::uint16_t slot = 0; slot < reader->GetStreamCount(); ++slot) {
    const IndexList& index = *reader->GetIndex(slot);
    out << "  Slot " << slot << ": " << index.size() << " records\r\n";
    for (const IndexRecord& record : index) {
      // Each index record must give the exact offset of a packet read above, with the same time
      // and the keyframe flag. A record that points into the middle of a packet finds no entry and
      // fails the dump.
      const auto packet = byOffset.find(record.offset);
      if (packet == byOffset.end() || packet->second.time != record.timestamp || !packet->second.keyframe) {
        error = "index record at time " + std::to_string(record.timestamp) + " names no keyframe at offset " +
                std::to_string(record.offset);
        return E_FAIL;
      }
      if (listPackets) out << "    " << record.timestamp << " at " << record.offset << " packet " << record.packet << "\r\n";
    }
  }
  text = out.str();
  return S_OK;
}

}  // namespace editor
