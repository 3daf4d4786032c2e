#pragma once
// Chunk objects from packed bytes, and the old-audio type header inside an
// audio stream's type-specific data. The caller owns what is returned.
#include <cstdint>

#include "media/Chunk.h"
#include "media/TypeHeaders.h"

namespace editor {

// The MIME types of old-audio streams whose MDPR carries a type header.
inline constexpr char kAudioMimeType[] = "audio/x-qv-taviaudio";
inline constexpr char kMultirateAudioMimeType[] = "audio/x-qv-multirate-taviaudio";

// The chunk whose id starts the buffer, unpacked from it; null for fewer
// than 10 bytes, an unknown id, or no memory. An MDPR becomes a logical
// stream, a typed audio chunk or a plain one by its MIME type.
CKVChunk* CreateChunkFromBuffer(const std::uint8_t* buffer, std::uint32_t length);

// The V3, V4 or V5 header at the start of `data`, looking through multi-rate
// wrappers to the sub-header of their first rule; null when there is none or
// when anything it needs runs past the data.
CTATypeHeader* CreateTypeHeader(const std::uint8_t* data, std::uint32_t length);

}  // namespace editor
