// Values a layout writer got wrong, built through the host: each is
// reported with its element and attribute, and the control keeps the value
// it has without the attribute.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "HostTestSupport.h"
#include "LayoutElement.h"
#include "LayoutParser.h"
#include "FakeObject.h"
#include "RecordingErrorSink.h"
#include "core/com/FaceOf.h"
#include "interfaces/ComponentBuilderFaces.h"
#include "interfaces/ControlState.h"
#include "interfaces/EditTextFace.h"
#include "interfaces/Input.h"

namespace {

// Runs one layout fragment at a time through the real parser and builder. Build() fills the
// document and window members, error reports collect in the sink, and ReportsAbout() picks out
// those for one attribute.
class AttributeValuesTest : public testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure inside the helper only leaves the helper; this wrapper stops SetUp as well,
    // so no test runs on a half-started host.
    ASSERT_NO_FATAL_FAILURE(
        hosttest::StartBuildingHost(host, hosttest::ControlsTestConfiguration(), builder, errors));
  }
  void TearDown() override {
    // The built window and its document go first, while the host they were built with is still up.
    window.Release();
    document.Release();
    host.Shutdown();
  }

  HRESULT Build(const std::string& content) {
    // The content is placed inside a 300 by 200 window of the definition "main", the name looked
    // up below. It is inserted as raw XML, so an ampersand has to be written as an entity.
    const std::string text = std::string("<layouts xmlns='") + kOstrelNamespace +
                             "'><layoutdefinition name='main'><window width='300' height='200'>" + content +
                             "</window></layoutdefinition></layouts>";
    std::string error;
    EXPECT_EQ(S_OK, ParseLayoutText(text, document, error)) << error;
    return builder->Build(host.Services(), FindLayoutDefinition(document->Root(), "main"), window.Receive());
  }

  InterfacePtr<IUnknown> Built(const std::string& id) { return hosttest::BuiltById(document->Root(), id); }

  // The reports that end with the attribute's name.
  std::vector<std::string> ReportsAbout(const std::string& attribute) const {
    std::vector<std::string> found;
    for (const auto& report : errors->reports) {
      const std::string text = report.message + report.detail;
      // A suffix match: "... invalid value for minvalue" counts for "minvalue". The length is
      // tested first because the subtraction is unsigned; for a shorter text it would wrap, and
      // compare would throw std::out_of_range.
      if (text.size() >= attribute.size() && text.compare(text.size() - attribute.size(), attribute.size(),
                                                          attribute) == 0) {
        found.push_back(text);
      }
    }
    return found;
  }

  std::vector<std::string> PageItemReports(const std::string& item);

  static std::string Invalid(const char* local, const char* attribute) {
    return std::string("control ") + kOstrelNamespace + ":" + local + " has incorrect or invalid value for " +
           attribute;
  }

  testsupport::FakeRef<testsupport::RecordingErrorSink> errors =
      testsupport::MakeFake<testsupport::RecordingErrorSink>();
  hosttest::RecordedReports reports;
  Host host;
  InterfacePtr<IComponentBuilder> builder;
  InterfacePtr<LayoutDocument> document;
  InterfacePtr<IUnknown> window;
};

// Answers -999 for a control without a value interface, so that a missing interface is not
// mistaken for the default 0.
double ValueOf(IUnknown* control) {
  const auto value = FaceOf<IValueControl>(control);
  return value.IsSet() ? value->GetValue() : -999;
}

}  // namespace

TEST_F(AttributeValuesTest, AValueOfTheWrongFormIsReportedWithItsElementAndTheDefaultKept) {
  // The slider's report lacks the leading "control " that Invalid() puts in front, so its case
  // spells the text out.
  const struct {
    const char* what;
    std::string element;  // with id 'x'
    const char* attribute;
    std::string report;
    std::function<bool(IUnknown*)> keptDefault;
  } cases[] = {
      {"a hexadecimal minimum", "<nativeslider id='x' minvalue='0x10' maxvalue='100'/>",
       "minvalue",
       std::string(kOstrelNamespace) + ":nativeslider has incorrect or invalid value for minvalue", [](IUnknown* c) { return ValueOf(c) == 0; }},
      {"a boolean that is none", "<nativepushbutton id='x' label='OK' focusable='maybe'/>",
       "focusable", Invalid("nativepushbutton", "focusable"),
       [](IUnknown* c) { return FaceOf<IFocusable>(c).IsSet() && FaceOf<IFocusable>(c)->IsFocusable(); }},
      {"a negative length other than -1", "<edittext id='x' width='100' height='20' maximumcharacters='-5'/>",
       "maximumcharacters", Invalid("edittext", "maximumcharacters"),
       [](IUnknown* c) { return FaceOf<IEditText>(c).IsSet() && FaceOf<IEditText>(c)->GetMaxCharacters() == -1; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The sink lives as long as the fixture; without this a case would also see the reports of the
    // cases before it.
    errors->reports.clear();
    ASSERT_EQ(S_OK, Build(c.element));
    // Compares the whole list, so a fault reported twice fails just like one not reported.
    EXPECT_EQ(std::vector<std::string>{c.report}, ReportsAbout(c.attribute));
    EXPECT_TRUE(c.keptDefault(Built("x").Get()));
    // The next Build() receives into the same two members.
    window.Release();
    document.Release();
  }
}

// A page item names the page its button shows: one naming no page of the
// set, or no page at all, is reported when the layout is built, not left to
// a click that does nothing. (The page manager is one per host, so each case
// has a host of its own.)
std::vector<std::string> AttributeValuesTest::PageItemReports(const std::string& item) {
  // The set holds one page, "General". The button is placed ahead of it in the layout, so the page
  // it names comes later in the text.
  const std::string pages = "<pageset xmlns='' width='200' height='100'><actors><PageControlManager/></actors>"
                            "<verticallayout xmlns='" + std::string(kOstrelNamespace) +
                            "' name='General' width='200' height='100'/></pageset>";
  EXPECT_EQ(S_OK, Build("<nativepushbutton label='Page' actor='PageControlActor' " + item + "/>" + pages));
  // Both the invalid-value and the missing-attribute wording end in "PageItem", so this one filter
  // serves all three tests.
  return ReportsAbout("PageItem");
}

TEST_F(AttributeValuesTest, ADefaultPageOfTheSetIsNoFault) {
  // The parser turns the entity into "&General", and this has to match the page "General": the
  // ampersand is no part of the name.
  EXPECT_EQ(std::vector<std::string>{}, PageItemReports("PageItem='&amp;General' PageDefault='true'"));
}

TEST_F(AttributeValuesTest, ADefaultPageItemNamingNoPageOfTheSetIsReported) {
  EXPECT_EQ(std::vector<std::string>{Invalid("nativepushbutton", "PageItem")},
            PageItemReports("PageItem='&amp;Nowhere' PageDefault='true'"));
}

TEST_F(AttributeValuesTest, APageItemWithoutAPageNameIsReported) {
  // With an empty item the button keeps its page actor but has neither PageItem nor PageDefault,
  // and the wording is that of a missing attribute instead of a bad value.
  EXPECT_EQ(std::vector<std::string>{std::string("control ") + kOstrelNamespace +
                                     ":nativepushbutton is missing required attribute: PageItem"},
            PageItemReports(""));
}
