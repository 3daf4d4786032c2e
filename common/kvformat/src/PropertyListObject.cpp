/*
 * Keeps named properties in three separate lists, for numbers, buffers and texts, behind two COM
 * interfaces on one object. The interface methods check their pointers and then work on one
 * EntryList, which holds its entries in the order they were added and a cursor for walking them. A
 * walk starts with a first-property call and goes on with next-property calls; each kind has its
 * own cursor, so walks over different kinds don't disturb each other. CreatePropertyList makes the
 * object and gives the caller its first reference.
 */
#include "media/PropertyListObject.h"

#include <atomic>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "core/com/InterfacePtr.h"

namespace editor {

namespace {

// One kind's entries. Names are separate heap copies, so the pointers handed
// out stay valid while their entry lives, whatever the list does around it.
template <class Value>
class EntryList {
 public:
  struct Entry {
    std::unique_ptr<char[]> name;
    Value value;
  };

  // Entry of `name`, or null. The comparison is exact, case included.
  Entry* Find(const char* name) {
    for (Entry& entry : entries_) {
      if (std::strcmp(entry.name.get(), name) == 0) return &entry;
    }
    return nullptr;
  }

  // A known name keeps its entry, so its place in the walk and a name pointer already handed out
  // stay as they were; only the value changes. A new name goes to the end. Because of the lookup,
  // a name occurs once in a list.
  void Set(const char* name, Value value) {
    if (Entry* entry = Find(name)) {
      entry->value = std::move(value);
      return;
    }
    const size_t length = std::strlen(name) + 1;
    std::unique_ptr<char[]> copy(new char[length]);
    std::memcpy(copy.get(), name, length);
    entries_.push_back(Entry{std::move(copy), std::move(value)});
  }

  Entry* First() {
    cursor_ = 0;
    return entries_.empty() ? nullptr : &entries_[0];
  }

  // Null once the cursor has passed the last entry, and on every later call.
  Entry* Next() {
    // kPastEnd is tested by itself because adding one to it wraps to 0, which would start the walk
    // again at the first entry. With three entries and the cursor at 2, 2 + 1 >= 3 ends the walk.
    if (cursor_ == kPastEnd || cursor_ + 1 >= entries_.size()) {
      cursor_ = kPastEnd;
      return nullptr;
    }
    return &entries_[++cursor_];
  }

  // Stops at the first match, which is enough since Set never stores a name twice. An unknown name
  // changes nothing.
  void Remove(const char* name) {
    for (size_t i = 0; i < entries_.size(); ++i) {
      if (std::strcmp(entries_[i].name.get(), name) != 0) continue;
      entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
      // The entry after the cursor stays the next one handed out.
      if (cursor_ != kPastEnd && i <= cursor_ && cursor_ > 0) --cursor_;
      return;
    }
  }

 private:
  static constexpr size_t kPastEnd = ~size_t{0};

