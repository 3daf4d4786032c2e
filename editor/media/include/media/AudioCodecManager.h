#pragma once
// The audio codecs of the Codecs folder and their flavors. Construction scans
// the folder for "????????.dll" files of exactly 12 characters, one codec per
// lower-cased four-character key, dropping helpers and DLLs that lack the
// audio entries. Load reads every codec's flavors once, keeping those whose
// kind the mask selects.
#include <windows.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "media/CodecDlls.h"

namespace editor {

// Kind mask bits: 1 music (kinds 0 and 2), 2 voice (kinds 1 and 2), 4 special (kind 3).
inline constexpr unsigned kAllFlavorKinds = 7;

class AudioCodecManager {
 public:
  // Properties 0-20 and 1000, the last kept in slot 21.
  static constexpr std::size_t kPropertySlots = 22;

  AudioCodecManager();
  AudioCodecManager(const AudioCodecManager&) = delete;
  AudioCodecManager& operator=(const AudioCodecManager&) = delete;

  // S_OK once loaded; a codec failure other than TA_S_NO_PROPERTY ends the
  // walk with it and leaves the manager unloaded.
  HRESULT Load(unsigned kindMask);
  std::uint32_t Count() const { return static_cast<std::uint32_t>(flavors_.size()); }
  // Handles are indexes; E_INVALIDARG past the last.
  HRESULT FlavorHandle(std::uint32_t index, std::uint32_t* handle) const;
  HRESULT FlavorId(std::uint32_t handle, std::uint32_t* codecId, std::uint32_t* flavor) const;
  // The property's bytes (null and 0 when the flavor has none).
  HRESULT FlavorProperty(std::uint32_t handle, std::uint32_t property, const std::uint8_t** data,
                         std::uint32_t* size) const;

  // The codecs the scan kept, by key.
  std::size_t CodecCount() const { return codecs_.size(); }

 private:
  struct Flavor {
    std::uint32_t codecId;
    std::uint32_t index;
    std::array<std::vector<std::uint8_t>, kPropertySlots> properties;
  };

  // Reads one codec's flavors; the codec is closed afterwards.
  HRESULT ReadFlavors(AudioCodecDll& codec, unsigned kindMask);

  std::vector<std::unique_ptr<AudioCodecDll>> codecs_;
  std::vector<Flavor> flavors_;
  bool loaded_ = false;
};

}  // namespace editor
