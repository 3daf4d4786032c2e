// The end of writing: the headers are rewritten in place with what was
// measured while the packets went out, and the index chunks are appended.
#include <algorithm>
#include <cstring>
#include <string>

#include "media/ChunkFactory.h"
#include "media/MediaProperties.h"
#include "media/StreamReader.h"

namespace editor {

namespace {

constexpr char kEncryptedSuffix[] = "-encrypted";
constexpr std::uint32_t kMaxPreroll = 24000;

// Totals over the stream headers, for the properties header.
struct Collected {
  // Both rates are sums over the streams, while largestEnd and preroll keep the largest single
  // value.
  std::uint32_t maxBitRate = 0;
  std::uint32_t avgBitRate = 0;
  std::uint32_t largestEnd = 0;
  std::uint32_t preroll = 0;
  bool version5 = false;
  bool encrypted = false;
};

bool EndsWithEncrypted(const std::string& mime) {
  // sizeof counts the terminating zero, so 11 becomes the 10 characters compared.
  const std::size_t n = sizeof kEncryptedSuffix - 1;
  return mime.size() >= n && mime.compare(mime.size() - n, n, kEncryptedSuffix) == 0;
}

// Compares whole names, so the caller must strip the encrypted suffix first, as FinishFile does.
bool SkipsPreroll(const std::string& mime) {
  return mime == "syncMM/x-qv-tavivideo" || mime == "application/x-qv-tavievent" ||
         mime == "image_map/x-qv-tavivideo" || mime == "application/x-qv-imagemap";
}

}  // namespace

// Works in three passes: correct each stream header in memory and gather totals, write every
// usable header back at its recorded offset, then append one index chunk per stream. The first
// failed seek or write ends the work, and its result becomes the status.
HRESULT CKVStreamReader::FinishFile(bool final) {
  // Must be taken before any seek: this position gives the data chunk its size and the index its
  // start.
  endOfData_ = TellOutput();
  Collected collected;

  // Stream headers first: the properties header takes their totals.
  for (StreamRecord& stream : streams_) {
    HeaderRecord& record = headers_[stream.headerIndex];
    CKVMediaProperties header;
    if (header.Unpack(record.bytes.data(), static_cast<std::uint32_t>(record.bytes.size())) != S_OK ||
        header.GetObjectVersion() != 0) {
      // Such a header adds nothing to the totals, but the second pass still writes its bytes back
      // as they are.
      continue;
    }
    std::string mime = header.GetMimeTypeBytes();
    bool encrypted = false;
    if (EndsWithEncrypted(mime)) {
      // Only this copy loses the suffix, for the comparisons below; the header is packed with its
      // full type.
      mime.resize(mime.size() - (sizeof kEncryptedSuffix - 1));
      encrypted = collected.encrypted = true;
    }
    using N = CKVMediaProperties;
    // Stored values go in before the measured ones, so they serve as starting points for duration,
    // rates and preroll, while both packet sizes are replaced just below.
    for (const auto& stored : storedStreams_) {
      if (stored.first != stream.number) continue;
      CKVMediaProperties given;
      given.Unpack(stored.second.data(), static_cast<std::uint32_t>(stored.second.size()));
      for (N::Number n : {N::kMaxBitRate, N::kAvgBitRate, N::kMaxPacketSize, N::kAvgPacketSize, N::kStartTime, N::kPreroll, N::kDuration}) {
        header.Set(n, given.Get(n));
      }
      // Data of another length would change the size of a header that is rewritten in place.
      if (mime == "logical-fileinfo" && given.GetTypeSpecificData().size() == header.GetTypeSpecificData().size()) {
        header.SetTypeSpecificData(given.GetTypeSpecificData().data(), static_cast<std::uint32_t>(given.GetTypeSpecificData().size()));
      }
    }
    const RateModel& rate = stream.rate;
    const bool payload = stream.payloadBytes != 0;
    header.Set(N::kMaxPacketSize, stream.largestPayload);
    header.Set(N::kAvgPacketSize, stream.packets != 0 ? stream.payloadBytes / stream.packets : 0);

    std::uint32_t duration = header.Get(N::kDuration);
    // With user set, a given duration of 5000 against a measured end of 7000 becomes 7000 on the
    // final call. On an earlier call it stays 5000, and largestEnd drops to 5000 too, which then
    // limits the preroll and the file's duration.
    if (stream.user == 0 || ((final || duration == 0) && duration < stream.largestEnd)) {
      duration = stream.largestEnd;
    } else {
      stream.largestEnd = duration;
    }
    header.Set(N::kDuration, duration);

    std::uint32_t avg = header.Get(N::kAvgBitRate);
    std::uint32_t max = header.Get(N::kMaxBitRate);
    // Keeps average and maximum different for variable-rate streams: 400 and 400 become 399 and
    // 400, while 1 and 1 become 1 and 2, so the average does not fall to 0.
    auto pullApart = [&] {
      if (avg != max) return;
      if (avg > 1) {
        --avg;
      } else {
        ++max;
      }
    };
    if (rate.variable) {
      avg = rate.AverageRate(rate.totalTime + rate.PrerollFrom(rate.levelA));
      if (max == 0) max = rate.rate == 0xFFFFFFFF ? rate.PeakRate() : rate.rate;
      if (payload) {
        if (avg == 0) avg = 1;
        if (max == 0) max = 1;
        pullApart();
      }
    }

    std::uint32_t preroll = header.Get(N::kPreroll);
    std::uint32_t addition = 0;
    if (!SkipsPreroll(mime)) {
      std::uint32_t p = rate.PrerollFrom(rate.levelB);
      // All ones counts as no result; left in, it would wrap when the video addition is added.
      if (p == 0xFFFFFFFF) p = 0;
      const bool video = mime == "video/x-qv-tavivideo";
      if (video) {
        addition = encrypted ? 1700 : 1024;
        p += addition;
        // Matters only where the given preroll is kept below, since other video takes p: an
        // encrypted stream given 500 gets 2200.
        if (preroll < addition) preroll += addition;
      }
      // Neither preroll may outlast the stream itself.
      p = std::min(p, stream.largestEnd);
      preroll = std::min(preroll, stream.largestEnd);
      // An encrypted constant-rate stream keeps the preroll it was given.
      const bool keepsPreroll = encrypted && !rate.variable && preroll != 0;
      if (!keepsPreroll) preroll = video ? p : std::max(p, preroll);
    }
    // Also reached by the types that skipped the calculation above, whose preroll comes straight
    // from the header.
    if (preroll > kMaxPreroll) {
      preroll = avg != 0 ? static_cast<std::uint32_t>(4000000.0 / avg * 8000.0) : kMaxPreroll;
      preroll = std::clamp(preroll, 1000u, kMaxPreroll);
    }
    if (!rate.variable) {
      // The video addition is left out of the measuring window: a preroll of 4024 with an addition
      // of 1024 is measured over 3000.
      const std::uint32_t window = preroll >= addition ? preroll - addition : preroll;
      const std::uint32_t measured = rate.AverageRate(window);
      // Without this test the all-ones result would win the comparison and become the rate.
      if (measured != 0xFFFFFFFF) avg = std::max(avg, measured);
      if (avg == 0 && payload) avg = 1;
      max = avg;
    }
    if (!rate.variable) {
      if (max != 0 && max < avg) max = avg;
    } else if (payload) {
      // Lowering the average can make the two equal again, so they are separated once more: 500
      // over 400 becomes 400, then 399.
      if (avg > max) avg = max;
      pullApart();
    }
    header.Set(N::kAvgBitRate, avg);
    header.Set(N::kMaxBitRate, max);
    header.Set(N::kPreroll, preroll);

    collected.maxBitRate += max;
    collected.avgBitRate += avg;
    collected.largestEnd = std::max(collected.largestEnd, stream.largestEnd);
    collected.preroll = std::max(collected.preroll, preroll);
    if (mime == "audio/x-qv-taviaudio" && !collected.version5) {
      const auto& data = header.GetTypeSpecificData();
      std::unique_ptr<CTATypeHeader> type(CreateTypeHeader(data.data(), static_cast<std::uint32_t>(data.size())));
      collected.version5 = type && type->GetObjectId() == FourCC(".ta5");
    }
    header.Pack(record.bytes.data(), static_cast<std::uint32_t>(record.bytes.size()));
  }

  HRESULT result = S_OK;
  for (std::size_t i = 0; i < headers_.size() && SUCCEEDED(result); ++i) {
    HeaderRecord& record = headers_[i];
    // Too short to hold an id and size, so it is neither read nor written.
    if (record.bytes.size() < CKVChunk::kHeaderSize) continue;
    const std::uint32_t id = ReadU32At(record.bytes.data());
    std::uint32_t length = static_cast<std::uint32_t>(record.bytes.size());
    if (id == FourCC("DATA")) {
      CKVDataHeader data;
      data.Unpack(record.bytes.data(), length);
      data.SetPacketCount(packetCount_);
      data.Pack(record.bytes.data(), length);
      // Written after Pack so that this size stands: data from 500 to an end at 9500 gives 9000,
      // chunk header included.
      ByteWriter(record.bytes.data() + 4).U32(endOfData_ - dataOffset_);
    } else if (id == FourCC("CONT") && storedContent_.size() == record.bytes.size()) {
      // Replaced only at equal size, because a longer or shorter chunk would overrun the next
      // header or leave a gap.
      record.bytes = storedContent_;
    } else if (id == FourCC("PROP")) {
      CKVProperties props;
      props.Unpack(record.bytes.data(), length);
      if (props.GetObjectVersion() == 0) {
        std::uint32_t duration = collected.largestEnd;
        // A limit of 0 means none.
        if (durationLimit_ != 0) duration = std::min(duration, durationLimit_);
        props.SetDuration(duration);
        props.SetPreroll(collected.preroll);
        props.SetMaxPacketSize(largestPayload_);
        props.SetAvgPacketSize(packetCount_ != 0 ? payloadTotal_ / packetCount_ : 0);
        props.SetPacketCount(packetCount_);
        props.SetDataOffset(dataOffset_);
        props.SetIndexOffset(endOfData_);
        props.SetStreamCount(static_cast<std::uint16_t>(streams_.size()));
        // The totals can raise the rates already in the header but never lower them; 5000 stands
        // in only when both sources are 0.
        std::uint32_t avg = std::max(props.GetAvgBitRate(), collected.avgBitRate);
        std::uint32_t max = std::max(props.GetMaxBitRate(), collected.maxBitRate);
        if (avg == 0) avg = 5000;
        if (max == 0) max = 5000;
        props.SetAvgBitRate(avg);
        props.SetMaxBitRate(std::max(max, avg));
        props.Pack(record.bytes.data(), length);
      }
    } else if (id == FourCC(".KVF") || id == FourCC(".KVS")) {
      CKVFileHeader header;
      header.Unpack(record.bytes.data(), length);
      if (header.GetObjectVersion() <= 1) {
        header.SetHeaderCount(GetHeaderCount());
        if (collected.version5) header.SetObjectVersion(1);
        header.SetFileVersion(std::max(header.GetFileVersion(), fileVersion_));
        header.Pack(record.bytes.data(), length);
        // One encrypted stream is enough to change the file's id, and this comes after Pack so
        // that it is not overwritten.
        if (collected.encrypted) ByteWriter(record.bytes.data()).U32(FourCC(".KVS"));
      }
    }
    result = SeekOutput(record.offset);
    if (SUCCEEDED(result)) result = WriteBytes(record.bytes.data(), length);
  }

  if (SUCCEEDED(result)) result = SeekOutput(endOfData_);
  std::uint32_t offset = endOfData_;
  for (std::size_t slot = 0; slot < streams_.size() && SUCCEEDED(result); ++slot) {
    const StreamRecord& stream = streams_[slot];
    // Each record written below takes 2 + 4 + 4 + 4 = 14 bytes, and kRecordSize must agree. Three
    // records then make 62 bytes, and a stream without records still gets its 20-byte header,
    // which keeps chunks in step with the stream slots ReadIndex fills.
    const std::uint32_t size = 20 + CKVIndexHeader::kRecordSize * static_cast<std::uint32_t>(stream.index.size());
    CKVIndexHeader header;
    header.SetRecordCount(static_cast<std::uint32_t>(stream.index.size()));
    header.SetStreamNumber(stream.indexStream);
    // Links to the chunk that follows directly: one at 10000 of 62 bytes names 10062. The last
    // names 0, where ReadIndex stops.
    header.SetNextIndexOffset(slot + 1 < streams_.size() ? offset + size : 0);
    std::vector<std::uint8_t> bytes(size);
    header.Pack(bytes.data(), size);
    ByteWriter(bytes.data() + 4).U32(size);
    ByteWriter writer(bytes.data() + 20);
    for (const IndexRecord& record : stream.index) {
      writer.U16(record.version);
      writer.U32(record.timestamp);
      writer.U32(record.offset);
      writer.U32(record.packet);
    }
    result = WriteBytes(bytes.data(), size);
    offset += size;
  }
  // Flushed here so that a failure to write out buffered bytes still reaches the returned status.
  if (SUCCEEDED(result) && file_->Flush() != 0) result = E_FAIL;
  return SetStatus(result);
}

}  // namespace editor
