/*
 * Lends out pointers into buffered blocks of one raw file, so that callers parse and fill media
 * data in place. On the read side ReadAt positions with MoveTo, serves what the current block
 * holds and otherwise lets Fill read more; a pointer lent for a non-zero size locks its block
 * until Release. On the write side Reserve hands out room at the end of the write block, Commit
 * unlocks it, and WriteOut sends the bytes when room runs out, on Flush or on SeekWrite. The
 * buffer of a locked block is not moved or replaced. The open flags decide which of the two sides
 * exist.
 */
#include "media/BufferedFile.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/util/MoveOver.h"

namespace editor {

// Raw file.

CRawFile::CRawFile(const char* path, int openFlags, int permission) : flags_(openFlags) {
  if (path == nullptr) {
    error_ = EINVAL;
    return;
  }
  // Refused as Windows refuses it: Wine run as root opens a read-only file
  // for writing, and every write of a media file comes through here.
  if ((openFlags & (_O_WRONLY | _O_RDWR)) != 0 && IsReadOnlyFile(path)) {
    error_ = EACCES;
    return;
  }
  descriptor_ = _open(path, openFlags, permission);
  if (descriptor_ < 0) error_ = errno;
}

int CRawFile::Check(int result) {
  if (result < 0) error_ = errno;
  return result;
}

int CRawFile::Read(void* buffer, unsigned count) { return Check(_read(descriptor_, buffer, count)); }

int CRawFile::Write(const void* buffer, unsigned count) {
  // The runtime's _write turns a short write, the sign of a disk filling up,
  // into a failure under whatever error came before it. A binary file that
  // does not append is written through its handle instead: a short write
  // gives its count, and the next write the system's own error.
  if ((flags_ & (_O_BINARY | _O_APPEND)) != _O_BINARY) return Check(_write(descriptor_, buffer, count));
  DWORD written = 0;
  if (!WriteFile(reinterpret_cast<HANDLE>(_get_osfhandle(descriptor_)), buffer, count, &written, nullptr)) {
    const DWORD failure = ::GetLastError();
    error_ = failure == ERROR_DISK_FULL || failure == ERROR_HANDLE_DISK_FULL ? ENOSPC : EIO;
    return -1;
  }
  // A success that wrote nothing counts as a full disk. Passed on as 0, it would keep the loop in
  // WriteOut going without progress.
  if (written == 0 && count != 0) {
    error_ = ENOSPC;
    return -1;
  }
  return static_cast<int>(written);
}

std::int64_t CRawFile::Seek(std::int64_t offset, int whence) {
  const std::int64_t result = _lseeki64(descriptor_, offset, whence);
  if (result < 0) error_ = errno;
  return result;
}

// The descriptor is dropped even when _close fails, so a second call does nothing and returns 0.
int CRawFile::Close() {
  if (descriptor_ < 0) return 0;
  const int result = Check(_close(descriptor_));
  descriptor_ = -1;
  return result;
}

std::int64_t CRawFile::GetSize() const {
  if (descriptor_ < 0) return 0;
  LARGE_INTEGER size;
  if (!GetFileSizeEx(reinterpret_cast<HANDLE>(_get_osfhandle(descriptor_)), &size)) return 0;
  return size.QuadPart;
}

bool CRawFile::IsDisk() const {
  return descriptor_ >= 0 && GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(descriptor_))) == FILE_TYPE_DISK;
}

// Buffered file.

CBufferedFile::Block CBufferedFile::NewBlock(std::int64_t offset, std::uint32_t capacity) {
  Block block;
  block.offset = offset;
  block.buffer.reset(new std::uint8_t[capacity]);
  block.capacity = capacity;
  return block;
}

