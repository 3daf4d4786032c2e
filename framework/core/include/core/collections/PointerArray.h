#pragma once
// A growable array of untyped pointers. The array does not own what the
// pointers point to; new slots are always null.
#include <memory>

class PointerArray {
 public:
  PointerArray() = default;
  PointerArray(const PointerArray&) = delete;
  PointerArray& operator=(const PointerArray&) = delete;

  // Resizes to `count` slots. `growBy` -1 keeps the stored step; a stored
  // step of 0 grows by count / 8, clamped to 4..1024. SetSize(0) frees all.
  void SetSize(int count, int growBy = -1);
  // Stores `p` at `index`, growing the array when the index is past the end.
  void SetAtGrow(int index, void* p);
  // Inserts `count` copies of `p` at `index` (past the end: grows to fit).
  void InsertAt(int index, void* p, int count = 1);
  // Removes up to `count` elements at `index`; clamped to the array.
  void RemoveAt(int index, int count = 1);

  int GetCount() const { return count_; }
  void*& operator[](int index) { return data_[index]; }
  void* operator[](int index) const { return data_[index]; }

 private:
  std::unique_ptr<void*[]> data_;
  int count_ = 0;
  int capacity_ = 0;
  int growBy_ = 0;
};

#if !defined(_WIN64)
static_assert(sizeof(PointerArray) == 16, "PointerArray is {block, count, capacity, grow-by}");
#endif
