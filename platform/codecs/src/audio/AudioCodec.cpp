// The stand-in audio codec "tvau": four flavors of 16-bit PCM that its
// encoder and decoder pass through unchanged, block by block.
#include <cstring>
#include <new>

#include "codecs/CodecEntries.h"

namespace {

// One row of the flavor table. TAGetFlavorProperty hands out pointers straight to these fields, so
// their types fix the sizes a caller sees: 4 bytes for bitRate and property19, 2 for kind, 10 for
// format.
struct Flavor {
  const char* name;
  const char* description;
  std::uint32_t bitRate;
  TAFormatRecord format;
  std::uint16_t kind;
  std::uint32_t property19;
};

// Kinds 0 music, 1 voice, 2 both; kind 4 is one no kind mask selects.
constexpr Flavor kFlavors[] = {
    {"Music 64 kbps", "Stereo music at 22 kHz", 64000, {1, 22050, 16, 2}, 0, 1},
    {"Voice 8 kbps", "Mono voice at 8 kHz", 8000, {1, 8000, 16, 1}, 1, 2},
    {"Voice and music 32 kbps", "Mono voice and music at 16 kHz", 32000, {1, 16000, 16, 1}, 2, 3},
    {"Reserved", "Not offered to encoders", 1000, {1, 8000, 8, 1}, 4, 0},
};
// Valid flavor numbers are 0 to 3; whatever takes a number from outside checks it against this
// count.
constexpr std::uint16_t kFlavorCount = sizeof kFlavors / sizeof kFlavors[0];

// The state behind one handle. The flavor starts at 0 and TASetFlavor stores only numbers in
// range, which is why TAInitEncoder can index the table without a check.
struct Codec {
  std::uint16_t flavor = 0;
  bool encoding = false;
  bool decoding = false;
  // Kept in the codec and not in the table, so the pointer given out for it ends with
  // TACloseCodec.
  std::uint32_t extended = 0x0600;
};

Codec* FromHandle(TACodecHandle handle) { return static_cast<Codec*>(handle); }

// Encoding and decoding pass the bytes through while their side is set up.
HRESULT PassThrough(TACodecHandle codec, bool Codec::*ready, const std::uint8_t* input, std::uint32_t inputSize,
                    std::uint8_t* output, std::uint32_t* outputSize) {
  if (codec == nullptr) return E_POINTER;
  // The member pointer picks the flag, so one body serves both directions. A call before the
  // matching init, or after the matching free, ends here.
  if (!(FromHandle(codec)->*ready)) return E_UNEXPECTED;
  if (input == nullptr || output == nullptr || outputSize == nullptr) return E_POINTER;
  // The caller passes the room in outputSize and gets back the bytes written. 512 bytes of input
  // with room for 511 fail, and the size stays 511.
  if (*outputSize < inputSize) return HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER);
  // A plain memcpy, so the two buffers must not overlap.
  std::memcpy(output, input, inputSize);
  *outputSize = inputSize;
  return S_OK;
}

}  // namespace

