// The frame service finds frame definitions in the layout files loaded so far
// and has the builder make them; the host property list gives the module
// handle whole.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BrokerObjects.h"
#include "windows/FrameService.h"
#include "HostPropertyList.h"
#include "HostTestSupport.h"
#include "building/LayoutFactory.h"
#include "StagedBroker.h"

namespace {

class DiscardingTarget final : public MultiInterfaceObject<ILayoutLoadTarget> {
 public:
  // A load needs a target to report to; the tests follow the loads through the factory's observer
  // instead, so the outcome is dropped here.
  HRESULT STDMETHODCALLTYPE OnLayoutFileLoaded(HRESULT, IUnknown*) override { return S_OK; }
};

// Builds nothing but a token object, recording the tags it was given.
class RecordingBuilder final : public MultiInterfaceObject<IComponentBuilder> {
 public:
  // Only Build records and succeeds; the other ways answer E_NOTIMPL, so a frame asked for through
  // them would not appear in built.
  HRESULT STDMETHODCALLTYPE BuildBefore(IUnknown*, IComponentContainer*, IKSOXmlElement*, IUnknown**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Build(IComponentContainer* parent, IKSOXmlElement* element, IUnknown** out) override {
    InterfacePtr<IKSOBuffer> tag;
    element->GetTagName(tag.Receive());
    built.push_back(BufferText(tag.Get()));
    // The builder hands itself out as the frame, with a reference for the caller. The result
    // therefore holds no element of the layout file, which the test of released files relies on.
    return QueryInterface(IID_IUnknown, reinterpret_cast<void**>(out));
  }
  HRESULT STDMETHODCALLTYPE BuildChildren(IComponentContainer*, IKSOXmlElement*, IUnknown**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE BuildChildrenWithSite(IComponentContainer*, IKSOXmlElement*,
                                                  IKSOObjectFactory*) override {
    return E_NOTIMPL;
  }
  std::vector<std::string> built;
};

// Holds one definition that is a frame and one that is a window, so that a name can be found and
// still be refused.
constexpr char kFrames[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<layouts xmlns:o="http://ns.zelvik.example/ui/ostrel.v1">
  <layoutdefinition name="round"><o:roundedrectframe ellipsewidth="30"/></layoutdefinition>
  <layoutdefinition name="main"><o:window title="Main"/></layoutdefinition>
</layouts>)";

// Defines "round" again with another element, which shows in the builder's record which file was
// used, and leaves "main" to the first file.
constexpr char kLaterFrames[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<layouts xmlns:o="http://ns.zelvik.example/ui/ostrel.v1">
  <layoutdefinition name="round"><o:imageframe image="shape"/></layoutdefinition>
</layouts>)";

// A layout factory whose loads reach the frame service, as in the host.
class FrameServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::UseStagedBroker();
    ASSERT_EQ(S_OK, MakeObject(factory));
    ASSERT_EQ(S_OK, MakeObject(frames));
    ASSERT_EQ(S_OK, MakeObject(builder));
    ASSERT_EQ(S_OK, MakeObject(target));
    frames->SetBuilder(builder.Get());
    // Set before any load, so that each document the factory reports is noted and then handed to
    // the frame service, in the order of loading.
    factory->SetLoadObserver([this](LayoutDocument* document) {
      loaded.push_back(document);
      alive.push_back(document->Liveness());
      frames->AddDocument(document);
    });
  }

  InterfacePtr<LayoutFactory> factory;
  InterfacePtr<FrameService> frames;
  InterfacePtr<RecordingBuilder> builder;
  InterfacePtr<DiscardingTarget> target;
  std::vector<LayoutDocument*> loaded;       // as loaded; only valid while alive
  // Runs parallel to loaded. The pointers are weak, so watching a document does not keep it in
  // memory.
  std::vector<std::weak_ptr<void>> alive;
};

}  // namespace

