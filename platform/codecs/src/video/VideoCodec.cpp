// A stand-in video codec, built once per codec id (VIDEO_CODEC_CODE, its
// four characters, and VIDEO_CODEC_NAME). Its "encoding" keeps every eighth
// byte of a frame (every second one of a keyframe), so sizes are real and
// predictable; each encoded frame goes to the stream's data callback, its
// preview to the preview callback, before Input returns.
#include <chrono>
#include <cstring>
#include <new>
#include <vector>

#include "codecs/CodecEntries.h"

namespace {

// The build supplies the code as a string literal. Four characters and the terminator make the 5
// bytes asserted below, so the stream header can copy exactly four.
constexpr char kCode[] = VIDEO_CODEC_CODE;
constexpr char kName[] = VIDEO_CODEC_NAME;
static_assert(sizeof kCode == 5, "a codec code is four characters");

constexpr std::uint32_t kPropertyKeyframeInterval = 1;
constexpr std::uint32_t kPropertyFrameRate = 2;  // 16.16 fixed point
constexpr std::uint32_t kHeaderSize = 30;

// Counts its open streams, because each of them keeps a plain pointer back to it.
struct Codec {
  int streams = 0;
};

// QVCodec_StreamOpen fills the first four members by position and leaves the rest to their
// defaults, so the order of those four matters.
struct Stream {
  Codec* codec;
  std::uint32_t flavor;
  std::uint32_t width;
  std::uint32_t height;
  QVDataCallback data = nullptr;
  QVPreviewCallback preview = nullptr;
  void* owner = nullptr;
  std::uint32_t packetSize = 0;
  std::uint32_t keyframeInterval = 10;
  // 15 frames a second in 16.16 fixed point, which is 983040.
  std::uint32_t frameRate = 15u << 16;
  std::uint32_t frames = 0;
  std::uint32_t encodedSize = 0;
  std::uint32_t encodeMicroseconds = 0;
  // Reused from frame to frame. A sample's data points into it, so a data callback must copy what
  // it wants to keep before it returns.
  std::vector<std::uint8_t> output;
};

Stream* FromHandle(QVStreamHandle handle) { return static_cast<Stream*>(handle); }

// Writes the lowest byte last, working backwards: 640 in two bytes becomes 02 80. Bits above the
// given width are dropped.
void PutBig(std::uint8_t* at, std::uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) {
    at[i] = static_cast<std::uint8_t>(value);
    value >>= 8;
  }
}

}  // namespace

