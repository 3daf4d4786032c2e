/*
 * Lets a test drive the prefilter's sample interfaces without real media buffers. A sample owns
 * its bytes and reports a size that can be set apart from them. The receiver stores a pointer to
 * each delivered sample together with the size and flags it had on arrival, then gives back the
 * result the test chose with Answer. Bytes copies a sample's content out for comparison, at the
 * moment it is called.
 */
#pragma once
// A plain memory sample, an allocator of them and a receiver that records
// what reaches it, for tests of the prefilter's stream side.
#include <memory>
#include <vector>

#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "prefilter/PrefilterSdk.h"

class MemorySample final : public MultiInterfaceObject<IPrefilterSample> {
 public:
  // A sample holding the bytes, with one reference for the caller.
  static InterfacePtr<IPrefilterSample> Create(std::vector<uint8_t> bytes, ULONG flags = 0) {
    auto* sample = new MemorySample();
    sample->bytes_ = std::move(bytes);
    sample->size_ = static_cast<ULONG>(sample->bytes_.size());
    sample->flags_ = flags;
    return InterfacePtr<IPrefilterSample>(sample);
  }

  HRESULT STDMETHODCALLTYPE GetBuffer(BYTE** data) override {
    *data = bytes_.data();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetSize(ULONG* size) override {
    *size = size_;
    return S_OK;
  }
  // Changes the reported size only; the buffer is neither resized nor cleared. The limit is the
  // buffer's length, not the current size, so a 16-byte sample set to 4 can go back to 16, while
  // 17 is refused and leaves the size as it was.
  HRESULT STDMETHODCALLTYPE SetSize(ULONG size) override {
    if (size > bytes_.size()) return E_INVALIDARG;
    size_ = size;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetFlags(ULONG* flags) override {
    *flags = flags_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetFlags(ULONG flags) override {
    flags_ = flags;
    return S_OK;
  }

  // Copies as many bytes as the sample reports, so a 16-byte buffer with its size set to 4 yields
  // 4 bytes.
  static std::vector<uint8_t> Bytes(IPrefilterSample* sample) {
    BYTE* data = nullptr;
    ULONG size = 0;
    sample->GetBuffer(&data);
    sample->GetSize(&size);
    return std::vector<uint8_t>(data, data + size);
  }

 private:
  MemorySample() = default;
  std::vector<uint8_t> bytes_;
  ULONG size_ = 0;
  ULONG flags_ = 0;
};

class EmptySampleAllocator final : public MultiInterfaceObject<IPrefilterSampleAllocator> {
 public:
  static InterfacePtr<IPrefilterSampleAllocator> Create() {
    return InterfacePtr<IPrefilterSampleAllocator>(new EmptySampleAllocator());
  }
  HRESULT STDMETHODCALLTYPE GetSample(IPrefilterSample** sample) override {
    // Each call makes a new sample of 16 zero bytes that already reports size 16, not 0.
    MemorySample::Create(std::vector<uint8_t>(16), 0).CopyTo(sample);
    return S_OK;
  }

 private:
  EmptySampleAllocator() = default;
};

struct ReceivedSample {
  InterfacePtr<IPrefilterSample> sample;
  ULONG size;
  ULONG flags;
};

class RecordingReceiver final : public MultiInterfaceObject<IPrefilterSampleReceiver> {
 public:
  static InterfacePtr<RecordingReceiver> Create() { return InterfacePtr<RecordingReceiver>(new RecordingReceiver()); }
  HRESULT STDMETHODCALLTYPE Receive(IPrefilterSample* sample) override {
    // Size and flags are noted now because the sample can still be changed after delivery. Its
    // bytes are not copied, so reading them later shows what they are by then.
    ReceivedSample received{InterfacePtr<IPrefilterSample>(sample), 0, 0};
    sample->GetSize(&received.size);
    sample->GetFlags(&received.flags);
    received_.push_back(received);
    // The sample is recorded even when this is a failure set by Answer.
    return result_;
  }
  const std::vector<ReceivedSample>& Received() const { return received_; }
  void Answer(HRESULT result) { result_ = result; }

 private:
  RecordingReceiver() = default;
  std::vector<ReceivedSample> received_;
  HRESULT result_ = S_OK;
};

OSTREL_INTERFACE_ID(RecordingReceiver, IID_IPrefilterSampleReceiver);