TEST_F(FrameServiceTest, BuildsNamedFrameDefinitionsOfTheLatestFileAndRefusesOtherNames) {
  InterfacePtr<IUnknown> frame;
  EXPECT_EQ(E_FAIL, frames->GetFrame("round", frame.Receive()));  // nothing loaded yet

  hosttest::TempFile first(".xml", kFrames);
  InterfacePtr<IKSOBuffer> name;
  MakeTextBuffer(first.Path(), name.Receive());
  factory->Load(0, name.Get(), target.Get());
  EXPECT_EQ(S_OK, frames->GetFrame("round", frame.Receive()));
  // The same E_FAIL answers a name that is no frame and one that is unknown; the builder's record
  // below shows that neither was built.
  EXPECT_EQ(E_FAIL, frames->GetFrame("main", frame.Receive()));  // a window is no frame
  EXPECT_EQ(E_FAIL, frames->GetFrame("nosuchframe", frame.Receive()));

  hosttest::TempFile second(".xml", kLaterFrames);
  MakeTextBuffer(second.Path(), name.Receive());
  factory->Load(0, name.Get(), target.Get());
  EXPECT_EQ(S_OK, frames->GetFrame("round", frame.Receive()));
  EXPECT_EQ(E_FAIL, frames->GetFrame("main", frame.Receive()));  // still found, in the first file

  const std::string ns = "http://ns.zelvik.example/ui/ostrel.v1:";
  // Exactly two builds, the tag written as namespace, colon and local name: the refused names
  // never reached the builder, and the second "round" came from the later file.
  EXPECT_EQ((std::vector<std::string>{ns + "roundedrectframe", ns + "imageframe"}), builder->built);
  frames->Clear();
}

TEST_F(FrameServiceTest, AFileIsReleasedOnceNothingBuiltFromItRemains) {
  hosttest::TempFile file(".xml", kFrames);
  InterfacePtr<IKSOBuffer> name;
  MakeTextBuffer(file.Path(), name.Receive());
  const auto load = [&] { factory->Load(0, name.Get(), target.Get()); };

  // The window element of the first file, as a window built from it holds it.
  load();
  ASSERT_EQ(1u, loaded.size());
  LayoutElement* main = FindLayoutDefinition(loaded[0]->Root(), "main");
  ASSERT_NE(nullptr, main);
  // Takes a reference to the element, standing in for a window built from it; this is what keeps
  // the whole first document alive.
  InterfacePtr<IKSOXmlElement> window(static_cast<IKSOXmlElement*>(main));
  load();
  load();
  EXPECT_FALSE(alive[0].expired()) << "its window still holds it";
  EXPECT_TRUE(alive[1].expired()) << "nothing was built from it";
  EXPECT_FALSE(alive[2].expired()) << "the latest file stays for the windows still to come";

  window.Release();
  // A fourth load, so that the third file is no longer the latest; the first has just lost its
  // last element. Both must now be gone.
  load();
  EXPECT_TRUE(alive[0].expired());
  EXPECT_TRUE(alive[2].expired());
  InterfacePtr<IUnknown> frame;
  EXPECT_EQ(S_OK, frames->GetFrame("round", frame.Receive()));
  frames->Clear();
  // The service's own hold on the latest file was the last one, since frame refers to the builder
  // and not to an element.
  EXPECT_TRUE(alive[3].expired());
}

TEST(HostPropertyListTest, GivesTheModuleHandleWhole) {
  testsupport::UseStagedBroker();
  InterfacePtr<IUnknown> object;
  ASSERT_EQ(S_OK, CreateHostPropertyList(object.Receive()));
  InterfacePtr<IKSOPropertyList> list;
  ASSERT_EQ(S_OK, list.QueryFrom(object.Get()));
  const auto module = reinterpret_cast<ULONG_PTR>(GetModuleHandleA(nullptr));
  ULONG32 low = 0;
  ASSERT_EQ(S_OK, list->GetPropertyULONG32("WIN_hInstance", &low));
  // A ULONG32 has room only for the low half of a 64-bit handle, so the module's value is cut the
  // same way for the comparison.
  EXPECT_EQ(static_cast<ULONG32>(module), low);
  // With 4-byte pointers the number above is already the whole handle. With 8-byte ones the same
  // name must also give a buffer of all 8 bytes.
  if constexpr (sizeof(void*) > 4) {
    InterfacePtr<IKSOBuffer> whole;
    ASSERT_EQ(S_OK, list->GetPropertyBuffer("WIN_hInstance", whole.Receive()));
    ULONG64 handle = 0;
    // The size is checked before the copy, which would otherwise read past a shorter buffer.
    ASSERT_EQ(sizeof(handle), whole->GetSize());
    memcpy(&handle, whole->GetBuffer(), sizeof(handle));
    EXPECT_EQ(module, handle);
  }
}