  std::vector<Entry> entries_;
  // Starts past the end, so Next gives null until First has been called.
  size_t cursor_ = kPastEnd;
};

class PropertyListObject final : public IKSOPropertyList, public IKSOPropertyListRemoval {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    // IUnknown is answered through the same base each time, as COM tells objects apart by
    // comparing that pointer.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IKSOPropertyList)) {
      *out = static_cast<IKSOPropertyList*>(this);
    } else if (IsEqualIID(iid, IID_IKSOPropertyListRemoval)) {
      *out = static_cast<IKSOPropertyListRemoval*>(this);
    } else {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override {
    // The new count is kept in a local, since the member is gone once the object has deleted
    // itself.
    const ULONG refs = --refs_;
    if (refs == 0) delete this;
    return refs;
  }

  HRESULT STDMETHODCALLTYPE SetPropertyULONG32(const char* name, ULONG32 value) override {
    if (name == nullptr) return E_POINTER;
    numbers_.Set(name, value);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetPropertyULONG32(const char* name, ULONG32* value) override {
    auto* entry = name != nullptr ? numbers_.Find(name) : nullptr;
    // A null name and an unknown one fail alike. A null value pointer is accepted, which makes the
    // call a plain test for existence.
    if (entry == nullptr) return E_FAIL;
    if (value != nullptr) *value = entry->value;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetFirstPropertyULONG32(const char** name, ULONG32* value) override {
    return HandOutNumber(numbers_.First(), name, value);
  }
  HRESULT STDMETHODCALLTYPE GetNextPropertyULONG32(const char** name, ULONG32* value) override {
    return HandOutNumber(numbers_.Next(), name, value);
  }

  HRESULT STDMETHODCALLTYPE SetPropertyBuffer(const char* name, IKSOBuffer* value) override {
    return SetBuffer(buffers_, name, value);
  }
  HRESULT STDMETHODCALLTYPE GetPropertyBuffer(const char* name, IKSOBuffer** value) override {
    return HandOutBuffer(name != nullptr ? buffers_.Find(name) : nullptr, nullptr, value);
  }
  HRESULT STDMETHODCALLTYPE GetFirstPropertyBuffer(const char** name, IKSOBuffer** value) override {
    return HandOutBuffer(buffers_.First(), name, value);
  }
  HRESULT STDMETHODCALLTYPE GetNextPropertyBuffer(const char** name, IKSOBuffer** value) override {
    return HandOutBuffer(buffers_.Next(), name, value);
  }

  HRESULT STDMETHODCALLTYPE SetPropertyCString(const char* name, IKSOBuffer* value) override {
    return SetBuffer(texts_, name, value);
  }
  HRESULT STDMETHODCALLTYPE GetPropertyCString(const char* name, IKSOBuffer** value) override {
    return HandOutBuffer(name != nullptr ? texts_.Find(name) : nullptr, nullptr, value);
  }
  HRESULT STDMETHODCALLTYPE GetFirstPropertyCString(const char** name, IKSOBuffer** value) override {
    return HandOutBuffer(texts_.First(), name, value);
  }
  HRESULT STDMETHODCALLTYPE GetNextPropertyCString(const char** name, IKSOBuffer** value) override {
    return HandOutBuffer(texts_.Next(), name, value);
  }

  // The same name may exist once in each list, so all three are searched. The three calls return
  // S_OK whether or not something was removed, so the last result stands for all.
  HRESULT STDMETHODCALLTYPE RemoveProperty(const char* name) override {
    RemovePropertyULONG32(name);
    RemovePropertyBuffer(name);
    return RemovePropertyCString(name);
  }
  HRESULT STDMETHODCALLTYPE RemovePropertyULONG32(const char* name) override {
    if (name != nullptr) numbers_.Remove(name);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE RemovePropertyBuffer(const char* name) override {
    if (name != nullptr) buffers_.Remove(name);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE RemovePropertyCString(const char* name) override {
    if (name != nullptr) texts_.Remove(name);
    return S_OK;
  }

 private:
  using BufferList = EntryList<InterfacePtr<IKSOBuffer>>;

  static HRESULT SetBuffer(BufferList& list, const char* name, IKSOBuffer* value) {
    if (name == nullptr) return E_POINTER;
    list.Set(name, InterfacePtr<IKSOBuffer>(value));
    return S_OK;
  }

  static HRESULT HandOutNumber(EntryList<ULONG32>::Entry* entry, const char** name, ULONG32* value) {
    if (entry == nullptr) return E_FAIL;
    // The caller borrows this pointer: it is the entry's own copy and dies with the entry.
    if (name != nullptr) *name = entry->name.get();
    if (value != nullptr) *value = entry->value;
    return S_OK;
  }

  static HRESULT HandOutBuffer(BufferList::Entry* entry, const char** name, IKSOBuffer** value) {
    if (entry == nullptr) return E_FAIL;
    if (name != nullptr) *name = entry->name.get();
    if (value != nullptr) entry->value.CopyTo(value);
    return S_OK;
  }

  std::atomic<ULONG> refs_{0};
  EntryList<ULONG32> numbers_;
  BufferList buffers_;
  BufferList texts_;
};

}  // namespace

HRESULT CreatePropertyList(IKSOPropertyList** out) {
  if (out == nullptr) return E_POINTER;
  // The nothrow form turns a failed allocation of the object into E_OUTOFMEMORY instead of an
  // exception.
  auto* list = new (std::nothrow) PropertyListObject();
  if (list == nullptr) {
    *out = nullptr;
    return E_OUTOFMEMORY;
  }
  // Brings the count from 0 to 1; that one reference belongs to the caller.
  list->AddRef();
  *out = list;
  return S_OK;
}

}  // namespace editor
