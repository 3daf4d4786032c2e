/*
 * Checks that the smart pointer for COM interfaces keeps reference counts exact. Copies add a
 * reference, moves hand theirs over, and a failed query leaves the holder empty. Each count is
 * read from the object itself while the fake's own holder keeps it alive.
 */
#include "core/com/InterfacePtr.h"

#include <gtest/gtest.h>

#include "FakeObject.h"
#include "RecordingErrorSink.h"
#include "interfaces/ObjectFactory.h"

namespace {

using testsupport::RecordingErrorSink;

// The count the object has after one more AddRef and Release.
ULONG Count(IUnknown* object) {
  // Release returns the count that remains, so the pair reads it without changing it.
  object->AddRef();
  return object->Release();
}

TEST(InterfacePtr, EachHolderOwnsExactlyOneReference) {
  auto sink = testsupport::MakeFake<RecordingErrorSink>();
  IKSOErrorSink* raw = sink.Get();
  {
    InterfacePtr<IKSOErrorSink> first(raw);
    InterfacePtr<IKSOErrorSink> second = first;
    // One reference each for sink, first and second.
    EXPECT_EQ(Count(raw), 3u);
    second = first;  // the same pointer: nothing changes
    EXPECT_EQ(Count(raw), 3u);
    InterfacePtr<IKSOErrorSink> moved = std::move(second);
    EXPECT_FALSE(second.IsSet());
    EXPECT_EQ(Count(raw), 3u);
    // Gives up the moved reference and returns what remains: those of sink and first.
    EXPECT_EQ(moved.ReleaseAndClear(), 2u);
    EXPECT_EQ(moved.ReleaseAndClear(), 0u);  // empty

    IKSOErrorSink* out = nullptr;
    EXPECT_EQ(first.CopyTo(&out), S_OK);
    EXPECT_EQ(out, raw);
    // CopyTo added a reference for the caller, who has to release it.
    out->Release();
    EXPECT_EQ(first.CopyTo(nullptr), E_POINTER);
  }
  EXPECT_EQ(Count(raw), 1u);
}

TEST(InterfacePtr, QueryFromLeavesTheHolderEmptyWhenTheObjectDoesNotAnswer) {
  auto sink = testsupport::MakeFake<RecordingErrorSink>();
  InterfacePtr<IKSOObjectFactory> factory;
  EXPECT_EQ(factory.QueryFrom(sink), E_NOINTERFACE);
  EXPECT_FALSE(factory.IsSet());
  InterfacePtr<IKSOErrorSink> same;
  EXPECT_EQ(same.QueryFrom(sink), S_OK);
  EXPECT_EQ(same.Get(), sink.Get());
  // A failed query also drops what the holder had before, here the sink.
  EXPECT_EQ(same.QueryFrom(nullptr), E_POINTER);
  EXPECT_FALSE(same.IsSet());
}

}  // namespace
