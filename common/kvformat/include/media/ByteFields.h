#pragma once
// Big-endian fields read from and written to a byte block. The reader never
// goes past its end: a read that does not fit fails and leaves its target.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace editor {

class ByteReader {
 public:
  ByteReader(const void* data, std::size_t length) : data_(static_cast<const std::uint8_t*>(data)), length_(data ? length : 0) {}

  std::size_t Position() const { return position_; }
  std::size_t Remaining() const { return length_ - position_; }
  bool Fits(std::size_t count) const { return count <= Remaining(); }

  bool U8(std::uint8_t& value) { return Read(1, value); }
  bool U16(std::uint16_t& value) { return Read(2, value); }
  bool U32(std::uint32_t& value) { return Read(4, value); }
  // An unsigned value of 1, 2 or 4 bytes.
  template <class T>
  bool Read(int width, T& value) {
    if (!Fits(width)) return false;
    std::uint32_t v = 0;
    for (int i = 0; i < width; ++i) v = (v << 8) | data_[position_ + i];
    position_ += width;
    value = static_cast<T>(v);
    return true;
  }
  // A pointer to the next `count` bytes, or null when they are not there.
  const std::uint8_t* Bytes(std::size_t count) {
    if (!Fits(count)) return nullptr;
    const std::uint8_t* at = data_ + position_;
    position_ += count;
    return at;
  }
  bool Skip(std::size_t count) { return Bytes(count) != nullptr; }

 private:
  const std::uint8_t* data_;
  std::size_t length_;
  std::size_t position_ = 0;
};

// Writes into a block whose size the caller has checked.
class ByteWriter {
 public:
  explicit ByteWriter(void* data) : data_(static_cast<std::uint8_t*>(data)) {}

  std::size_t Position() const { return position_; }
  void U8(std::uint32_t value) { Write(1, value); }
  void U16(std::uint32_t value) { Write(2, value); }
  void U32(std::uint32_t value) { Write(4, value); }
  void Write(int width, std::uint32_t value) {
    for (int i = width - 1; i >= 0; --i) data_[position_++] = static_cast<std::uint8_t>(value >> (8 * i));
  }
  void Bytes(const void* bytes, std::size_t count) {
    if (count != 0) std::memcpy(data_ + position_, bytes, count);
    position_ += count;
  }

 private:
  std::uint8_t* data_;
  std::size_t position_ = 0;
};

// The 32-bit big-endian value of four characters: the chunk and header ids.
constexpr std::uint32_t FourCC(const char (&text)[5]) {
  return (std::uint32_t(std::uint8_t(text[0])) << 24) | (std::uint32_t(std::uint8_t(text[1])) << 16) |
         (std::uint32_t(std::uint8_t(text[2])) << 8) | std::uint32_t(std::uint8_t(text[3]));
}

inline std::uint32_t ReadU32At(const void* data) {
  const auto* p = static_cast<const std::uint8_t*>(data);
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

inline std::uint16_t ReadU16At(const void* data) {
  const auto* p = static_cast<const std::uint8_t*>(data);
  return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}

}  // namespace editor
