#pragma once
// The entry points of the codec DLLs in the Codecs folder, as the stand-ins
// export them and the editor's binder resolves them by name.
//
// Audio codec DLLs, "<id>3260.dll": TAOpenCodec2, TACloseCodec, TASetPwd,
// TAGetNumberOfFlavors2 (older DLLs: TAGetNumberOfFlavors), TAGetFlavorProperty,
// TASetFlavor, TAInitEncoder, TAEncode, TAFreeEncoder, TAInitDecoder,
// TADecode, TAFlush, TAFreeDecoder. A DLL whose version resource value
// "LibraryType" is "TACodecHelper" serves codecs and is none itself.
//
// Video codec DLLs, "<id>3260.DLL" (or "TA32<id>.DLL"): QVCodec_Open,
// QVCodec_Close, QVCodec_StreamOpen, QVStream_Close, QVStream_SetDataCallback,
// QVStream_GetStreamHeaderSize, QVStream_GetStreamHeader, QVStream_Input,
// QVStream_SetOutputPacketSize, QVStream_GetInputBufferSize,
// QVStream_GetProperty, QVStream_SetProperty, QVStream_GetIQVUnknown,
// QVCodec_GetUIName.
#include <windows.h>
#include <unknwn.h>

#include <cstdint>

// ---- Audio ---------------------------------------------------------------

using TACodecHandle = void*;

// Flavor properties.
enum TAFlavorProperty : std::uint16_t {
  kTAFlavorName = 0,         // text
  kTAFlavorBitRate = 1,      // 4 bytes
  kTAFlavorFormat = 2,       // TAFormatRecord
  kTAFlavorOutputFormat = 3, // TAFormatRecord
  kTAFlavorDescription = 4,  // text
  kTAFlavorKind = 5,         // 2 bytes: 0 music, 1 voice, 2 both, 3 special
  kTAFlavorProperty19 = 19,  // 4 bytes
  kTAFlavorExtended = 1000,  // 4 bytes
};

#pragma pack(push, 1)
struct TAFormatRecord {
  std::uint16_t formatTag;
  std::uint32_t sampleRate;
  std::uint16_t bitsPerSample;
  std::uint16_t channels;
};
#pragma pack(pop)
static_assert(sizeof(TAFormatRecord) == 10, "a flavor's format record is 10 bytes");

// A flavor that has no such property answers this (and counts as success).
inline constexpr HRESULT TA_S_NO_PROPERTY = static_cast<HRESULT>(0x80040245L);

using TAOpenCodec2Proc = HRESULT(__cdecl*)(TACodecHandle* codec, const char* folder);
using TACloseCodecProc = HRESULT(__cdecl*)(TACodecHandle codec);
using TASetPwdProc = HRESULT(__cdecl*)(TACodecHandle codec, const char* password);
using TAGetNumberOfFlavors2Proc = std::uint16_t(__cdecl*)(TACodecHandle codec);
using TAGetNumberOfFlavorsProc = std::uint16_t(__cdecl*)();
// The property's bytes stay valid while the codec is open.
using TAGetFlavorPropertyProc = HRESULT(__cdecl*)(TACodecHandle codec, std::uint16_t flavor, std::uint16_t property,
                                                  const void** data, std::uint32_t* size);
using TASetFlavorProc = HRESULT(__cdecl*)(TACodecHandle codec, std::uint16_t flavor);
// Encoders and decoders work on whole blocks of the flavor's format.
using TAInitEncoderProc = HRESULT(__cdecl*)(TACodecHandle codec, const TAFormatRecord* input);
using TAEncodeProc = HRESULT(__cdecl*)(TACodecHandle codec, const std::uint8_t* input, std::uint32_t inputSize,
                                       std::uint8_t* output, std::uint32_t* outputSize);
using TAFreeEncoderProc = HRESULT(__cdecl*)(TACodecHandle codec);
using TAInitDecoderProc = HRESULT(__cdecl*)(TACodecHandle codec, const TAFormatRecord* output);
using TADecodeProc = HRESULT(__cdecl*)(TACodecHandle codec, const std::uint8_t* input, std::uint32_t inputSize,
                                       std::uint8_t* output, std::uint32_t* outputSize);
