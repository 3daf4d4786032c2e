#include <gtest/gtest.h>

#include "BrokerObjects.h"
#include "HostTestSupport.h"
#include "LayoutDocument.h"
#include "LayoutFactory.h"
#include "StagedBroker.h"

using hosttest::RecordedReports;
using hosttest::TempFile;

namespace {

class LoadTarget final : public MultiInterfaceObject<ILayoutLoadTarget> {
 public:
  HRESULT STDMETHODCALLTYPE OnLayoutFileLoaded(HRESULT loadStatus, IUnknown* loaded) override {
    ++calls;
    status = loadStatus;
    document = InterfacePtr<IUnknown>(loaded);
    return S_OK;
  }
  int calls = 0;
  HRESULT status = S_OK;
  InterfacePtr<IUnknown> document;
};

std::string Text(IKSOBuffer* buffer) {
  return BufferText(buffer);
}

class LayoutFactoryTest : public testing::Test {
 protected:
  void SetUp() override {
    testsupport::UseStagedBroker();
    ASSERT_EQ(S_OK, MakeObject(factory));
    ASSERT_EQ(S_OK, MakeObject(target));
  }

  HRESULT Load(const std::string& fileName, ULONG flags = 0) {
    InterfacePtr<IKSOBuffer> name;
    MakeTextBuffer(fileName, name.Receive());
    return factory->Load(flags, name.Get(), target.Get());
  }

  std::string TagOf(IKSOXmlElement* element) {
    InterfacePtr<IKSOBuffer> tag;
    element->GetTagName(tag.Receive());
    return Text(tag.Get());
  }

  RecordedReports reports;
  InterfacePtr<LayoutFactory> factory;
  InterfacePtr<LoadTarget> target;
};

constexpr char kLayout[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<layouts xmlns:o="urn:test:controls" xmlns:x="urn:test:extra">
  <layoutdefinition name="first">
    <o:panel id="a" x:flag="1" plain="yes"><o:button id="b"/></o:panel>
  </layoutdefinition>
  <layoutdefinition name="second"><window id="w">Hello</window></layoutdefinition>
</layouts>)";

}  // namespace

TEST_F(LayoutFactoryTest, LoadsNamespacedElementsAndFindsDefinitionsFromAnyElementOfTheDocument) {
  TempFile file(".xml", kLayout);
  ASSERT_EQ(S_OK, Load(file.Path()));
  ASSERT_EQ(1, target->calls);
  ASSERT_EQ(S_OK, target->status);
  ASSERT_TRUE(target->document.IsSet());

  InterfacePtr<IKSOXmlElement> first;
  ASSERT_EQ(S_OK, factory->FindLayout(target->document.Get(), "first", first.Receive()));
  EXPECT_EQ("urn:test:controls:panel", TagOf(first.Get()));
  InterfacePtr<IKSOBuffer> value;
  ASSERT_EQ(S_OK, first->GetAttribute("urn:test:extra:flag", value.Receive()));
  EXPECT_EQ("1", Text(value.Get()));
  ASSERT_EQ(S_OK, first->GetAttribute("plain", value.Receive()));
  EXPECT_EQ("yes", Text(value.Get()));
  InterfacePtr<IKSOBuffer> local;
  ASSERT_EQ(S_OK, first->GetLocalName(local.Receive()));
  EXPECT_EQ("panel", Text(local.Get()));

  InterfacePtr<IComponentContainer> children;
  InterfacePtr<IUnknown> child;
  InterfacePtr<IKSOXmlElement> button;
  ASSERT_EQ(S_OK, children.QueryFrom(first.Get()));
  ASSERT_EQ(1, children->GetCount());
  ASSERT_EQ(S_OK, children->GetAt(0, child.Receive()));
  ASSERT_EQ(S_OK, button.QueryFrom(child.Get()));
  EXPECT_EQ("urn:test:controls:button", TagOf(button.Get()));

  // Any element leads to its document's definitions.
  InterfacePtr<IKSOXmlElement> second;
  ASSERT_EQ(S_OK, factory->FindLayout(button.Get(), "second", second.Receive()));
  EXPECT_EQ("window", TagOf(second.Get()));
  InterfacePtr<IKSOBuffer> text;
  ASSERT_EQ(S_OK, second->GetText(text.Receive()));
  EXPECT_EQ("Hello", Text(text.Get()));

  InterfacePtr<IKSOXmlElement> none;
  EXPECT_EQ(E_FAIL, factory->FindLayout(target->document.Get(), "First", none.Receive()));
  EXPECT_EQ(E_FAIL, factory->FindLayout(target->document.Get(), "third", none.Receive()));
  EXPECT_FALSE(none.IsSet());
  EXPECT_TRUE(reports.Lines().empty());
}

TEST_F(LayoutFactoryTest, AMissingOrMalformedFileReachesTheTargetAsAFailedLoad) {
  EXPECT_EQ(S_OK, Load("no-such-layout.xml"));
  EXPECT_EQ(1, target->calls);
  EXPECT_TRUE(FAILED(target->status));
  EXPECT_FALSE(target->document.IsSet());
  EXPECT_TRUE(reports.Lines().empty());

  TempFile malformed(".xml", "<layouts>\n<a></b>\n</layouts>");
  EXPECT_EQ(S_OK, Load(malformed.Path()));
  EXPECT_EQ(2, target->calls);
  EXPECT_TRUE(FAILED(target->status));
  EXPECT_FALSE(target->document.IsSet());
  EXPECT_EQ(std::vector<std::string>{"kshost: Layout file is not well-formed - " + malformed.Path() +
                                     " | line 2: mismatched tag"},
            reports.Lines());
}

TEST_F(LayoutFactoryTest, LoadRefusesFlagsAndMissingArgumentsWithoutTellingTheTarget) {
  TempFile file(".xml", kLayout);
  EXPECT_EQ(E_INVALIDARG, Load(file.Path(), 1));
  EXPECT_EQ(E_INVALIDARG, factory->Load(0, nullptr, target.Get()));
  EXPECT_EQ(0, target->calls);
}
