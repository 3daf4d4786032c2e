// The SDK stand-in's prefilter host through its real DLL, with the staged
// noise-reduction plug-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "TestStage.h"
#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "core/dll/ModuleFunction.h"
#include "encsdk/PrefilterHostFace.h"

namespace {

// The tests load the SDK DLL, create a prefilter host from it and push 64x32 frames through the
// noise-reduction plug-in into a receiver that counts or keeps what arrives. The host is used in a
// fixed order: LoadFilter, StartFilter with the receiver, then PushFrame, or NewSample and
// PushSample, and at last EndStream. Receivers are reference-counted objects owned by an IUnknown
// pointer in the test, which reads their fields directly through a raw pointer. They are read
// straight after a push, so delivery has to be finished when the push returns.
class CountingReceiver final : public MultiInterfaceObject<IPrefilterSampleReceiver> {
 public:
  HRESULT STDMETHODCALLTYPE Receive(IPrefilterSample* sample) override {
    ULONG size = 0, flags = 0;
    sample->GetSize(&size);
    sample->GetFlags(&flags);
    (flags & kSampleEndOfStream ? ends : frames) += 1;
    lastSize = size;
    return S_OK;
  }
  int frames = 0;
  int ends = 0;
  ULONG lastSize = 0;
};

// Keeps every sample it is handed, or only notes its buffer.
class KeepingReceiver final : public MultiInterfaceObject<IPrefilterSampleReceiver> {
 public:
  HRESULT STDMETHODCALLTYPE Receive(IPrefilterSample* sample) override {
    BYTE* data = nullptr;
    sample->GetBuffer(&data);
    // A set of addresses: a buffer that is used again adds nothing, so the size tells how many
    // different buffers were seen.
    buffers.insert(data);
    if (keep) {
      kept.emplace_back(sample);
      // Copies the bytes on arrival, to compare with the buffer later. The length is fixed at one
      // 64x32 frame, 64 * 32 * 3 / 2 = 3072, so `keep` may be on only while whole frames of that
      // size arrive.
      received.emplace_back(data, data + 3072);
    }
    return S_OK;
  }
  bool keep = false;
  std::set<BYTE*> buffers;
  std::vector<InterfacePtr<IPrefilterSample>> kept;
  std::vector<std::vector<BYTE>> received;  // each kept sample's bytes when it came
};

class PrefilterHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string sdkFolder = testsupport::StagedFolder("EncSDK");
    sdk_ = LoadLibraryA((sdkFolder + "kvse3290.dll").c_str());
    ASSERT_NE(sdk_, nullptr);
    // A list of name=folder strings, each ended by a NUL, with one more NUL to end the list. The
    // NULs are appended as characters because a string literal would be cut at the first one.
    const std::string paths =
        "DT_Factorium=" + testsupport::StagedFolder("Factorium") + '\0' + "DT_EncSDK=" + sdkFolder + '\0' + '\0';
    using SetPaths = HRESULT(__cdecl*)(const char*);
    ASSERT_EQ(ModuleFunction<SetPaths>(sdk_, "SetDLLAccessPath")(
                  paths.c_str()),
              S_OK);
    auto create = ModuleFunction<KSOCreatePrefilterHostProc>(sdk_, "KSOCreatePrefilterHost");
    ASSERT_NE(create, nullptr);
    ASSERT_EQ(create(host_.Receive()), S_OK);
  }
  // Runs even when an ASSERT in SetUp failed, hence the check of `sdk_`. The host goes first
  // because its code lives in the DLL; a test's own pointers are gone by then, as its locals end
  // with the test body.
  void TearDown() override {
    host_.Release();
    if (sdk_) FreeLibrary(sdk_);
  }

  // Loads the plug-in and starts it on 64x32 frames that go to a
  // KeepingReceiver `owner` holds; null when that fails.
  KeepingReceiver* StartKeeping(InterfacePtr<IUnknown>* owner) {
    if (FAILED(host_->LoadFilter(testsupport::StagedFolder("Plugins").c_str(), "qm-prefilter-videonoisereduction")) ||
        FAILED(CreateAggregatable<KeepingReceiver>(nullptr, owner->Receive()))) {
      return nullptr;
    }
    // The casts go down from IUnknown by way of AggregatableObject, the base the new object is
    // handed out as. The raw pointer adds no reference, so it is good only as long as `owner`
    // holds the object.
    auto* receiver = static_cast<KeepingReceiver*>(static_cast<AggregatableObject*>(owner->Get()));
    return SUCCEEDED(host_->StartFilter(nullptr, 64, 32, 25.0, receiver)) ? receiver : nullptr;
  }

  HMODULE sdk_ = nullptr;
  InterfacePtr<IPrefilterHost> host_;
};

TEST_F(PrefilterHostTest, FindsAPlugInOnlyByItsName) {
  const std::string plugins = testsupport::StagedFolder("Plugins");
  const HRESULT notFound = HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND);
  // A wrong name, a folder without the plug-in and a folder that does not exist all give the same
  // error.
  EXPECT_EQ(host_->LoadFilter(plugins.c_str(), "qm-prefilter-other"), notFound);
  EXPECT_EQ(host_->LoadFilter(testsupport::StagedFolder("Factorium").c_str(), "qm-prefilter-videonoisereduction"),
            notFound);
  EXPECT_EQ(host_->LoadFilter((plugins + "none\\").c_str(), "qm-prefilter-videonoisereduction"), notFound);
  // The failed loads above must leave the host with no filter, so even an empty frame is refused
  // for its state.
  EXPECT_EQ(host_->PushFrame(reinterpret_cast<const BYTE*>(""), 0), E_UNEXPECTED) << "no filter loaded";

  ASSERT_EQ(host_->LoadFilter(plugins.c_str(), "qm-prefilter-videonoisereduction"), S_OK);
  InterfacePtr<IUnknown> filter;
  EXPECT_EQ(host_->GetFilter(filter.Receive()), S_OK);
  EXPECT_TRUE(filter.IsSet());
}