extern "C" {

// The non-throwing new keeps an exception from leaving a C entry point; on failure the caller's
// handle is null.
HRESULT __cdecl TAOpenCodec2(TACodecHandle* codec, const char*) {
  if (codec == nullptr) return E_POINTER;
  *codec = new (std::nothrow) Codec();
  return *codec != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT __cdecl TACloseCodec(TACodecHandle codec) {
  // Deleting null does nothing, so a null handle also answers S_OK.
  delete FromHandle(codec);
  return S_OK;
}

HRESULT __cdecl TASetPwd(TACodecHandle codec, const char*) { return codec != nullptr ? S_OK : E_POINTER; }

std::uint16_t __cdecl TAGetNumberOfFlavors2(TACodecHandle) { return kFlavorCount; }

std::uint16_t __cdecl TAGetNumberOfFlavors() { return kFlavorCount; }

HRESULT __cdecl TAGetFlavorProperty(TACodecHandle codec, std::uint16_t flavor, std::uint16_t property,
                                    const void** data, std::uint32_t* size) {
  if (codec == nullptr || data == nullptr || size == nullptr) return E_POINTER;
  if (flavor >= kFlavorCount) return E_INVALIDARG;
  const Flavor& f = kFlavors[flavor];
  switch (property) {
    // Text sizes count the terminator: "Voice 8 kbps" has 12 characters and answers 13.
    case kTAFlavorName:
      *data = f.name;
      *size = static_cast<std::uint32_t>(std::strlen(f.name) + 1);
      return S_OK;
    case kTAFlavorDescription:
      *data = f.description;
      *size = static_cast<std::uint32_t>(std::strlen(f.description) + 1);
      return S_OK;
    case kTAFlavorBitRate:
      *data = &f.bitRate;
      *size = sizeof f.bitRate;
      return S_OK;
    // One record answers for both sides, since the bytes come out in the format they went in.
    case kTAFlavorFormat:
    case kTAFlavorOutputFormat:
      *data = &f.format;
      *size = sizeof f.format;
      return S_OK;
    case kTAFlavorKind:
      *data = &f.kind;
      *size = sizeof f.kind;
      return S_OK;
    case kTAFlavorProperty19:
      *data = &f.property19;
      *size = sizeof f.property19;
      return S_OK;
    case kTAFlavorExtended:
      *data = &FromHandle(codec)->extended;
      *size = sizeof(std::uint32_t);
      return S_OK;
    // The outputs are cleared for a property that is not listed. The code returned has its top bit
    // set, so FAILED is true for it and a caller must compare the value itself.
    default:
      *data = nullptr;
      *size = 0;
      return TA_S_NO_PROPERTY;
  }
}

HRESULT __cdecl TASetFlavor(TACodecHandle codec, std::uint16_t flavor) {
  if (codec == nullptr) return E_POINTER;
  if (flavor >= kFlavorCount) return E_INVALIDARG;
  FromHandle(codec)->flavor = flavor;
  return S_OK;
}

HRESULT __cdecl TAInitEncoder(TACodecHandle codec, const TAFormatRecord* input) {
  if (codec == nullptr || input == nullptr) return E_POINTER;
  const TAFormatRecord& format = kFlavors[FromHandle(codec)->flavor].format;
  // Checked against the flavor selected at this moment, so TASetFlavor comes first. Flavor 0 takes
  // 22050 Hz with 2 channels and refuses 44100 Hz. A refusal leaves the encoding flag as it was.
  if (input->sampleRate != format.sampleRate || input->channels != format.channels) return E_INVALIDARG;
  FromHandle(codec)->encoding = true;
  return S_OK;
}

HRESULT __cdecl TAEncode(TACodecHandle codec, const std::uint8_t* input, std::uint32_t inputSize,
                         std::uint8_t* output, std::uint32_t* outputSize) {
  return PassThrough(codec, &Codec::encoding, input, inputSize, output, outputSize);
}

HRESULT __cdecl TAFreeEncoder(TACodecHandle codec) {
  if (codec == nullptr) return E_POINTER;
  // Only the encoding side ends; a decoder set up on the same handle goes on. Repeating the call
  // changes nothing.
  FromHandle(codec)->encoding = false;
  return S_OK;
}

HRESULT __cdecl TAInitDecoder(TACodecHandle codec, const TAFormatRecord* output) {
  if (codec == nullptr || output == nullptr) return E_POINTER;
  FromHandle(codec)->decoding = true;
  return S_OK;
}

HRESULT __cdecl TADecode(TACodecHandle codec, const std::uint8_t* input, std::uint32_t inputSize,
                         std::uint8_t* output, std::uint32_t* outputSize) {
  return PassThrough(codec, &Codec::decoding, input, inputSize, output, outputSize);
}

// The output buffer is not touched and may be null; neither side needs to be set up.
HRESULT __cdecl TAFlush(TACodecHandle codec, std::uint8_t*, std::uint32_t* outputSize) {
  if (codec == nullptr || outputSize == nullptr) return E_POINTER;
  *outputSize = 0;  // a pass-through codec holds nothing back
  return S_OK;
}

HRESULT __cdecl TAFreeDecoder(TACodecHandle codec) {
  if (codec == nullptr) return E_POINTER;
  FromHandle(codec)->decoding = false;
  return S_OK;
}

}  // extern "C"