CBufferedFile::CBufferedFile(const char* path, int openFlags, int permission, std::uint32_t blockSize)
    : raw_(std::make_unique<CRawFile>(path, openFlags, permission)),
      name_(path != nullptr ? path : ""),
      mode_(openFlags & 0x8003),
      blockSize_(std::max(RoundUp(blockSize), kBlockSize)) {
  if (!raw_->IsOpen()) error_ = raw_->GetLastError();
  // mode_ holds the binary bit and the access bits: 0x8000 reads, 0x8001 writes, 0x8002 does both.
  // A write-only file has no read block, so current_ equals end(), which the read methods test
  // for. A file opened in text mode gets neither kind of block.
  if (mode_ == 0x8000 || mode_ == 0x8002) {
    blocks_.push_back(NewBlock(0, blockSize_));
  }
  current_ = blocks_.begin();
  if (mode_ == 0x8001 || mode_ == 0x8002) write_ = std::make_unique<Block>(NewBlock(0, blockSize_));
}

CBufferedFile::~CBufferedFile() {
  // Room still reserved may be only half filled, so nothing is written while a lock is out. The
  // result of this last write is lost; a caller who needs it calls Flush first.
  if (write_ && write_->locks == 0) Flush();
}

std::int64_t CBufferedFile::Tell() const {
  return current_ != blocks_.end() ? current_->offset + position_ : 0;
}

const std::uint8_t* CBufferedFile::ReadAt(std::int32_t& size, std::int64_t offset, int whence) {
  if (!MoveTo(offset, whence)) return nullptr;
  if (size < 0) {
    Fail(kInvalid);
    return nullptr;
  }
  if (current_ == blocks_.end()) return nullptr;
  // No lock is taken for a zero size, so this pointer must not be given to Release: it would fail
  // there, or undo the lock of another reader of the block.
  if (size == 0) return current_->buffer.get();
  if (position_ + static_cast<std::uint32_t>(size) <= current_->used) {
    ++current_->locks;
    const std::uint8_t* data = current_->buffer.get() + position_;
    position_ += size;
    return data;
  }
  return Fill(size);
}

// Failure gives 0, which is also the result of a seek to the start.
std::int64_t CBufferedFile::Seek(std::int64_t offset, int whence) {
  return MoveTo(offset, whence) ? Tell() : 0;
}

bool CBufferedFile::MoveTo(std::int64_t offset, int whence) {
  if ((whence != 0 && whence != 1) || current_ == blocks_.end()) {
    Fail(kInvalid);
    return false;
  }
  const std::int64_t target = whence == 1 ? Tell() + offset : offset;
  if (target < 0) {
    Fail(kInvalid);
    return false;
  }
  eof_ = false;
  // The end of the used bytes counts as inside: a read from there appends to the same block, and
  // the raw file need not be moved.
  if (target >= current_->offset && target <= current_->offset + current_->used) {
    position_ = static_cast<std::uint32_t>(target - current_->offset);
    return true;
  }
  // Leave the current block: kept while pointers into it are out.
  if (current_->locks == 0) blocks_.erase(current_);
  auto at = std::find_if(blocks_.begin(), blocks_.end(), [target](const Block& block) {
    return block.offset <= target && target <= block.offset + block.used;
  });
  std::int64_t rawPosition = target;
  if (at != blocks_.end()) {
    // Fill appends behind the bytes a block already has, so the raw file goes to the block's end
    // and not to the target. For a block at 1000 with 200 bytes used and a target of 1050, the raw
    // position becomes 1200 and position_ 50.
    rawPosition = at->offset + at->used;
  } else {
    // Inserting before the first block that starts later keeps the list in the order of file
    // offsets.
    at = std::find_if(blocks_.begin(), blocks_.end(), [target](const Block& block) { return block.offset > target; });
    at = blocks_.insert(at, NewBlock(target, blockSize_));
  }
  current_ = at;
  position_ = static_cast<std::uint32_t>(target - at->offset);
  if (raw_->Seek(rawPosition, SEEK_SET) < 0) {
    Fail(raw_->GetLastError());
    return false;
  }
  return true;
}

