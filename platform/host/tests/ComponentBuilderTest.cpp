/*
 * Builds small layouts through the component builder, under the root container of a running host,
 * and checks what was made and in which order. Layout parses the text and returns the definition's
 * element, which the test gives to Build or BuildBefore. The test plug-in's components write each
 * call they get to the record, while the builder's error messages go to the sink. A test therefore
 * reads the order of calls from one and the failures from the other.
 */
#include <gtest/gtest.h>

#include "HostTestSupport.h"
#include "LayoutParser.h"
#include "FakeObject.h"
#include "RecordingErrorSink.h"
#include "core/com/FaceOf.h"
#include "core/util/ReportText.h"
#include "interfaces/ComponentBuilderFaces.h"
#include "interfaces/WindowFace.h"

using hosttest::PluginRecord;
using hosttest::RecordedReports;

namespace {

// Members are destroyed in reverse order of declaration, so the document and the builder go before
// the host, and the host before the record and the error sink that its components write to. Keep
// that order when adding members.
class ComponentBuilderTest : public testing::Test {
 protected:
  void SetUp() override {
    // Component errors go to this sink instead of the utility library's.
    ASSERT_NO_FATAL_FAILURE(hosttest::StartBuildingHost(host, hosttest::TestConfiguration(), builder, errors));
    root = host.Services();
  }

  // The element of definition "main" of a layout in the test plug-in's namespace.
  IKSOXmlElement* Layout(const std::string& content) {
    const std::string text = "<layouts xmlns:t=\"" + hosttest::TestNamespace() +
                             "\"><layoutdefinition name=\"main\">" + content + "</layoutdefinition></layouts>";
    std::string error;
    EXPECT_EQ(S_OK, ParseLayoutText(text, document, error)) << error;
    // A plain pointer into the tree that the document member holds: it must not be used once that
    // member is released or filled again.
    return FindLayoutDefinition(document->Root(), "main");
  }

  // Reports name an element by its namespace and local name, not by the prefix t that the layout
  // uses.
  std::string Tag(const char* local) const { return hosttest::TestNamespace() + ":" + local; }

  RecordedReports reports;
  testsupport::FakeRef<testsupport::RecordingErrorSink> errors =
      testsupport::MakeFake<testsupport::RecordingErrorSink>();
  PluginRecord record;
  Host host;
  InterfacePtr<IComponentBuilder> builder;
  IComponentContainer* root = nullptr;
  InterfacePtr<LayoutDocument> document;
};

}  // namespace

TEST_F(ComponentBuilderTest, SitesPlacesAndConfiguresEachComponentBeforeItsChildren) {
  // The actors element becomes no component: it leaves no line in the record and no error, and
  // main counts two children, inner and last.
  IKSOXmlElement* main = Layout(
      "<t:recorder id='main'>"
      "  <t:recorder id='inner'><t:plain id='leaf'/></t:recorder>"
      "  <actors/>"
      "  <t:plain id='last'/>"
      "</t:recorder>");
  InterfacePtr<IUnknown> window;
  ASSERT_EQ(S_OK, builder->Build(root, main, window.Receive()));

  // Each component is configured before its children are started, and gets its count of children
  // only when they are all done: "Children inner 1" comes after leaf, and "Children main 2" at the
  // very end. The plain component records no SetParent.
  EXPECT_EQ((std::vector<std::string>{
                "SetSite main", "SetParent main host", "Configure main",
                "SetSite inner", "SetParent inner main", "Configure inner",
                "SetSite leaf", "Configure leaf", "Children inner 1",
                "SetSite last", "Configure last", "Children main 2",
            }),
            record.Lines());
  EXPECT_TRUE(errors->reports.empty());
  EXPECT_TRUE(reports.Lines().empty());

  // The window is the root's child, recorded by its element, and answers the
  // host's ILayoutWindow with its own IWindow as window object.
  ASSERT_EQ(1, root->GetCount());
  InterfacePtr<IUnknown> child;
  root->GetAt(0, child.Receive());
  EXPECT_EQ(IdentityOf(window.Get()), child.Get());
  InterfacePtr<IUnknown> recorded;
  // The element keeps the component built from it, which is how a component is found again from
  // its layout.
  ASSERT_EQ(S_OK, main->GetComponent(recorded.Receive()));
  EXPECT_EQ(IdentityOf(window.Get()), IdentityOf(recorded.Get()));
  InterfacePtr<ILayoutWindow> layoutWindow;
  InterfacePtr<IUnknown> windowObject;
  InterfacePtr<IWindow> shown;
  ASSERT_EQ(S_OK, layoutWindow.QueryFrom(window.Get()));
  ASSERT_EQ(S_OK, layoutWindow->GetWindowObject(windowObject.Receive()));
  ASSERT_EQ(S_OK, shown.QueryFrom(windowObject.Get()));
  EXPECT_EQ(IdentityOf(window.Get()), IdentityOf(shown.Get()));
}

