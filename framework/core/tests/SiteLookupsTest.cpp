/*
 * Checks the helper functions through which components reach host services by way of their site:
 * images, error reports, service lists, cursors and XML elements. A test hands fakes to the site
 * with Provide, calls a helper and then reads its result or what the fake recorded. The same
 * helpers are also tried on a site that lacks the service, either before Provide or on a second,
 * bare site, because a missing service must end in an error value or in no action.
 */
#include "core/components/SiteLookups.h"

#include <gtest/gtest.h>

#include "FakeHostLookups.h"
#include "FakeObject.h"
#include "FakeSite.h"
#include "TestElements.h"
#include "RecordingErrorSink.h"
#include "StagedBroker.h"
#include "TestText.h"
#include "core/attributes/XmlElementBuilding.h"
#include "core/components/ScopedCursor.h"

namespace {

using namespace testsupport;

// The site is created with the fixture object, before SetUp runs, and starts without services, so
// the order of the Provide calls within a test decides what a helper can find.
class SiteLookupsTest : public testing::Test {
 protected:
  void SetUp() override { UseStagedBroker(); }
  FakeRef<FakeSite> site_ = MakeFake<FakeSite>();
};

// Names are compared with their case, so "Logo" misses "logo". A missing service, site or name
// gives the same -1 as an unknown image.
TEST_F(SiteLookupsTest, ImagesAreFoundByNameOrGiveMinusOne) {
  EXPECT_EQ(FindImageByName(site_, "logo"), -1);  // no image service
  auto images = MakeFake<FakeImageService>(std::map<std::string, long>{{"logo", 7}});
  site_->Provide(CLSID_ImageService, images);
  EXPECT_EQ(FindImageByName(site_, "logo"), 7);
  EXPECT_EQ(FindImageByName(site_, "Logo"), -1);
  EXPECT_EQ(FindImageByName(nullptr, "logo"), -1);
  EXPECT_EQ(FindImageByName(site_, nullptr), -1);
}

// Text and detail are joined into the message, and either of them may be null. The sink's separate
// detail field stays empty.
TEST_F(SiteLookupsTest, ComponentErrorsReachTheSinkAsOneMessage) {
  InterfacePtr<IKSOErrorSink> sink;
  EXPECT_EQ(GetErrorSink(nullptr, sink.Receive()), E_FAIL);
  // Without a sink the failure is returned to the caller, which is the one sign that the message
  // was lost.
  EXPECT_TRUE(FAILED(ReportComponentError(site_, "text", "detail")));  // no sink: nothing reported

  auto recorder = MakeFake<RecordingErrorSink>();
  site_->Provide(CLSID_ErrorReportService, recorder);
  EXPECT_EQ(ReportComponentError(site_, "Image not found - ", "logo"), S_OK);
  EXPECT_EQ(ReportComponentError(site_, "only text", nullptr), S_OK);
  EXPECT_EQ(ReportComponentError(site_, nullptr, "only detail"), S_OK);
  ASSERT_EQ(recorder->reports.size(), 3u);
  const auto& first = recorder->reports[0];
  EXPECT_EQ(first.severity, 3);
  EXPECT_EQ(first.errorCode, E_FAIL);
  EXPECT_EQ(first.userCode, 0);
  EXPECT_EQ(first.message, "Image not found - logo");
  EXPECT_EQ(first.detail, "");
  EXPECT_EQ(recorder->Messages(), (std::vector<std::string>{"Image not found - logo", "only text", "only detail"}));
}

// ServiceListAdd with false puts the component itself into list A under "dispose".
// ServiceListAddById with true first looks its key up in the directory and puts the object found
// there into list B under "object".
TEST_F(SiteLookupsTest, ServiceListsReceiveComponentsAndDirectoryObjects) {
  auto listA = MakeFake<FakeComponentList>();
  auto listB = MakeFake<FakeComponentList>();
  auto directory = MakeFake<FakeComponentDirectory>();
  auto key = MakeFake<RecordingErrorSink>();
  auto mapped = MakeFake<RecordingErrorSink>();
  EXPECT_TRUE(FAILED(ServiceListAdd(site_, key, false)));
  site_->Provide(CLSID_ComponentListA, listA);
  site_->Provide(CLSID_ComponentListB, listB);
  site_->Provide(CLSID_ComponentDirectory, directory);
  directory->Map(key, mapped);

  EXPECT_EQ(ServiceListAdd(site_, key, false), S_OK);
  EXPECT_EQ(ServiceListAddById(site_, key, true), S_OK);
  // The directory maps key to mapped and not back, so this lookup fails, and list B must still
  // hold a single entry below.
  EXPECT_EQ(ServiceListAddById(site_, mapped, true), E_FAIL);  // unknown key
  ASSERT_EQ(listA->received.size(), 1u);
  EXPECT_EQ(listA->received[0], std::make_pair(std::string("dispose"), static_cast<IUnknown*>(key)));
  ASSERT_EQ(listB->received.size(), 1u);
  EXPECT_EQ(listB->received[0], std::make_pair(std::string("object"), static_cast<IUnknown*>(mapped)));
}

// An attribute's value is looked up in the host's table and among the standard names, which match
// in any case: "IbEaM" gives 2. A value found in neither, such as "pointer", and an absent
// attribute both give -1.
TEST_F(SiteLookupsTest, CursorAttributesUseTheTableThenTheStandardNames) {
  auto element = testsupport::Element("pushbutton");
  element.With("cursor", "IbEaM").With("hand", "hand").With("odd", "pointer");
  // Even a standard name gives -1 while the site has no table, so the table service is required
  // and not just a first choice.
  EXPECT_EQ(ReadCursorAttribute(site_, element.Get(), "cursor"), -1);  // no table at all

  auto table = MakeFake<FakeCursorTable>(std::map<std::string, long>{{"hand", 12}});
  site_->Provide(CLSID_CursorTable, table);
  struct Case {
    const char* attribute;
    long id;
  } cases[] = {{"cursor", 2}, {"hand", 12}, {"odd", -1}, {"absent", -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(ReadCursorAttribute(site_, element.Get(), c.attribute), c.id) << c.attribute;
  }
  // Setting the attribute again replaces its value.
  element.With("cursor", "SIZEALL");
  EXPECT_EQ(ReadCursorAttribute(site_, element.Get(), "cursor"), 3);
  EXPECT_EQ(ReadCursorAttribute(nullptr, element.Get(), "cursor"), -1);
  EXPECT_EQ(ReadCursorAttribute(site_, nullptr, "cursor"), -1);
}

// The second argument picks the slot, 1 for override and 0 for hover, and the third is the cursor
// to show. The destructor writes -1 into the same slot.
TEST_F(SiteLookupsTest, ScopedCursorSetsItsSlotAndResetsItOnDestruction) {
  auto cursors = MakeFake<FakeCursorService>();
  site_->Provide(IID_IHostServices, cursors);
  { ScopedCursor busy(site_, 1, 1); }
  { ScopedCursor hover(site_, 0, 2); }
  // The inner braces above end the first cursor before the second starts, which gives this order
  // of calls.
  EXPECT_EQ(cursors->calls, (std::vector<std::string>{"override 1", "override -1", "hover 2", "hover -1"}));
  ScopedCursor without(MakeFake<FakeSite>(), 1, 1);  // no host services: nothing happens
}

TEST_F(SiteLookupsTest, ElementsAndAttributesAreBuiltThroughTheSite) {
  // The site hands out an element still linked elsewhere: the new element
  // comes back with its tag and without those links.
  auto element = testsupport::Element("old");
  auto previousOwner = testsupport::Element("owner");
  element->SetOwner(previousOwner);
  element->SetSecondLink(previousOwner);
  site_->Provide(IID_IKSOXmlElement, element);
  InterfacePtr<IKSOXmlElement> created;
  ASSERT_EQ(CreateXmlElement(site_, "tooltip", created.Receive()), S_OK);
  // The helper does not make an element itself: it returns the very object the site hands out,
  // which is why old links have to be cleared.
  EXPECT_EQ(created.Get(), element.Get());
  EXPECT_EQ(element->Tag(), "tooltip");
  InterfacePtr<IUnknown> link;
  EXPECT_EQ(element->GetOwner(link.Receive()), E_FAIL);
  EXPECT_EQ(element->GetSecondLink(link.Receive()), E_FAIL);

  EXPECT_EQ(SetAttributeString(site_, element.Get(), "text", "Save"), S_OK);
  EXPECT_EQ(element.Attribute("text"), "Save");
  auto destination = testsupport::Element("");
  EXPECT_EQ(CopyAttribute(element.Get(), "text", destination.Get(), "label"), S_OK);
  EXPECT_EQ(destination.Attribute("label"), "Save");
  // An absent source attribute is an error and must not leave an empty attribute at the
  // destination.
  EXPECT_EQ(CopyAttribute(element.Get(), "absent", destination.Get(), "other"), E_FAIL);
  EXPECT_FALSE(destination.Attribute("other").has_value());
  EXPECT_EQ(CreateXmlElement(MakeFake<FakeSite>(), "x", created.Receive()), E_FAIL);
}

}  // namespace
