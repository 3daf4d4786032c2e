/*
 * Checks that ObjectFactoryPtr creates objects through the factory it holds, and through the
 * broker's root factory when it holds none. A FakeSite plays the held factory and counts the calls
 * that reach it, while the staged broker, set up before each test, supplies the root. The last
 * test creates an aggregated object and follows the reference counts of the outer and inner sides
 * until the object is gone.
 */
#include "core/dll/ObjectFactoryPtr.h"

#include <gtest/gtest.h>

#include "FakeObject.h"
#include "FakeSite.h"
#include "RecordingErrorSink.h"
#include "StagedBroker.h"
#include "interfaces/Buffer.h"
#include "interfaces/ErrorSink.h"
#include "interfaces/TextObject.h"

namespace {

using testsupport::FakeSite;
using testsupport::MakeFake;

class ObjectFactoryPtrTest : public testing::Test {
 protected:
  void SetUp() override { testsupport::UseStagedBroker(); }
};

TEST_F(ObjectFactoryPtrTest, CreatesThroughTheHeldFactoryWithItsSecondSlot) {
  auto site = MakeFake<FakeSite>();
  auto sink = MakeFake<testsupport::RecordingErrorSink>();
  site->Provide(CLSID_ErrorReportService, sink);
  ObjectFactoryPtr factory(site);
  ASSERT_EQ(factory.Get(), site.Get());

  IKSOErrorSink* out = nullptr;
  ASSERT_EQ(factory.CreateInstance(CLSID_ErrorReportService, nullptr, IID_IKSOErrorSink,
                                   reinterpret_cast<void**>(&out)),
            S_OK);
  EXPECT_EQ(out, sink.Get());
  // Gives back the reference that CreateInstance handed out; sink still holds its own.
  out->Release();
  EXPECT_EQ(site->AggregatingCalls(), 1);
  // A class the site does not make, and a face the object does not answer.
  void* none = reinterpret_cast<void*>(1);
  // none starts out non-null, so the check after this call proves that a failure clears the out
  // pointer.
  EXPECT_EQ(factory.CreateInstance(CLSID_ErrorReportService, nullptr, IID_IKSOBuffer, &none), E_NOINTERFACE);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(factory.CreateInstance(CLSID_TextObject, nullptr, IID_IUnknown, nullptr), E_INVALIDARG);
}

TEST_F(ObjectFactoryPtrTest, WithoutAFactoryTheBrokersRootServes) {
  auto sink = MakeFake<testsupport::RecordingErrorSink>();
  ObjectFactoryPtr factory;
  EXPECT_FALSE(factory.Assign(sink));  // answers no factory
  ITextObject* text = nullptr;
  ASSERT_EQ(factory.CreateInstance(CLSID_TextObject, nullptr, IID_ITextObject, reinterpret_cast<void**>(&text)),
            S_OK);
  EXPECT_EQ(text->GetLength(), 0);
  // A result of 0 shows that the caller held the only reference and nothing else kept the object.
  EXPECT_EQ(text->Release(), 0u);
  IKSOBuffer* buffer = nullptr;
  // The sink answers no factory here either, so the free function must also fall back to the root.
  ASSERT_EQ(CreateObjectFromSite(sink, IID_IKSOBuffer, nullptr, IID_IKSOBuffer,
                                 reinterpret_cast<void**>(&buffer)),
            S_OK);
  EXPECT_EQ(buffer->Release(), 0u);
}

TEST_F(ObjectFactoryPtrTest, AnAggregatedObjectIsHandedOutAsItsInnerUnknown) {
  // A controlling unknown on the stack: Release only counts and never deletes, and refs starts at
  // 1 for the test itself. It refuses every interface, so the text can be reached only through the
  // inner unknown.
  struct Outer : IUnknown {
    LONG refs = 1;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  } outer;
  ObjectFactoryPtr factory;
  IUnknown* inner = nullptr;
  // COM lets an aggregated object be created only as IID_IUnknown, because the outer object needs
  // the inner unknown to control its lifetime.
  EXPECT_EQ(factory.CreateInstance(CLSID_TextObject, &outer, IID_ITextObject, reinterpret_cast<void**>(&inner)),
            E_INVALIDARG);
  ASSERT_EQ(factory.CreateInstance(CLSID_TextObject, &outer, IID_IUnknown, reinterpret_cast<void**>(&inner)),
            S_OK);
  ITextObject* text = nullptr;
  ASSERT_EQ(inner->QueryInterface(IID_ITextObject, reinterpret_cast<void**>(&text)), S_OK);
  EXPECT_EQ(text->SetFromString("alive"), S_OK);
  EXPECT_EQ(text->GetLength(), 5);
  // Under COM aggregation this interface counts on the outer object, so the call brings outer.refs
  // back towards 1 and leaves the inner object alive until its own Release.
  text->Release();
  EXPECT_EQ(inner->Release(), 0u);
  EXPECT_EQ(outer.refs, 1);
}

}  // namespace
