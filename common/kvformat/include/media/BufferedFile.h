#pragma once
// File access of the media readers and the writer. Reads hand out pointers
// into a cache of blocks (4096 bytes unless the opener asks for larger ones)
// keyed by file offset instead of copying; a block stays alive while any
// pointer into it is out. Writes reserve room in a block, fill it and commit
// it; committed bytes go out in file order, a full block up to its last page
// boundary in the file. Errors are errno values; 22 marks an invalid argument
// or pointer.
#include <cstdint>
#include <list>
#include <memory>
#include <string>

namespace editor {

// The C runtime's descriptor calls, keeping errno of a failed one (ENOSPC
// when a write finds the disk full). An opening for writing of a file
// marked read-only fails with EACCES before the file is touched.
class CRawFile {
 public:
  CRawFile(const char* path, int openFlags, int permission);
  CRawFile(const CRawFile&) = delete;
  CRawFile& operator=(const CRawFile&) = delete;
  virtual ~CRawFile() { Close(); }

  virtual int Read(void* buffer, unsigned count);
  virtual int Write(const void* buffer, unsigned count);
  virtual std::int64_t Seek(std::int64_t offset, int whence);
  virtual int Close();
  virtual int GetLastError() const { return error_; }
  virtual int GetOpenFlags() const { return flags_; }
  virtual std::int64_t GetSize() const;

  bool IsOpen() const { return descriptor_ >= 0; }
  // A file on a disk, not a device or pipe.
  bool IsDisk() const;

 private:
  int Check(int result);

  int descriptor_ = -1;
  int error_ = 0;
  int flags_;
};

class CBufferedFile {
 public:
  static constexpr std::uint32_t kBlockSize = 4096;
  static constexpr int kInvalid = 22;
  // A non-blocking source with no data yet: not an error.
  static constexpr int kWouldBlock = 10035;

  // Opens with _open; the access mode (flags & 0x8003) decides which sides
  // exist. `blockSize` (rounded up to whole pages) sizes each side's buffer.
  CBufferedFile(const char* path, int openFlags, int permission, std::uint32_t blockSize = kBlockSize);
  CBufferedFile(const CBufferedFile&) = delete;
  CBufferedFile& operator=(const CBufferedFile&) = delete;
  virtual ~CBufferedFile();

  // `size` bytes at the position, or fewer (size lowered) at the end of the
  // file; null when nothing more can be read. Release every pointer.
  virtual const std::uint8_t* ReadAt(std::int32_t& size, std::int64_t offset, int whence);
  // whence 0 from the start, 1 from the current position. The new position,
  // or 0 with the error recorded.
  virtual std::int64_t Seek(std::int64_t offset, int whence);
  // Appends bytes to the current read block as if read from the file.
  virtual std::uint32_t Feed(const std::uint8_t* data, std::uint32_t count);
  virtual std::int64_t SeekWrite(std::int64_t offset, int whence);
  virtual std::int64_t GetSize() const { return raw_->GetSize(); }
  virtual const char* GetName() const { return name_.c_str(); }
  virtual bool WouldBlock() const { return wouldBlock_; }
  // The next `size` bytes from the read position (the work of ReadAt).
  virtual const std::uint8_t* Fill(std::int32_t& size);
  // Gives back a pointer from ReadAt or Fill; error 22 for a pointer into no block.
  virtual void Release(const std::uint8_t* pointer);
  // Room for `size` bytes at the write position; null while an error stands.
  virtual std::uint8_t* Reserve(std::int32_t& size);
  // Hands reserved bytes to the file: 0, or -1 with the error recorded.
  virtual int Commit(std::uint8_t* pointer);
  // Writes every committed byte not yet written: 0 or -1.
  virtual int Flush();

  int GetLastError() const { return error_; }
  void ClearError() { error_ = 0; }
  bool IsOpen() const { return raw_->IsOpen(); }
  bool IsDiskFile() const { return raw_->IsDisk(); }
  bool AtEnd() const { return eof_; }
  void ClearEnd() { eof_ = false; }
  // File offset of the read position.
  std::int64_t Tell() const;
  std::int64_t TellWrite() const { return write_ ? write_->offset + write_->used : 0; }
  // Blocks kept by the read side; for tests of the cache.
  std::size_t CachedBlocks() const { return blocks_.size(); }
  // Reads and writes the raw file made; for tests and benchmarks of the cache.
  std::uint64_t RawReads() const { return rawReads_; }
  std::uint64_t RawWrites() const { return rawWrites_; }

 private:
  struct Block {
    std::int64_t offset = 0;  // file offset of the buffer's first byte
    std::unique_ptr<std::uint8_t[]> buffer;
    std::uint32_t capacity = 0;
    std::uint32_t used = 0;   // valid data (read side), bytes written into it (write side)
    int locks = 0;
  };
  using BlockList = std::list<Block>;

  static std::uint32_t RoundUp(std::uint32_t size) { return (size + kBlockSize - 1) / kBlockSize * kBlockSize; }
  static Block NewBlock(std::int64_t offset, std::uint32_t capacity);
  BlockList::iterator BlockHolding(const std::uint8_t* pointer);
  // Moves the read position; false with the error recorded.
  bool MoveTo(std::int64_t offset, int whence);
  void Fail(int error) { error_ = error; }
  // Writes the committed bytes from `written_` up to file offset `end`: 0 or -1.
  int WriteOut(std::int64_t end);

  std::unique_ptr<CRawFile> raw_;
  std::string name_;
  int mode_;
  int error_ = 0;
  bool eof_ = false;
  bool wouldBlock_ = false;
  std::uint64_t rawReads_ = 0;
  std::uint64_t rawWrites_ = 0;
  std::uint32_t blockSize_;

  // Read side: blocks in increasing offset; the current one and the read
  // position inside it. The raw file stands at the end of the current
  // block's data.
  BlockList blocks_;
  BlockList::iterator current_;
  std::uint32_t position_ = 0;

  // Write side: one block of reserved and committed bytes, written out when
  // full (up to the last page boundary, the rest kept), on a seek, on Flush
  // and at the end.
  std::unique_ptr<Block> write_;
  std::int64_t written_ = 0;  // file offset up to which the block has gone out
};

}  // namespace editor
