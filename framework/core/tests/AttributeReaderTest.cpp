/*
 * Reads typed values from the attributes of small inline XML elements and checks both the values
 * and the error messages that come with them. The fixture puts a recording sink and a fake image
 * service on a fake site; a test reads through the reader, then compares the sink's messages, in
 * order, with the ones it expects. Reads answer 1 for a stored value and 0 for none, except
 * ReadSize, which gives a result code, and ReadHitTestByPixels, which gives a bool. The sink
 * gathers messages for a whole test, so a loop over cases has to clear it.
 */
#include "core/attributes/AttributeReader.h"

#include <gtest/gtest.h>

#include "FakeHostLookups.h"
#include "FakeObject.h"
#include "FakeSite.h"
#include "InlineXml.h"
#include "RecordingErrorSink.h"
#include "StagedBroker.h"
#include "TestText.h"
#include "interfaces/ImageServiceFace.h"

namespace {

using namespace testsupport;

// A reader over an element of type "URI:slider" whose site records reports.
class AttributeReaderTest : public testing::Test {
 protected:
  void SetUp() override {
    UseStagedBroker();
    // The reader is already built when SetUp runs, so the tests rely on it asking the site for a
    // service when it needs one, not in its constructor.
    site_->Provide(CLSID_ErrorReportService, sink_);
    // The service knows the single name "thumb", numbered 4, so the element's "missing" is an
    // image name that can't be found.
    site_->Provide(CLSID_ImageService,
                   MakeFake<FakeImageService>(std::map<std::string, long>{{"thumb", 4}}));
  }
  std::vector<std::string> Messages() const { return sink_->Messages(); }

  // The order of these members matters: reader_ is built from element_ and site_, so both must be
  // declared before it.
  FakeRef<FakeSite> site_ = MakeFake<FakeSite>();
  FakeRef<RecordingErrorSink> sink_ = MakeFake<RecordingErrorSink>();
  InlineXml element_{R"(<s:slider xmlns:s="URI" color="navy" badcolor="#12345z" visible="TRUE" count="12"
                                  name="volume" size="30,40" image="thumb" noimage="missing" edittype="x"/>)"};
  AttributeReader reader_{element_.Get(), site_};
};

TEST_F(AttributeReaderTest, ReadsEachKindOfValue) {
  COLORREF color = 0;
  // The last argument asks for a report when the attribute is missing. All attributes read here
  // exist, so no message may appear.
  EXPECT_EQ(reader_.ReadColor("color", &color, true), 1);
  EXPECT_EQ(color, RGB(0, 0, 128));
  BOOL visible = FALSE;
  EXPECT_EQ(reader_.ReadBool("visible", &visible, true), 1);
  EXPECT_TRUE(visible);
  long count = 0;
  EXPECT_EQ(reader_.ReadInt("count", &count, true), 1);
  EXPECT_EQ(count, 12);
  int narrow = 0;
  EXPECT_EQ(reader_.ReadIntInto("count", &narrow, true), 1);
  EXPECT_EQ(narrow, 12);
  ShortString name;
  EXPECT_EQ(reader_.ReadString("name", &name, true), 1);
  EXPECT_STREQ(name.c_str(), "volume");
  TextRef text;
  EXPECT_EQ(reader_.ReadText("name", &text, true), 1);
  EXPECT_EQ(Narrow(text.Get()), "volume");
  Pair size;
  EXPECT_EQ(reader_.ReadPair("size", &size, true), 1);
  EXPECT_EQ(size.x, 30);
  EXPECT_EQ(size.y, 40);
  long image = -1;
  EXPECT_EQ(reader_.ReadImage("image", &image, true), 1);
  EXPECT_EQ(image, 4);
  EXPECT_TRUE(Messages().empty());
}

// Each target starts with a value of its own, such as 7 or "keep", so a failed read that stored a
// default would show.
TEST_F(AttributeReaderTest, MissingValuesAreReportedOnlyWhenAskedAndKeepTheTarget) {
  COLORREF color = 7;
  BOOL flag = TRUE;
  long count = 7;
  int narrow = 7;
  ShortString name("keep");
  Pair pair{7, 7};
  long image = 7;
  EXPECT_EQ(reader_.ReadColor("absent", &color, false), 0);
  EXPECT_EQ(reader_.ReadBool("absent", &flag, false), 0);
  EXPECT_EQ(reader_.ReadInt("absent", &count, false), 0);
  EXPECT_EQ(reader_.ReadImage("absent", &image, false), 0);
  EXPECT_TRUE(Messages().empty());

  EXPECT_EQ(reader_.ReadColor("bgcolor", &color, true), 0);
  EXPECT_EQ(reader_.ReadBool("enabled", &flag, true), 0);
  EXPECT_EQ(reader_.ReadInt("border", &count, true), 0);
  EXPECT_EQ(reader_.ReadIntInto("border", &narrow, true), 0);
  EXPECT_EQ(reader_.ReadString("label", &name, true), 0);
  EXPECT_EQ(reader_.ReadPair("minsize", &pair, true), 0);
  EXPECT_EQ(color, 7u);
  EXPECT_TRUE(flag);
  EXPECT_EQ(count, 7);
  EXPECT_EQ(narrow, 7);
  EXPECT_STREQ(name.c_str(), "keep");
  EXPECT_EQ(pair.x, 7);
  // One line per failed call, in call order. "border" appears twice because ReadInt and
  // ReadIntInto each report it.
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            "control URI:slider is missing required attribute: bgcolor",
                            "control URI:slider is missing required attribute: enabled",
                            "control URI:slider is missing required attribute: border",
                            "control URI:slider is missing required attribute: border",
                            "control URI:slider is missing required attribute: label",
                            "control URI:slider is missing required attribute: minsize",
                        }));
}