TEST_F(PrefilterHostTest, FeedsFramesAndEndsTheStream) {
  ASSERT_EQ(host_->LoadFilter(testsupport::StagedFolder("Plugins").c_str(), "qm-prefilter-videonoisereduction"),
            S_OK);
  CountingReceiver* receiver = nullptr;
  InterfacePtr<IUnknown> owner;
  ASSERT_EQ(CreateAggregatable<CountingReceiver>(nullptr, owner.Receive()), S_OK);
  receiver = static_cast<CountingReceiver*>(static_cast<AggregatableObject*>(owner.Get()));
  // A refused size does not spoil the host: the next start, with 64x32, works on the same loaded
  // filter.
  EXPECT_EQ(host_->StartFilter(nullptr, 30, 30, 25.0, receiver), E_INVALIDARG) << "outside the offered sizes";
  ASSERT_EQ(host_->StartFilter(nullptr, 64, 32, 25.0, receiver), S_OK);
  const std::string frame(64 * 32 * 3 / 2, '\x50');
  for (int i = 0; i < 3; ++i) EXPECT_EQ(host_->PushFrame(reinterpret_cast<const BYTE*>(frame.data()), 3072), S_OK);
  EXPECT_EQ(host_->EndStream(), S_OK);
  // A frame after the end is accepted but not passed on: the receiver still has 3 frames and 1
  // end.
  EXPECT_EQ(host_->PushFrame(reinterpret_cast<const BYTE*>(frame.data()), 3072), S_OK);
  EXPECT_EQ(receiver->frames, 3);
  EXPECT_EQ(receiver->ends, 1);
  // The end of the stream comes as a sample of its own with no data, and being the last it leaves
  // 0 here instead of 3072.
  EXPECT_EQ(receiver->lastSize, 0u);
}

// Frames are copied into the buffers of samples let go before, never into
// one that is still held.
TEST_F(PrefilterHostTest, ReusesTheBuffersOfReleasedSamplesOnly) {
  InterfacePtr<IUnknown> owner;
  KeepingReceiver* receiver = StartKeeping(&owner);
  ASSERT_NE(receiver, nullptr);
  const auto push = [&](char value) {
    const std::string frame(64 * 32 * 3 / 2, value);
    return host_->PushFrame(reinterpret_cast<const BYTE*>(frame.data()), 3072);
  };
  for (int i = 0; i < 8; ++i) ASSERT_EQ(push('\x50'), S_OK);
  EXPECT_EQ(receiver->buffers.size(), 1u) << "each frame's sample was let go before the next";

  receiver->keep = true;
  // Forgets the address seen in the first eight pushes, so that the count below covers the six
  // held samples alone.
  receiver->buffers.clear();
  // Each frame has its own byte value, so a buffer filled again would no longer match the copy
  // taken on arrival.
  for (char value = 1; value <= 6; ++value) ASSERT_EQ(push(value), S_OK);
  EXPECT_EQ(receiver->buffers.size(), 6u) << "a held sample's buffer is never filled again";
  ASSERT_EQ(receiver->kept.size(), 6u);
  for (size_t i = 0; i < receiver->kept.size(); ++i) {
    BYTE* data = nullptr;
    receiver->kept[i]->GetBuffer(&data);
    // Compares with what the receiver got, not with the pushed value, so the test does not depend
    // on what the filter does to the pixels.
    EXPECT_EQ(std::vector<BYTE>(data, data + 3072), receiver->received[i]) << "sample " << i << " was overwritten";
  }
}

// A caller fills the host's own samples, and the filter gets those very
// samples; one let go lends its buffer to the next.
TEST_F(PrefilterHostTest, HandsOutSamplesToFillAndPushesThem) {
  InterfacePtr<IPrefilterSample> sample;
  // A loaded filter is not enough for NewSample: it needs one that was started, which StartKeeping
  // does below.
  EXPECT_EQ(host_->NewSample(3072, sample.Receive()), E_UNEXPECTED) << "no filter started";
  InterfacePtr<IUnknown> owner;
  KeepingReceiver* receiver = StartKeeping(&owner);
  ASSERT_NE(receiver, nullptr);
  EXPECT_EQ(host_->PushSample(nullptr), E_POINTER);

  ASSERT_EQ(host_->NewSample(3072, sample.Receive()), S_OK);
  ULONG size = 0;
  BYTE* filled = nullptr;
  ASSERT_EQ(sample->GetSize(&size), S_OK);
  EXPECT_EQ(size, 3072u);
  ASSERT_EQ(sample->GetBuffer(&filled), S_OK);
  std::fill(filled, filled + size, BYTE{0x50});
  receiver->keep = true;
  ASSERT_EQ(host_->PushSample(sample.Get()), S_OK);
  ASSERT_EQ(receiver->kept.size(), 1u);
  // The same object comes out, not a copy with equal bytes.
  EXPECT_EQ(receiver->kept[0].Get(), sample.Get());
  // The receiver and the test each hold the sample. Both must let go before its buffer can be lent
  // again, otherwise the address check at the end would fail.
  receiver->kept.clear();
  sample.Release();

  ASSERT_EQ(host_->NewSample(3072, sample.Receive()), S_OK);
  BYTE* again = nullptr;
  ASSERT_EQ(sample->GetBuffer(&again), S_OK);
  // `filled` serves only as an address here; its sample is gone, so it must not be read through.
  EXPECT_EQ(again, filled);
}

}  // namespace
