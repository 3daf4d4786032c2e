/*
 * Provides the untyped storage of a hash map: nodes cut from larger blocks and chained per bucket.
 * A node goes from the free list through TakeFreeAssoc and LinkAssoc into a chain, and UnlinkAssoc
 * puts it back. Memory is released only by FreeStorage.
 */
#include "core/collections/HashMapBase.h"

#include <new>

void HashMapBase::InitHashTable(unsigned bucketCount, bool allocate) {
  // Linked nodes remember their bucket number, so the bucket count must not change while there are
  // any.
  if (count_ != 0 || bucketCount == 0) return;
  buckets_.reset(allocate ? new AssocLink*[bucketCount]() : nullptr);
  bucketCount_ = bucketCount;
}

// `size` has to be the same in every call, because all nodes share one free list. The result is
// raw storage; nothing beyond its link is set up.
void* HashMapBase::TakeFreeAssoc(std::size_t size) {
  if (free_ == nullptr) {
    auto* block = static_cast<Block*>(::operator new(sizeof(Block) + blockSize_ * size));
    *block = Block{blocks_, static_cast<unsigned>(blockSize_), 0};
    blocks_ = block;
    // Threaded back to front, so the block's first association is taken first.
    char* first = reinterpret_cast<char*>(block + 1);
    for (int i = blockSize_ - 1; i >= 0; --i) {
      auto* assoc = reinterpret_cast<AssocLink*>(first + i * size);
      assoc->next = free_;
      free_ = assoc;
    }
  }
  AssocLink* assoc = free_;
  free_ = assoc->next;
  return assoc;
}

void HashMapBase::LinkAssoc(AssocLink* assoc, unsigned bucket) {
  if (!buckets_) buckets_.reset(new AssocLink*[bucketCount_]());
  assoc->bucket = bucket;
  assoc->next = buckets_[bucket];
  buckets_[bucket] = assoc;
  ++count_;
}

void HashMapBase::UnlinkAssoc(AssocLink* assoc) {
  // `link` is the pointer that leads to the node, so the head of a chain needs no special case.
  for (AssocLink** link = &buckets_[assoc->bucket]; *link != nullptr; link = &(*link)->next) {
    if (*link != assoc) continue;
    *link = assoc->next;
    assoc->next = free_;
    free_ = assoc;
    --count_;
    return;
  }
}

HashMapBase::AssocLink* HashMapBase::FirstAssoc() const {
  for (unsigned bucket = 0; buckets_ && bucket < bucketCount_; ++bucket) {
    if (buckets_[bucket] != nullptr) return buckets_[bucket];
  }
  return nullptr;
}

// UnlinkAssoc redirects `next` into the free list, so a walk that removes nodes must fetch the
// next one first.
HashMapBase::AssocLink* HashMapBase::NextAssoc(const AssocLink* assoc) const {
  if (assoc->next != nullptr) return assoc->next;
  for (unsigned bucket = assoc->bucket + 1; bucket < bucketCount_; ++bucket) {
    if (buckets_[bucket] != nullptr) return buckets_[bucket];
  }
  return nullptr;
}

// Runs no destructors; contents that need one must be destroyed before.
void HashMapBase::FreeStorage() {
  buckets_.reset();
  while (blocks_ != nullptr) {
    Block* next = blocks_->next;
    ::operator delete(blocks_);
    blocks_ = next;
  }
  free_ = nullptr;
  count_ = 0;
}