const std::uint8_t* CBufferedFile::Fill(std::int32_t& size) {
  if (size < 0 || current_ == blocks_.end()) {
    Fail(kInvalid);
    return nullptr;
  }
  Block* block = &*current_;
  std::uint32_t unread = block->used - position_;
  // Bytes already buffered are still served after the end of the file or an error; only with none
  // left does the read give null.
  if (unread == 0 && (eof_ || error_ != 0)) return nullptr;

  const std::uint32_t wanted = static_cast<std::uint32_t>(size);
  // The request would run past the buffer, so the unread bytes go to the front of a block that
  // starts at the current position. With offset 0, 100 bytes used and position_ 60, the 40 unread
  // bytes come first and the offset becomes 60; offset plus used is still 100, where the raw file
  // stands.
  if (position_ + wanted > block->capacity) {
    const std::uint32_t needed = RoundUp(wanted);
    if (block->locks == 0) {
      // A buffer large enough is kept: a walk in large steps allocates once.
      if (needed <= block->capacity) {
        std::memmove(block->buffer.get(), block->buffer.get() + position_, unread);
      } else {
        Block grown = NewBlock(block->offset + position_, std::max(needed, blockSize_));
        std::memcpy(grown.buffer.get(), block->buffer.get() + position_, unread);
        block->buffer = std::move(grown.buffer);
        block->capacity = grown.capacity;
      }
      block->offset += position_;
    } else {
      // Pointers into the block are out: it ends here and a new block follows.
      Block next = NewBlock(block->offset + position_, std::max(needed, blockSize_));
      std::memcpy(next.buffer.get(), block->buffer.get() + position_, unread);
      block->used = position_;
      current_ = blocks_.insert(std::next(current_), std::move(next));
      block = &*current_;
    }
    block->used = unread;
    position_ = 0;
  }

  // The step above left room for the whole request, so the count passed to Read is above 0 here
  // and a result of 0 can only mean the end of the file. Each read asks for all the free room,
  // which buffers bytes ahead for later calls.
  while (unread < wanted && !eof_) {
    ++rawReads_;
    const int got = raw_->Read(block->buffer.get() + block->used, block->capacity - block->used);
    if (got == 0) {
      eof_ = true;
    } else if (got < 0) {
      if (raw_->GetLastError() == kWouldBlock) {
        wouldBlock_ = true;
      } else {
        Fail(raw_->GetLastError());
      }
      break;
    } else {
      block->used += got;
      unread += got;
    }
  }
  if (unread == 0) {
    position_ = block->used;
    return nullptr;
  }
  // A short read is reported through `size`: with 100 bytes asked for and 30 left, it becomes 30.
  // When null is returned, `size` keeps the value the caller gave.
  if (unread < wanted) size = static_cast<std::int32_t>(unread);
  ++block->locks;
  const std::uint8_t* data = block->buffer.get() + position_;
  position_ += size;
  return data;
}

CBufferedFile::BlockList::iterator CBufferedFile::BlockHolding(const std::uint8_t* pointer) {
  return std::find_if(blocks_.begin(), blocks_.end(), [pointer](const Block& block) {
    return pointer >= block.buffer.get() && pointer <= block.buffer.get() + block.capacity;
  });
}

void CBufferedFile::Release(const std::uint8_t* pointer) {
  auto block = BlockHolding(pointer);
  if (block == blocks_.end() || block->locks == 0) {
    Fail(kInvalid);
    return;
  }
  // The current block stays as the cache of what comes next.
  if (--block->locks == 0 && block != current_) blocks_.erase(block);
}

// Adds bytes behind the used ones as if they had been read, without moving position_ or the raw
// file. Returns how many fitted: with 96 bytes of room and 200 offered, 96.
std::uint32_t CBufferedFile::Feed(const std::uint8_t* data, std::uint32_t count) {
  if (current_ == blocks_.end() || data == nullptr) return 0;
  const std::uint32_t room = std::min(count, current_->capacity - current_->used);
  std::memcpy(current_->buffer.get() + current_->used, data, room);
  current_->used += room;
  return room;
}