TEST_F(ComponentBuilderTest, AFailingElementIsReportedAndLeftOutWhileItsSiblingsAreBuilt) {
  // Three children fail in different ways: one while it is configured, one whose name the
  // plug-in's namespace does not know, and one without a namespace that is unknown in this
  // configuration.
  IKSOXmlElement* main = Layout(
      "<t:recorder id='main'>"
      "  <t:recorder id='broken' fail='true'/>"
      "  <t:nosuchthing/>"
      "  <window/>"
      "  <t:plain id='fine'/>"
      "</t:recorder>");
  InterfacePtr<IUnknown> window;
  // A failed child does not fail the build; only the error sink tells of it.
  ASSERT_EQ(S_OK, builder->Build(root, main, window.Receive()));

  // The broken component had its parent before Configure failed, so the parent is taken back
  // ("SetParent broken none"). The two unknown elements never became components and leave no line.
  // Only fine is left to count.
  EXPECT_EQ((std::vector<std::string>{
                "SetSite main", "SetParent main host", "Configure main",
                "SetSite broken", "SetParent broken main", "Configure broken", "SetParent broken none",
                "SetSite fine", "Configure fine", "Children main 1",
            }),
            record.Lines());
  EXPECT_EQ((std::vector<std::string>{"Failed to configure element - " + Tag("recorder") + " (line 1, id \"broken\")",
                                      "Unknown element - " + Tag("nosuchthing") + " (line 1)",
                                      "Unknown element - window (line 1)"}),
            errors->Messages());
}

TEST_F(ComponentBuilderTest, AFailingTopLevelElementLeavesNothingInTheRoot) {
  IKSOXmlElement* main = Layout("<t:recorder id='main' fail='true'/>");
  InterfacePtr<IUnknown> window;
  // With the top-level element there is nothing left to return, so here the failure does reach the
  // caller. The result stays empty, the root gets no child, and the element records no component.
  EXPECT_EQ(E_FAIL, builder->Build(root, main, window.Receive()));
  EXPECT_FALSE(window.IsSet());
  EXPECT_EQ(0, root->GetCount());
  InterfacePtr<IUnknown> recorded;
  EXPECT_EQ(E_FAIL, main->GetComponent(recorded.Receive()));
}

TEST_F(ComponentBuilderTest, BuildBeforePlacesTheComponentInFrontOfTheGivenOne) {
  IKSOXmlElement* main = Layout("<t:recorder id='main'/>");
  InterfacePtr<IUnknown> first;
  InterfacePtr<IUnknown> second;
  ASSERT_EQ(S_OK, builder->Build(root, main, first.Receive()));
  // The same element is built twice and gives a new component each time. The second is put in
  // front of the first, so it takes index 0 and moves the first to index 1.
  ASSERT_EQ(S_OK, builder->BuildBefore(first.Get(), root, main, second.Receive()));
  ASSERT_EQ(2, root->GetCount());
  InterfacePtr<IUnknown> child;
  root->GetAt(0, child.Receive());
  EXPECT_EQ(IdentityOf(second.Get()), child.Get());
  root->GetAt(1, child.Receive());
  EXPECT_EQ(IdentityOf(first.Get()), child.Get());
}

