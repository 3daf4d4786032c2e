#pragma once
// The format reader: a media file's stream headers, audio step and packets
// (IKVFF2Reader) and its properties header (IKVFF2File). Open reads the
// header chunks only; the packet side opens on the first packet request.
#include <memory>
#include <string>
#include <vector>

#include "HeaderSet.h"
#include "core/com/AggregatableObject.h"
#include "kvtools/KVToolsFaces.h"
#include "media/FileReader.h"

namespace kvtools {

class FormatReader : public AddFaces<AggregatableObject, IKVFF2Reader, IKVFF2File> {
 public:
  HRESULT STDMETHODCALLTYPE Open(const char* path) override;
  HRESULT STDMETHODCALLTYPE Close() override;
  HRESULT STDMETHODCALLTYPE GetRateType(std::uint32_t* type) override;
  HRESULT STDMETHODCALLTYPE GetPairCount(std::uint32_t* count) override;
  HRESULT STDMETHODCALLTYPE GetPair(std::uint32_t index, std::uint16_t* first, std::uint16_t* second) override;
  HRESULT STDMETHODCALLTYPE GetStreamCount(std::uint32_t* count) override;
  HRESULT STDMETHODCALLTYPE GetStreamHeader(std::uint32_t index, KVStreamHeader* header) override;
  HRESULT STDMETHODCALLTYPE GetStreamHeaderByNumber(std::uint16_t number, KVStreamHeader* header) override;
  HRESULT STDMETHODCALLTYPE GetAudioStep(std::uint16_t* stream, double* step, std::uint32_t* count) override;
  HRESULT STDMETHODCALLTYPE SeekStream(std::uint16_t stream, std::uint32_t time) override;
  HRESULT STDMETHODCALLTYPE GetMaxPacketSize(std::uint32_t* size) override;
  HRESULT STDMETHODCALLTYPE ReadPacket(std::uint8_t* buffer, std::uint32_t size, std::uint32_t* length,
                                       std::uint16_t* stream, std::uint32_t* time) override;
  HRESULT STDMETHODCALLTYPE ReadPacketFlags(std::uint8_t* buffer, std::uint32_t size, std::uint32_t* length,
                                            std::uint16_t* stream, std::uint32_t* time, std::uint16_t* flags) override;
  HRESULT STDMETHODCALLTYPE GetPropertiesHeader(const std::uint8_t** bytes, std::uint32_t* size) override;

 private:
  struct Record {
    std::string name, mime;
    KVMediaRecord face{};
  };

  HRESULT OpenPackets();
  HRESULT FillHeader(std::size_t index, KVStreamHeader* header);
  // The first audio stream's index in the headers, or -1.
  int FirstAudio() const;

  std::string path_;
  std::unique_ptr<HeaderSet> headers_;
  std::vector<std::unique_ptr<Record>> records_;
  std::unique_ptr<editor::CKVStreamReader> packets_;
};

HRESULT CreateFormatReader(IUnknown** out);

// Whether a stream of this MIME type is video or audio, as the editor types them.
bool IsVideoType(const std::string& mime);
bool IsAudioType(const std::string& mime);
// Whether a stream of this MIME type makes its file multi-rate.
bool IsLogicalType(const std::string& mime);

}  // namespace kvtools