std::uint8_t* CBufferedFile::Reserve(std::int32_t& size) {
  if (!write_ || error_ != 0) return nullptr;
  if (size < 0) {
    Fail(kInvalid);
    return nullptr;
  }
  const std::uint32_t wanted = static_cast<std::uint32_t>(size);
  if (write_->used + wanted > write_->capacity) {
    // Reserved room must not move while it is out.
    if (write_->locks != 0) {
      Fail(kInvalid);
      return nullptr;
    }
    // Only whole pages go out: a write that ends inside a page makes the
    // system fill the rest of it first, and the next write fills it again.
    const std::int64_t end = write_->offset + write_->used;
    // The division rounds down to a page boundary. With pages of 4096 and an end of 10000, bytes
    // up to 8192 go out and 1808 stay. If an earlier Flush already went past the boundary, nothing
    // is written here.
    if (WriteOut(end / kBlockSize * kBlockSize) != 0) return nullptr;
    // Counted from written_ and not from the boundary: a write that would block returns 0 with
    // less sent, and an earlier Flush may have sent more.
    const std::uint32_t sent = static_cast<std::uint32_t>(written_ - write_->offset);
    const std::uint32_t kept = write_->used - sent;
    if (kept + wanted > write_->capacity) {
      Block grown = NewBlock(write_->offset + sent, RoundUp(kept + wanted));
      std::memcpy(grown.buffer.get(), write_->buffer.get() + sent, kept);
      *write_ = std::move(grown);
    } else {
      std::memmove(write_->buffer.get(), write_->buffer.get() + sent, kept);
      write_->offset += sent;
    }
    write_->used = kept;
  }
  ++write_->locks;
  std::uint8_t* room = write_->buffer.get() + write_->used;
  // The whole reservation counts as used at once, so Commit takes no length and the caller must
  // fill all of it.
  write_->used += wanted;
  return room;
}

int CBufferedFile::Commit(std::uint8_t* pointer) {
  if (!write_ || write_->locks == 0 || pointer < write_->buffer.get() ||
      pointer > write_->buffer.get() + write_->capacity) {
    Fail(kInvalid);
    return -1;
  }
  --write_->locks;
  return 0;
}

int CBufferedFile::Flush() {
  // With room still reserved nothing is written, yet the result is 0, as for a success.
  if (!write_ || write_->locks != 0) return 0;
  return WriteOut(write_->offset + write_->used);
}

// Sends the bytes from written_ up to the file offset `end`. A short write only advances written_,
// and the loop goes on from there. The bytes stay in the block until Reserve needs their room.
int CBufferedFile::WriteOut(std::int64_t end) {
  while (written_ < end) {
    const std::uint32_t from = static_cast<std::uint32_t>(written_ - write_->offset);
    ++rawWrites_;
    const int result = raw_->Write(write_->buffer.get() + from, static_cast<std::uint32_t>(end - written_));
    if (result < 0) {
      if (raw_->GetLastError() == kWouldBlock) {
        wouldBlock_ = true;
        return 0;
      }
      Fail(raw_->GetLastError());
      return -1;
    }
    written_ += result;
  }
  return 0;
}

std::int64_t CBufferedFile::SeekWrite(std::int64_t offset, int whence) {
  if (!write_ || write_->locks != 0 || (whence != 0 && whence != 1)) {
    Fail(kInvalid);
    return -1;
  }
  // Pending bytes go out before the raw file moves, since they are written wherever it stands.
  if (Flush() != 0) return -1;
  const std::int64_t target = whence == 1 ? TellWrite() + offset : offset;
  if (target < 0 || raw_->Seek(target, SEEK_SET) < 0) {
    Fail(target < 0 ? kInvalid : raw_->GetLastError());
    return -1;
  }
  // The block restarts empty at the target. written_ must move with its offset, because their
  // difference is the index of the first unsent byte.
  write_->offset = target;
  write_->used = 0;
  written_ = target;
  return target;
}

}  // namespace editor