// A menu bar attaches itself to its window while it is configured, and a
// popup menu is placed by its owner: both are given their owner first.
TEST_F(ComponentBuilderTest, MenuBarsAndPopupsGetTheirOwnerBeforeTheyAreConfigured) {
  IKSOXmlElement* main = Layout(
      "<t:recorder id='main'>"
      "  <t:menubar id='bar'/>"
      "  <t:popup id='popup'/>"
      "  <t:plain id='leaf'/>"
      "</t:recorder>");
  InterfacePtr<IUnknown> window;
  ASSERT_EQ(S_OK, builder->Build(root, main, window.Receive()));
  // The menu bar and the popup get SetOwner where a recorder gets SetParent, and in the same
  // place, between SetSite and Configure. Both still count as children of main, which makes three
  // with the leaf.
  EXPECT_EQ((std::vector<std::string>{
                "SetSite main", "SetParent main host", "Configure main",
                "SetSite bar", "SetOwner bar main", "Configure bar",
                "SetSite popup", "SetOwner popup main", "Configure popup",
                "SetSite leaf", "Configure leaf", "Children main 3",
            }),
            record.Lines());
}

// A person must find the element in the file: the report gives its tag, its
// line and its id or label, once, and a part a component made up for itself
// is placed through the element that made it.
TEST_F(ComponentBuilderTest, AReportNamesTheFailedElementByTagLineAndIdOrLabelOnce) {
  IKSOXmlElement* main = Layout(
      "<t:recorder id='main'>\n"
      "  <t:recorder id='named' label='Ignored' fail='true'/>\n"
      "  <t:recorder label='&amp;Save' fail='true'/>\n"
      "  <t:recorder fail='true'/>\n"
      "  <t:nosuchthing id='x'/>\n"
      "  <t:recorder id='holder' failingpart='recorder'>\n"
      "    <t:recorder id='deep' fail='true'/>\n"
      "  </t:recorder>\n"
      "</t:recorder>");
  InterfacePtr<IUnknown> window;
  ASSERT_EQ(S_OK, builder->Build(root, main, window.Receive()));
  EXPECT_EQ((std::vector<std::string>{
                "Failed to configure element - " + Tag("recorder") + " (line 2, id \"named\")",
                "Failed to configure element - " + Tag("recorder") + " (line 3, label \"&Save\")",
                "Failed to configure element - " + Tag("recorder") + " (line 4)",
                "Unknown element - " + Tag("nosuchthing") + " (line 5, id \"x\")",
                "Failed to configure element - " + Tag("recorder") + " (line 7, id \"deep\")",
                // The holder fails only through its part: it is not reported again.
                "Failed to configure element - " + Tag("recorder") + " in " + Tag("recorder") +
                    " (line 6, id \"holder\")",
            }),
            errors->Messages());
}

// Texts of a layout are outside input: a report echoes only their head.
TEST_F(ComponentBuilderTest, AReportCutsTheTextsItEchoes) {
  const std::string longId(5000, 'i');
  const std::string longName(5000, 'n');
  IKSOXmlElement* main = Layout("<t:recorder id='main'><t:recorder id='" + longId + "' fail='true'/><t:" + longName +
                                "/></t:recorder>");
  InterfacePtr<IUnknown> window;
  ASSERT_EQ(S_OK, builder->Build(root, main, window.Receive()));
  // The limit covers the whole tag, namespace included, so fewer than kReportEchoLimit letters of
  // the name remain. The id is cut on its own and keeps the full number. The dots come on top of
  // the limit in both.
  const std::string cutTag = (Tag("") + std::string(kReportEchoLimit, 'n')).substr(0, kReportEchoLimit) + "...";
  EXPECT_EQ((std::vector<std::string>{
                "Failed to configure element - " + Tag("recorder") + " (line 1, id \"" +
                    std::string(kReportEchoLimit, 'i') + "...\")",
                "Unknown element - " + cutTag + " (line 1)",
            }),
            errors->Messages());
}
