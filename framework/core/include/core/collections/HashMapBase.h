#pragma once
// The storage every hash map of the framework shares: a bucket array of
// chained associations carved from blocks of a fixed number of associations.
// Blocks are only released when the map is emptied or destroyed.
#include <cstddef>
#include <cstdint>
#include <memory>

// An iteration position: kMapStartPosition starts, 0 marks the end.
using MapPosition = std::uintptr_t;
inline constexpr MapPosition kMapStartPosition = ~MapPosition{0};

class HashMapBase {
 public:
  static constexpr unsigned kDefaultBucketCount = 17;

  HashMapBase(const HashMapBase&) = delete;
  HashMapBase& operator=(const HashMapBase&) = delete;

  int GetCount() const { return count_; }
  unsigned GetBucketCount() const { return bucketCount_; }

  // The chain link every association starts with.
  struct AssocLink {
    AssocLink* next;
    unsigned bucket;
  };

 protected:
  explicit HashMapBase(int blockSize) : blockSize_(blockSize > 0 ? blockSize : 1) {}
  ~HashMapBase() { FreeStorage(); }

  // Sets the bucket count, allocating the array now when `allocate`. Only
  // an empty map is re-bucketed, and a count of 0 is refused: either would
  // strand or divide by nothing.
  void InitHashTable(unsigned bucketCount, bool allocate);

  unsigned BucketOf(std::uint32_t hash) const { return hash % bucketCount_; }
  AssocLink* BucketHead(unsigned bucket) const { return buckets_ ? buckets_[bucket] : nullptr; }
  // Raw memory for one association of `size` bytes.
  void* TakeFreeAssoc(std::size_t size);
  // Links a constructed association at the head of its bucket; count + 1.
  void LinkAssoc(AssocLink* assoc, unsigned bucket);
  // Unlinks an association from its bucket and returns its memory to the
  // free list; count - 1. The association must be destroyed already.
  void UnlinkAssoc(AssocLink* assoc);
  // Iteration in bucket order.
  AssocLink* FirstAssoc() const;
  AssocLink* NextAssoc(const AssocLink* assoc) const;
  // Frees buckets and blocks; the associations must be destroyed already.
  void FreeStorage();

 private:
  struct Block {
    Block* next;
    unsigned count;
    unsigned reserved;
  };
#if !defined(_WIN64)
  static_assert(sizeof(Block) == 12, "a block starts with a 12-byte header");
#endif

  std::unique_ptr<AssocLink*[]> buckets_;
  unsigned bucketCount_ = kDefaultBucketCount;
  int count_ = 0;
  AssocLink* free_ = nullptr;
  Block* blocks_ = nullptr;
  int blockSize_;
};

#if !defined(_WIN64)
static_assert(sizeof(HashMapBase) == 24, "the shared map layout is six 32-bit fields");
#endif
