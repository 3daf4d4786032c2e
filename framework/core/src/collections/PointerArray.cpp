/*
 * Implements a growable array of raw pointers, which it does not own. SetSize does all the
 * growing, while SetAtGrow and InsertAt call it before they write.
 */
#include "core/collections/PointerArray.h"

#include <algorithm>
#include <cstring>

void PointerArray::SetSize(int count, int growBy) {
  if (growBy != -1) growBy_ = growBy;
  if (count < 0) return;
  if (count == 0) {
    data_.reset();
    count_ = capacity_ = 0;
    return;
  }
  if (!data_) {
    data_.reset(new void*[count]());
    count_ = capacity_ = count;
    return;
  }
  // Shrinking keeps the storage, so slots that come back into use may hold old pointers and are
  // nulled.
  if (count <= capacity_) {
    if (count > count_) std::fill(data_.get() + count_, data_.get() + count, nullptr);
    count_ = count;
    return;
  }
  // Without a fixed step the array grows by an eighth, within 4..1024: 100 full slots asked for
  // 101 get 100 + 12 = 112.
  const int step = growBy_ != 0 ? growBy_ : std::clamp(count_ / 8, 4, 1024);
  const int capacity = std::max(capacity_ + step, count);
  std::unique_ptr<void*[]> data(new void*[capacity]());
  std::copy(data_.get(), data_.get() + count_, data.get());
  data_ = std::move(data);
  count_ = count;
  capacity_ = capacity;
}

void PointerArray::SetAtGrow(int index, void* p) {
  if (index < 0) return;
  if (index >= count_) SetSize(index + 1);
  data_[index] = p;
}

void PointerArray::InsertAt(int index, void* p, int count) {
  if (index < 0 || count <= 0) return;
  if (index < count_) {
    const int oldCount = count_;
    SetSize(count_ + count);
    std::memmove(data_.get() + index + count, data_.get() + index, (oldCount - index) * sizeof(void*));
  } else {
    // Inserting past the end leaves null entries in the gap.
    SetSize(index + count);
  }
  std::fill(data_.get() + index, data_.get() + index + count, p);
}

void PointerArray::RemoveAt(int index, int count) {
  if (index < 0 || index >= count_ || count <= 0) return;
  // With 5 entries, RemoveAt(3, 10) removes just the last two.
  count = std::min(count, count_ - index);
  std::memmove(data_.get() + index, data_.get() + index + count, (count_ - index - count) * sizeof(void*));
  count_ -= count;
}
