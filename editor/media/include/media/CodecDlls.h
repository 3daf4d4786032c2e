#pragma once
// Codec DLL objects: a codec DLL of the Codecs folder loaded by a name built
// from the codec's id, with its entries resolved by name (see
// codecs/CodecEntries.h). A missing entry fails the load with E_FAIL.
#include <windows.h>

#include <cstdint>
#include <string>

#include "codecs/CodecEntries.h"
#include "media/DllAccess.h"

namespace editor {

inline constexpr unsigned kCodecsDllType = 2;

// An audio codec: "<id>3260.dll" ("14_4" for the id "lpcJ").
class AudioCodecDll {
 public:
  AudioCodecDll() = default;
  AudioCodecDll(const AudioCodecDll&) = delete;
  AudioCodecDll& operator=(const AudioCodecDll&) = delete;
  ~AudioCodecDll() { Close(); }

  // S_FALSE (nothing loaded) for a DLL whose version resource marks it as a
  // codec helper.
  HRESULT Load(std::uint32_t id);
  HRESULT Open();
  void Close();
  std::uint16_t FlavorCount();
  HRESULT FlavorProperty(std::uint16_t flavor, std::uint16_t property, const void** data, std::uint32_t* size);

  std::uint32_t Id() const { return id_; }

  // The file stem of an audio codec id.
  static std::string FileStem(std::uint32_t id);
  // Whether the version resource's "LibraryType" says "TACodecHelper".
  static bool IsCodecHelper(const char* path);

 private:
  struct Entries {
    TAOpenCodec2Proc open;
    TACloseCodecProc close;
    TASetPwdProc setPassword;
    TAGetNumberOfFlavors2Proc flavorCount2;
    TAGetNumberOfFlavorsProc flavorCount;
    TAGetFlavorPropertyProc flavorProperty;
    TASetFlavorProc setFlavor;
    TAInitEncoderProc initEncoder;
    TAEncodeProc encode;
    TAFreeEncoderProc freeEncoder;
    TAInitDecoderProc initDecoder;
    TADecodeProc decode;
    TAFlushProc flush;
    TAFreeDecoderProc freeDecoder;
  };

  DllLoader loader_;
  Entries entries_ = {};
  TACodecHandle codec_ = nullptr;
  std::uint32_t id_ = 0;
};

// A video codec: "<id>3260.DLL", else "TA32<id>.DLL", or the DLL the
// registry names.
class VideoCodecDll {
 public:
  static constexpr std::uint32_t kNameSize = 32;

  VideoCodecDll() = default;
  VideoCodecDll(const VideoCodecDll&) = delete;
  VideoCodecDll& operator=(const VideoCodecDll&) = delete;
  ~VideoCodecDll() { Close(); }

  // `dllName` null: the name built from the id.
  HRESULT Load(std::uint32_t id, const char* dllName, std::uint32_t flavors = 1);
  HRESULT Open(QVCodecHandle* codec = nullptr);
  void Close();
  std::uint32_t FlavorCount() const { return flavors_; }
  // The codec's display name, at most kNameSize characters with the NUL;
  // E_INVALIDARG for a null buffer.
  HRESULT GetName(char* buffer, std::uint32_t size);

  std::uint32_t Id() const { return id_; }

  struct Entries {
    QVCodec_OpenProc open;
    QVCodec_CloseProc close;
    QVCodec_StreamOpenProc streamOpen;
    QVStream_CloseProc streamClose;
    QVStream_SetDataCallbackProc setDataCallback;
    QVStream_GetStreamHeaderSizeProc getStreamHeaderSize;
    QVStream_GetStreamHeaderProc getStreamHeader;
    QVStream_InputProc input;
    QVStream_SetOutputPacketSizeProc setOutputPacketSize;
    QVStream_GetInputBufferSizeProc getInputBufferSize;
    QVStream_GetPropertyProc getProperty;
    QVStream_SetPropertyProc setProperty;
    QVStream_GetIQVUnknownProc getUnknown;
    QVCodec_GetUINameProc getUIName;
  };
  // Valid after a successful Load.
  const Entries& Functions() const { return entries_; }
  QVCodecHandle Handle() const { return codec_; }

 private:
  DllLoader loader_;
  Entries entries_ = {};
  QVCodecHandle codec_ = nullptr;
  std::uint32_t id_ = 0;
  std::uint32_t flavors_ = 1;
};

}  // namespace editor
