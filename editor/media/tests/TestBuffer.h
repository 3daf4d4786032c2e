/*
 * Implements IKSOBuffer over a std::vector of bytes, with a COM reference count that deletes the
 * object at zero. Make copies the caller's bytes in and hands over one reference, which the caller
 * gives up through Release. Get and GetBuffer expose the vector's own storage, so their pointers
 * last only until the next Set or SetSize or the final Release.
 */
#pragma once
// A plain byte buffer object for tests that hand buffers to property lists.
#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "interfaces/Buffer.h"

namespace editor {

class TestBuffer final : public IKSOBuffer {
 public:
  // A buffer with one reference for the caller.
  static IKSOBuffer* Make(const void* data, ULONG length) {
    auto* buffer = new TestBuffer();
    buffer->Set(static_cast<const BYTE*>(data), length);
    // The count starts at 0, so this AddRef is the caller's reference, and one matching Release
    // deletes the object.
    buffer->AddRef();
    return buffer;
  }
  // The + 1 takes in the terminating zero: "ab" makes a buffer of 3 bytes, and Text gives back 3
  // characters, the last one a zero.
  static IKSOBuffer* Make(const std::string& text) { return Make(text.c_str(), static_cast<ULONG>(text.size() + 1)); }
  static std::string Text(IKSOBuffer* buffer) {
    BYTE* data = nullptr;
    ULONG length = 0;
    buffer->Get(&data, &length);
    return std::string(reinterpret_cast<char*>(data), length);
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IKSOBuffer)) {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    *out = this;
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override {
    // Kept in a local because refs_ is gone once the object has deleted itself.
    const ULONG refs = --refs_;
    if (refs == 0) delete this;
    return refs;
  }
  HRESULT STDMETHODCALLTYPE Get(BYTE** data, ULONG* length) override {
    *data = bytes_.data();
    *length = static_cast<ULONG>(bytes_.size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Set(const BYTE* data, ULONG length) override {
    bytes_.assign(data, data + length);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetSize(ULONG length) override {
    bytes_.resize(length);
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE GetSize() override { return static_cast<ULONG>(bytes_.size()); }
  BYTE* STDMETHODCALLTYPE GetBuffer() override { return bytes_.data(); }

  ULONG RefCount() const { return refs_; }

 private:
  std::atomic<ULONG> refs_{0};
  std::vector<BYTE> bytes_;
};

}  // namespace editor
