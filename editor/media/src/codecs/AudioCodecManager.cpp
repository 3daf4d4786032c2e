/*
 * Finds the audio codec DLLs in the codecs folder and collects the properties of their flavors in
 * memory. The constructor only loads the DLLs; Load then opens each codec, copies the flavors
 * whose kind the mask selects, and closes it again. The lookups below answer from these copies, so
 * they find nothing until Load has run.
 */
#include "media/AudioCodecManager.h"

#include <cctype>
#include <cstring>
#include <string>

#include "media/FourCC.h"

namespace editor {

namespace {

constexpr std::size_t kCodecFileNameLength = 12;  // "abcd3260.dll"

// Kind 2 belongs to both of the first two mask bits: mask 1 takes kinds 0 and 2, mask 2 takes 1
// and 2, and mask 4 takes only 3.
bool KindSelected(std::uint16_t kind, unsigned mask) {
  return ((mask & 1) != 0 && (kind == 0 || kind == 2)) || ((mask & 2) != 0 && (kind == 1 || kind == 2)) ||
         ((mask & 4) != 0 && kind == 3);
}

// Ordinary properties are their own slot number; the extended one has a number outside that range
// and lives in the last slot.
std::size_t PropertySlot(std::uint32_t property) {
  return property == kTAFlavorExtended ? AudioCodecManager::kPropertySlots - 1 : property;
}

}  // namespace

AudioCodecManager::AudioCodecManager() {
  const char* folder = GetDllAccessPath().GetPathForType(kCodecsDllType);
  const std::string base = folder != nullptr ? folder : "";
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((base + "????????.dll").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  std::vector<std::uint32_t> keys;
  do {
    if (std::strlen(found.cFileName) != kCodecFileNameLength) continue;
    char key[5] = {};
    for (int i = 0; i < 4; ++i) key[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(found.cFileName[i])));
    const std::uint32_t id = MakeFourCC(key);
    bool seen = false;
    // Only the first four letters count, in lower case, so "abcd3260.dll" and "ABCD1234.dll" lead
    // to one Load.
    for (std::uint32_t known : keys) seen = seen || known == id;
    if (seen) continue;
    keys.push_back(id);
    auto codec = std::make_unique<AudioCodecDll>();
    // Compared with S_OK and not tested with SUCCEEDED, because Load answers S_FALSE for a codec
    // helper, which must not enter the list.
    if (codec->Load(id) == S_OK) codecs_.push_back(std::move(codec));
  } while (FindNextFileA(search, &found));
  FindClose(search);
}

HRESULT AudioCodecManager::ReadFlavors(AudioCodecDll& codec, unsigned kindMask) {
  HRESULT result = codec.Open();
  const std::uint16_t count = SUCCEEDED(result) ? codec.FlavorCount() : 0;
  for (std::uint16_t index = 0; index < count && SUCCEEDED(result); ++index) {
    Flavor flavor{codec.Id(), index, {}};
    for (std::uint32_t property = 0; property < kPropertySlots && SUCCEEDED(result); ++property) {
      const auto asked = static_cast<std::uint16_t>(property == kPropertySlots - 1 ? std::uint32_t{kTAFlavorExtended} : property);
      const void* data = nullptr;
      std::uint32_t size = 0;
      const HRESULT hr = codec.FlavorProperty(index, asked, &data, &size);
      // A property the codec lacks leaves its slot empty and does not end the reading.
      if (hr == TA_S_NO_PROPERTY) continue;
      if (FAILED(hr)) {
        result = hr;
        break;
      }
      if (data != nullptr) {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        flavor.properties[property].assign(bytes, bytes + size);
      }
    }
    if (FAILED(result)) break;
    const std::vector<std::uint8_t>& kindBytes = flavor.properties[kTAFlavorKind];
    // Stays 0xFFFF when the kind is missing or shorter than two bytes; no mask selects that value,
    // so the flavor is dropped.
    std::uint16_t kind = 0xFFFF;
    if (kindBytes.size() >= sizeof kind) std::memcpy(&kind, kindBytes.data(), sizeof kind);
    if (KindSelected(kind, kindMask)) flavors_.push_back(std::move(flavor));
  }
  // Failures above leave the loops with break, not return, so that the codec is closed on those
  // paths too.
  codec.Close();
  return result;
}

// After one success further calls return at once, even with another mask. After a failure loaded_
// stays false, and the next call clears the partial list and starts over.
HRESULT AudioCodecManager::Load(unsigned kindMask) {
  if (loaded_) return S_OK;
  flavors_.clear();
  for (const auto& codec : codecs_) {
    const HRESULT hr = ReadFlavors(*codec, kindMask);
    if (FAILED(hr)) return hr;
  }
  loaded_ = true;
  return S_OK;
}

HRESULT AudioCodecManager::FlavorHandle(std::uint32_t index, std::uint32_t* handle) const {
  if (handle == nullptr) return E_POINTER;
  if (index >= flavors_.size()) return E_INVALIDARG;
  *handle = index;
  return S_OK;
}

HRESULT AudioCodecManager::FlavorId(std::uint32_t handle, std::uint32_t* codecId, std::uint32_t* flavor) const {
  if (codecId == nullptr || flavor == nullptr) return E_POINTER;
  if (handle >= flavors_.size()) return E_INVALIDARG;
  *codecId = flavors_[handle].codecId;
  *flavor = flavors_[handle].index;
  return S_OK;
}

HRESULT AudioCodecManager::FlavorProperty(std::uint32_t handle, std::uint32_t property, const std::uint8_t** data,
                                          std::uint32_t* size) const {
  if (data == nullptr || size == nullptr) return E_POINTER;
  *data = nullptr;
  *size = 0;
  if (handle >= flavors_.size() || (property > 20 && property != kTAFlavorExtended)) return E_INVALIDARG;
  const std::vector<std::uint8_t>& bytes = flavors_[handle].properties[PropertySlot(property)];
  // An empty property is still S_OK, with null and size 0. Otherwise the pointer leads into the
  // manager's own storage and must not be freed.
  if (!bytes.empty()) {
    *data = bytes.data();
    *size = static_cast<std::uint32_t>(bytes.size());
  }
  return S_OK;
}

}  // namespace editor
