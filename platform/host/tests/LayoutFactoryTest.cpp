/*
 * Loads layout files through a LayoutFactory and checks what reaches the load target, the
 * definitions and the reports. Load's own result only tells whether the call was accepted; how the
 * reading went arrives at the target as a status, with a document on success. FindLayout then
 * looks up a definition by name, starting from that document or from an element inside it. Files
 * that cannot be read must give the target a failure status and leave exactly one report.
 */
#include <gtest/gtest.h>

#include <regex>

#include "BrokerObjects.h"
#include "HostTestSupport.h"
#include "LayoutDocument.h"
#include "building/LayoutFactory.h"
#include "LayoutParser.h"
#include "core/com/Result.h"
#include "StagedBroker.h"

using hosttest::RecordedReports;
using hosttest::TempFile;

namespace {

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

  // Returns the factory's answer to the call, not the outcome of the file; read target->status for
  // that.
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

  // Declared ahead of the factory and the target, so it is destroyed after them.
  RecordedReports reports;
  InterfacePtr<LayoutFactory> factory;
  InterfacePtr<hosttest::RecordingLoadTarget> target;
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
  // The result is the element inside the layoutdefinition, not the definition itself. Its prefix
  // is replaced by the namespace and a colon: "o:panel" becomes "urn:test:controls" + ":" +
  // "panel".
  EXPECT_EQ("urn:test:controls:panel", TagOf(first.Get()));
  InterfacePtr<IKSOBuffer> value;
  ASSERT_EQ(S_OK, first->GetAttribute("urn:test:extra:flag", value.Receive()));
  EXPECT_EQ("1", Text(value.Get()));
  // An attribute without a prefix belongs to no namespace, so its bare name finds it.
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
  // The search starts at a button inside "first" and still finds "second", so it covers the whole
  // document and not just the subtree of the element given.
  ASSERT_EQ(S_OK, factory->FindLayout(button.Get(), "second", second.Receive()));
  EXPECT_EQ("window", TagOf(second.Get()));
  InterfacePtr<IKSOBuffer> text;
  ASSERT_EQ(S_OK, second->GetText(text.Receive()));
  EXPECT_EQ("Hello", Text(text.Get()));

  InterfacePtr<IKSOXmlElement> none;
  // Names are compared with case: "First" does not find "first". A failed lookup leaves the result
  // unset and writes no report.
  EXPECT_EQ(E_FAIL, factory->FindLayout(target->document.Get(), "First", none.Receive()));
  EXPECT_EQ(E_FAIL, factory->FindLayout(target->document.Get(), "third", none.Receive()));
  EXPECT_FALSE(none.IsSet());
  EXPECT_TRUE(reports.Lines().empty());
}

TEST_F(LayoutFactoryTest, AFileThatCannotBeReadReachesTheTargetAsAFailedLoadAndIsReportedWithItsNameAndWhy) {
  TempFile malformed(".xml", "<layouts>\n<a></b>\n</layouts>");
  // The column counts from 1 and names where the open token starts: four blanks, then "<" in
  // column 5. In the malformed file column 6 is the "b" of "</b>".
  TempFile truncated(".xml", "<layouts>\n  <layoutdefinition name=\"x\">\n    <window");
  // The root and 255 levels inside it are accepted; line 257 goes beyond.
  std::string nested = "<layouts>\n";
  for (int level = 1; level <= kMaxLayoutDepth; ++level) nested += "<deep>\n";
  TempFile tooDeep(".xml", nested);
  const std::string missing = "no-such-layout.xml";
  const struct {
    std::string file;
    HRESULT status;
    std::string report;  // a regular expression
  } cases[] = {
      // The system's reason follows the name.
      {missing, KSO_E_CANTOPEN, "kshost: Cannot open layout file - no-such-layout\\.xml \\| .+"},
      {"NUL", KSO_E_CANTOPEN, "kshost: Cannot open layout file - NUL \\| not a regular file"},
      {malformed.Path(), E_FAIL, "kshost: Layout file is not well-formed - .+ \\| line 2, column 6: mismatched tag"},
      {truncated.Path(), E_FAIL, "kshost: Layout file is not well-formed - .+ \\| line 3, column 5: unclosed token"},
      {tooDeep.Path(), LAYOUT_E_LIMIT,
       "kshost: Layout file is refused - .+ \\| line 257: element \"deep\" is nested deeper than 256 levels"},
  };
  // The target is shared by the cases, so the count runs on; each load must call it exactly once,
  // failed or not.
  int calls = 0;
  for (const auto& c : cases) {
    RecordedReports caseReports;
    EXPECT_EQ(S_OK, Load(c.file)) << c.file;
    EXPECT_EQ(++calls, target->calls);
    EXPECT_EQ(c.status, target->status) << c.file;
    EXPECT_FALSE(target->document.IsSet());
    const std::vector<std::string> lines = caseReports.Lines();
    ASSERT_EQ(1u, lines.size()) << c.file;
    // regex_match needs the whole line to fit, so the ".+" stands for the path of the temporary
    // file.
    EXPECT_TRUE(std::regex_match(lines[0], std::regex(c.report))) << lines[0];
  }
}

TEST_F(LayoutFactoryTest, LoadRefusesFlagsAndMissingArgumentsWithoutTellingTheTarget) {
  TempFile file(".xml", kLayout);
  // The file itself is good, so the refusal can only come from the flag.
  EXPECT_EQ(E_INVALIDARG, Load(file.Path(), 1));
  EXPECT_EQ(E_INVALIDARG, factory->Load(0, nullptr, target.Get()));
  EXPECT_EQ(0, target->calls);
}