using TAFlushProc = HRESULT(__cdecl*)(TACodecHandle codec, std::uint8_t* output, std::uint32_t* outputSize);
using TAFreeDecoderProc = HRESULT(__cdecl*)(TACodecHandle codec);

// ---- Video ---------------------------------------------------------------

using QVCodecHandle = void*;
using QVStreamHandle = void*;

// An encoded frame a stream hands to its data callback. Flag bit 1 marks a
// keyframe; more than one segment means the codec split the frame itself.
struct VideoFrameSample {
  std::uint32_t length;
  std::uint8_t* data;
  std::uint32_t timestamp;
  std::uint16_t flags;
  std::uint32_t endOfStream;
  std::uint8_t segmentCount;
};

inline constexpr std::uint16_t kVideoKeyframe = 0x0002;

// The preview of the frame last encoded.
struct VideoPreviewInfo {
  std::uint32_t width;
  std::uint32_t height;
  std::uint32_t timestamp;
};

// Stream properties: bytes of the frame last encoded, and its encode time in
// microseconds.
inline constexpr std::uint32_t kQVPropertyEncodedSize = 0x1000B;
inline constexpr std::uint32_t kQVPropertyEncodeTime = 0x10014;

// The stream's owner receives each encoded frame (`frame` null with the
// preview) and gives the frame's data back by returning.
using QVDataCallback = HRESULT(__cdecl*)(void* owner, QVCodecHandle codec, const VideoFrameSample* frame);
using QVPreviewCallback = HRESULT(__cdecl*)(void* owner, QVCodecHandle codec, const VideoPreviewInfo* preview);

using QVCodec_OpenProc = HRESULT(__cdecl*)(QVCodecHandle* codec);
using QVCodec_CloseProc = HRESULT(__cdecl*)(QVCodecHandle codec);
using QVCodec_StreamOpenProc = HRESULT(__cdecl*)(QVCodecHandle codec, std::uint32_t flavor, std::uint32_t width,
                                                 std::uint32_t height, QVStreamHandle* stream);
using QVStream_CloseProc = HRESULT(__cdecl*)(QVStreamHandle stream);
using QVStream_SetDataCallbackProc = HRESULT(__cdecl*)(QVStreamHandle stream, QVDataCallback data,
                                                       QVPreviewCallback preview, void* owner);
using QVStream_GetStreamHeaderSizeProc = HRESULT(__cdecl*)(QVStreamHandle stream, std::uint32_t* size);
using QVStream_GetStreamHeaderProc = HRESULT(__cdecl*)(QVStreamHandle stream, std::uint8_t* header,
                                                       std::uint32_t size);
// One raw frame (width x height x 3 / 2 bytes of I420) at `timestamp`; the
// encoded frame goes to the data callback before this returns.
using QVStream_InputProc = HRESULT(__cdecl*)(QVStreamHandle stream, const std::uint8_t* frame, std::uint32_t size,
                                             std::uint32_t timestamp, std::uint32_t endOfStream);
using QVStream_SetOutputPacketSizeProc = HRESULT(__cdecl*)(QVStreamHandle stream, std::uint32_t size);
using QVStream_GetInputBufferSizeProc = HRESULT(__cdecl*)(QVStreamHandle stream, std::uint32_t* size);
using QVStream_GetPropertyProc = HRESULT(__cdecl*)(QVStreamHandle stream, std::uint32_t property,
                                                   std::uint32_t* value);
using QVStream_SetPropertyProc = HRESULT(__cdecl*)(QVStreamHandle stream, std::uint32_t property,
                                                   std::uint32_t value);
using QVStream_GetIQVUnknownProc = HRESULT(__cdecl*)(QVStreamHandle stream, IUnknown** out);
// The codec's display name in `name` (`size` bytes, terminated).
using QVCodec_GetUINameProc = HRESULT(__cdecl*)(QVCodecHandle codec, char* name, std::uint32_t size);