extern "C" {

HRESULT __cdecl QVCodec_Open(QVCodecHandle* codec) {
  if (codec == nullptr) return E_POINTER;
  *codec = new (std::nothrow) Codec();
  return *codec != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT __cdecl QVCodec_Close(QVCodecHandle codec) {
  if (codec == nullptr) return E_POINTER;
  // An open stream would be left pointing at a deleted codec, so the streams have to be closed
  // first.
  if (static_cast<Codec*>(codec)->streams != 0) return E_UNEXPECTED;
  delete static_cast<Codec*>(codec);
  return S_OK;
}

HRESULT __cdecl QVCodec_GetUIName(QVCodecHandle, char* name, std::uint32_t size) {
  if (name == nullptr || size == 0) return E_INVALIDARG;
  std::strncpy(name, kName, size - 1);
  // strncpy adds no terminator when it cuts a name short, so the last byte is set here. A size of
  // 4 keeps at most three characters.
  name[size - 1] = '\0';
  return S_OK;
}

HRESULT __cdecl QVCodec_StreamOpen(QVCodecHandle codec, std::uint32_t flavor, std::uint32_t width,
                                   std::uint32_t height, QVStreamHandle* stream) {
  if (codec == nullptr || stream == nullptr) return E_POINTER;
  *stream = nullptr;
  // I420 halves both sides for its color planes, so they must be even. The limit of 4096 also
  // keeps width * height * 3 within 32 bits.
  if (width == 0 || height == 0 || width > 4096 || height > 4096 || width % 2 != 0 || height % 2 != 0) {
    return E_INVALIDARG;
  }
  auto* opened = new (std::nothrow) Stream{static_cast<Codec*>(codec), flavor, width, height};
  if (opened == nullptr) return E_OUTOFMEMORY;
  // Counted only once the stream exists, so a failed open does not keep the codec from closing.
  ++opened->codec->streams;
  *stream = opened;
  return S_OK;
}

HRESULT __cdecl QVStream_Close(QVStreamHandle stream) {
  if (stream == nullptr) return E_POINTER;
  // The count goes down before the delete, since the codec is reached through the stream.
  --FromHandle(stream)->codec->streams;
  delete FromHandle(stream);
  return S_OK;
}

HRESULT __cdecl QVStream_SetDataCallback(QVStreamHandle stream, QVDataCallback data, QVPreviewCallback preview,
                                         void* owner) {
  if (stream == nullptr) return E_POINTER;
  Stream& s = *FromHandle(stream);
  // All three are replaced together. Either callback may be null, and QVStream_Input then skips
  // it.
  s.data = data;
  s.preview = preview;
  s.owner = owner;
  return S_OK;
}

HRESULT __cdecl QVStream_GetStreamHeaderSize(QVStreamHandle stream, std::uint32_t* size) {
  if (stream == nullptr || size == nullptr) return E_POINTER;
  *size = kHeaderSize;
  return S_OK;
}

// The stream's type-specific data: size, "VIDO", code, width, height, bit
// count, and the frame rate at 22, big-endian.
HRESULT __cdecl QVStream_GetStreamHeader(QVStreamHandle stream, std::uint8_t* header, std::uint32_t size) {
  if (stream == nullptr || header == nullptr) return E_POINTER;
  if (size < kHeaderSize) return HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER);
  const Stream& s = *FromHandle(stream);
  // Bytes 18 to 21 and 26 to 29 are not written below and stay zero.
  std::memset(header, 0, kHeaderSize);
  PutBig(header, kHeaderSize, 4);
  std::memcpy(header + 4, "VIDO", 4);
  std::memcpy(header + 8, kCode, 4);
  PutBig(header + 12, s.width, 2);
  PutBig(header + 14, s.height, 2);
  PutBig(header + 16, 12, 2);
  // The default rate is written as 00 0F 00 00.
  PutBig(header + 22, s.frameRate, 4);
  return S_OK;
}

HRESULT __cdecl QVStream_Input(QVStreamHandle stream, const std::uint8_t* frame, std::uint32_t size,
                               std::uint32_t timestamp, std::uint32_t endOfStream) {
  if (stream == nullptr) return E_POINTER;
  Stream& s = *FromHandle(stream);
  const std::uint32_t frameSize = s.width * s.height * 3 / 2;
  // The size counts only when there is a frame: 320 x 240 needs exactly 115200 bytes. A null frame
  // is allowed, to end the stream without a picture.
  if (frame != nullptr && size != frameSize) return E_INVALIDARG;
  const auto started = std::chrono::steady_clock::now();
  VideoFrameSample sample = {};
  sample.timestamp = timestamp;
  sample.endOfStream = endOfStream;
  sample.segmentCount = 1;
  if (frame != nullptr) {
    // The first frame is a keyframe, then with the default interval frames 10, 20 and so on. The
    // interval cannot be zero here, as QVStream_SetProperty refuses that.
    const bool key = s.frames % s.keyframeInterval == 0;
    const std::uint32_t step = key ? 2 : 8;
    // The division rounds down, so i * step stays inside the frame. 115200 bytes give 57600 for a
    // keyframe and 14400 for another frame.
    s.output.resize(frameSize / step);
    for (std::uint32_t i = 0; i < s.output.size(); ++i) s.output[i] = frame[i * step];
    sample.length = static_cast<std::uint32_t>(s.output.size());
    sample.data = s.output.data();
    sample.flags = key ? kVideoKeyframe : 0;
    // Counted before the callbacks run, so a frame whose data callback fails still moves the
    // keyframe rhythm on.
    ++s.frames;
  }
  // Both figures are stored before the callbacks, so the time leaves the callbacks out. A call
  // without a frame sets the size to 0.
  s.encodedSize = sample.length;
  s.encodeMicroseconds = static_cast<std::uint32_t>(
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count());
  HRESULT result = S_OK;
  // Without a frame, a sample goes out only at the end of the stream, with null data and length 0.
  // Otherwise the call sends nothing and succeeds.
  if (s.data != nullptr && (frame != nullptr || endOfStream != 0)) result = s.data(s.owner, s.codec, &sample);
  // The preview follows only a frame that the data callback accepted, or that had no data
  // callback; its own result is not passed on.
  if (SUCCEEDED(result) && frame != nullptr && s.preview != nullptr) {
    const VideoPreviewInfo preview = {s.width, s.height, timestamp};
    s.preview(s.owner, s.codec, &preview);
  }
  return result;
}

HRESULT __cdecl QVStream_SetOutputPacketSize(QVStreamHandle stream, std::uint32_t size) {
  if (stream == nullptr) return E_POINTER;
  FromHandle(stream)->packetSize = size;
  return S_OK;
}

HRESULT __cdecl QVStream_GetInputBufferSize(QVStreamHandle stream, std::uint32_t* size) {
  if (stream == nullptr || size == nullptr) return E_POINTER;
  *size = FromHandle(stream)->width * FromHandle(stream)->height * 3 / 2;
  return S_OK;
}

HRESULT __cdecl QVStream_GetProperty(QVStreamHandle stream, std::uint32_t property, std::uint32_t* value) {
  if (stream == nullptr || value == nullptr) return E_POINTER;
  const Stream& s = *FromHandle(stream);
  switch (property) {
    case kQVPropertyEncodedSize: *value = s.encodedSize; return S_OK;
    case kQVPropertyEncodeTime: *value = s.encodeMicroseconds; return S_OK;
    case kPropertyKeyframeInterval: *value = s.keyframeInterval; return S_OK;
    case kPropertyFrameRate: *value = s.frameRate; return S_OK;
    default: return E_INVALIDARG;
  }
}

HRESULT __cdecl QVStream_SetProperty(QVStreamHandle stream, std::uint32_t property, std::uint32_t value) {
  if (stream == nullptr) return E_POINTER;
  Stream& s = *FromHandle(stream);
  // A new interval applies to the running frame count: set to 5 after 12 frames, the next keyframe
  // is frame 15, counting from 0.
  if (property == kPropertyKeyframeInterval && value != 0) {
    s.keyframeInterval = value;
    return S_OK;
  }
  if (property == kPropertyFrameRate && value != 0) {
    s.frameRate = value;
    return S_OK;
  }
  // A zero value ends here, and so do the encoded size and encode time, which can only be read.
  return E_INVALIDARG;
}

HRESULT __cdecl QVStream_GetIQVUnknown(QVStreamHandle stream, IUnknown** out) {
  if (stream == nullptr || out == nullptr) return E_POINTER;
  *out = nullptr;  // this codec offers no further interface
  return E_NOINTERFACE;
}

}  // extern "C"