TEST_F(AttributeReaderTest, InvalidValuesAndUnknownImagesAreAlwaysReported) {
  COLORREF color = 7;
  long image = 7;
  // The flag is false, yet a report is expected: it silences only missing attributes, not values
  // that are present and unusable.
  EXPECT_EQ(reader_.ReadColor("badcolor", &color, false), 0);
  EXPECT_EQ(color, 7u);
  EXPECT_EQ(reader_.ReadImage("noimage", &image, false), 0);
  EXPECT_EQ(image, 7);
  reader_.ReportNotImplemented("edittype");
  reader_.ReportNotImplemented("absent");  // only attributes the element has
  // Unlike ReportNotImplemented, this doesn't check that the element has the attribute: "focus" is
  // absent and still gets its message.
  reader_.ReportInvalidValue("focus");
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            "control URI:slider has incorrect or invalid value for badcolor",
                            "Image not found - missing (no image of this name is declared)",
                            "control URI:slider does not currently implement attribute edittype",
                            "control URI:slider has incorrect or invalid value for focus",
                        }));
  for (const auto& report : sink_->reports) {
    EXPECT_EQ(report.severity, 3);
    EXPECT_EQ(report.errorCode, E_FAIL);
    EXPECT_EQ(report.detail, "");
  }
}

// "nontransparent" is the one word "hittest" knows; another is the
// writer's mistake, reported, and hit tests stay by the rectangle.
TEST_F(AttributeReaderTest, AHitTestWordOtherThanNonTransparentIsReported) {
  const struct {
    const char* attributes;
    bool byPixels;
    bool reported;
  } cases[] = {{R"(hittest="nontransparent")", true, false},
               {R"(hittest="NonTransparent")", true, false},
               {"", false, false},
               {R"(hittest="xyz")", false, true}};
  for (const auto& c : cases) {
    // The cases share one sink, so the messages of the case before must go first.
    sink_->reports.clear();
    InlineXml item{std::string(R"(<s:slider xmlns:s="URI" )") + c.attributes + "/>"};
    EXPECT_EQ(AttributeReader(item.Get(), site_).ReadHitTestByPixels(), c.byPixels) << c.attributes;
    EXPECT_EQ(Messages(), c.reported ? std::vector<std::string>{"control URI:slider has incorrect or invalid value "
                                                                "for hittest"}
                                     : std::vector<std::string>{})
        << c.attributes;
  }
}

TEST_F(AttributeReaderTest, NumbersAndPairsMustReadWholeOrAreReportedAndKeepTheTarget) {
  InlineXml element{R"(<s:slider xmlns:s="URI" a="12abc" b="" c="4000000000" d="10," e="abc" f="auto,7"
                                 g="big" h=" 8 " i="3,4"/>)"};
  AttributeReader reader(element.Get(), site_);
  // "b" is present but empty, which counts as invalid rather than missing, and 4000000000 in "c"
  // is above the 32-bit limit of 2147483647.
  for (const char* name : {"a", "b", "c", "e"}) {
    long value = 7;
    EXPECT_EQ(reader.ReadInt(name, &value, false), 0) << name;
    EXPECT_EQ(value, 7) << name;
  }
  // "a" and "e" have no second half, "d" has an empty one, and "f" has an "auto" half, which
  // ReadPair refuses although ReadSize accepts it.
  for (const char* name : {"a", "d", "e", "f"}) {
    Pair pair{7, 7};
    EXPECT_EQ(reader.ReadPair(name, &pair, false), 0) << name;
    EXPECT_EQ(pair.x, 7) << name;
  }
  Pair size{7, 7};
  EXPECT_EQ(reader.ReadSize("g", &size), kUnreadableValue);
  EXPECT_EQ(reader.ReadSize("f", &size), E_FAIL);  // an "auto" half is no fault
  EXPECT_EQ(size.y, 7);
  EXPECT_EQ(size.x, 7);
  EXPECT_EQ(reader.ReadSize("absent", &size), E_FAIL);
  const std::vector<std::string> reported = Messages();
  std::vector<std::string> expected;
  // The names follow the calls above: four integers, four pairs, then "g" read as a size. Reading
  // "f" and "absent" as sizes adds nothing.
  for (const char* name : {"a", "b", "c", "e", "a", "d", "e", "f", "g"}) {
    expected.push_back(std::string("control URI:slider has incorrect or invalid value for ") + name);
  }
  EXPECT_EQ(reported, expected);

  long spaced = 0;
  EXPECT_EQ(reader.ReadInt("h", &spaced, false), 1);
  EXPECT_EQ(spaced, 8);
  EXPECT_EQ(reader.ReadSize("i", &size), S_OK);
  EXPECT_EQ(size.x, 3);
  EXPECT_EQ(Messages().size(), expected.size());
}

TEST_F(AttributeReaderTest, AReaderWithoutASinkOrElementReadsNothingAndStaysQuiet) {
  AttributeReader bare(nullptr, nullptr);
  long count = 3;
  EXPECT_EQ(bare.ReadInt("count", &count, true), 0);
  EXPECT_EQ(count, 3);
  bare.ReportInvalidValue("count");
  // This site is new and provides no services, so the bad colour is still refused but there is no
  // sink to tell.
  AttributeReader unsited(element_.Get(), MakeFake<FakeSite>());
  EXPECT_EQ(unsited.ReadColor("badcolor", nullptr, true), 0);
  EXPECT_TRUE(Messages().empty());
}

}  // namespace
