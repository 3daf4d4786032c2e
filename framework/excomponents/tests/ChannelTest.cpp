// The cell channels on real grids built by the host: what they read in their
// elements, what they register with the record source, and what they write
// into the cells of delivered rows.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "HostedLayout.h"
#include "InlineXml.h"
#include "core/components/SiteLookups.h"
#include "core/text/SystemText.h"
#include "core/text/TextFunctions.h"
#include "excomponents/channels/ChannelTexts.h"
#include "excomponents/channels/Condition.h"
#include "excomponents/channels/GridChannel.h"
#include "interfaces/Component.h"
#include "interfaces/ControlState.h"
#include "interfaces/EditTextFace.h"
#include "interfaces/Events.h"
#include "interfaces/Input.h"
#include "interfaces/GridClasses.h"
#include "interfaces/ServiceRegistry.h"
#include "interfaces/StaticControls.h"
#include "support/ComponentText.h"
#include "support/GeneratedRecordSource.h"
#include "support/RecordingRecordSource.h"
#include "ReferenceCount.h"

using gridtest::TextOf;

namespace {


// Fixture for channels in a built grid. Its constructor puts the recording source into the site's
// service registry, so a channel attached later in a test registers with source_, and the test
// then plays the source's part by calling the registered view itself.
class ChannelTest : public gridtest::HostedLayout {
 protected:
  ChannelTest() {
    InterfacePtr<IServiceRegistry> registry;
    EXPECT_EQ(S_OK, registry.QueryFrom(Site()));
    // source_ has a default member initializer, so it already exists when this body runs. The cast
    // picks the one interface pointer under which the source is registered, and the reference
    // counting test uses that same interface.
    if (registry.IsSet()) registry->RegisterInstance(CLSID_GridRecordSource, static_cast<IKestrinLogRecordSource*>(source_.Get()));
  }

  // A grid of one subcolumn whose cells are `cell`, with `channels` in the
  // subcolumn's actors, bound to five generated rows (all in view).
  void Make(const std::string& cell, const std::string& channels) {
    // Five rows of 20 pixels take 100 of the grid's 200, which is how they all come into view and
    // have cells to write to. The function returns void because the ASSERT macros need that.
    grid_ = Build("<o:grid id=\"g\" left=\"0\" top=\"0\" width=\"300\" height=\"200\"><gridrow height=\"20\"/>"
                  "<o:gridcolumn width=\"280\" height=\"100\" minsize=\"1,1\" maxsize=\"1000,4000\"><o:subgridcolumn>" +
                  cell + "<actors>" + channels + "</actors></o:subgridcolumn></o:gridcolumn></o:grid>");
    ASSERT_TRUE(grid_.IsSet());
    // The row count is set before the source is bound, so the grid finds five rows when it is
    // handed the source.
    rows_->rows = 5;
    ASSERT_EQ(FaceOf<IGridDataBinding>(grid_.Get())->SetDataSource(rows_.Get()), S_OK);
    InterfacePtr<IGridColumn> column;
    ASSERT_EQ(FaceOf<IGrid>(grid_.Get())->GetColumn(0, column.Receive()), S_OK);
    ASSERT_EQ(column->GetSubColumn(0, sub_.Receive()), S_OK);
  }

  // A row element with the given attributes.
  InterfacePtr<IKSOXmlElement> Row(const std::vector<std::pair<const char*, std::string>>& fields) {
    InterfacePtr<IKSOXmlElement> row;
    EXPECT_EQ(S_OK, CreateSiteObject(Site(), IID_IKSOXmlElement, row.Receive()));
    for (const auto& [name, value] : fields) row->SetAttributeString(name, value.c_str());
    return row;
  }

  // Delivers the row's field to the view registered last under the field.
  HRESULT Deliver(long row, const char* field, IKSOXmlElement* element) {
    // An expectation rather than an assertion, since this function returns a value. With no view
    // under the field the caller gets E_FAIL, which its own ASSERT_EQ on S_OK then stops at.
    IKestrinProductActor* view = source_->View(field);
    EXPECT_NE(view, nullptr) << field;
    return view ? view->OnRowField(row, field, element) : E_FAIL;
  }

  // The cell's root component for a row, or, with an id, the component of that id inside it.
  InterfacePtr<IUnknown> Cell(long row, const char* id = nullptr) {
    InterfacePtr<IUnknown> cell;
    EXPECT_EQ(sub_->GetCell(row, cell.Receive()), S_OK);
    return id ? FindById(cell.Get(), id) : cell;
  }

  // A channel made by the host and attached to the subcolumn with `xml`.
  HRESULT Attach(REFCLSID channelClass, const std::string& xml, InterfacePtr<IActor>* channel) {
    // Creation is checked here, but the result of ListenTo goes back to the caller, so a test can
    // expect a refused attach and still question the channel it received.
    EXPECT_EQ(S_OK, CreateSiteObject(Site(), channelClass, channel->Receive()));
    testsupport::InlineXml element(xml);
    return (*channel)->ListenTo(sub_.Get(), element.Get());
  }

  // Records each registered view with its field name, in order, and each value written back.
  // Entries stay until a test clears them.
  testsupport::FakeRef<RecordingRecordSource> source_ = testsupport::MakeFake<RecordingRecordSource>();
  testsupport::FakeRef<GeneratedRecordSource> rows_ = testsupport::MakeFake<GeneratedRecordSource>();
  // Members are destroyed in reverse order, so the subcolumn and the grid are released before the
  // row source the grid was bound to.
  InterfacePtr<IUnknown> grid_;
  InterfacePtr<ISubGridColumn> sub_;
};

// The dash marks a cell nobody has written to, which tells an untouched cell from one set to an
// empty text.
constexpr char kTextCell[] = "<o:statictext height=\"20\" text=\"-\"/>";

// A field needs both a name and a table, but the two lacks differ: without a name it is skipped,
// without a table the whole attach fails. Registration follows document order and repeats
// duplicates, while GetFieldNames gives a sorted list without them.
TEST_F(ChannelTest, AttachReadsTheFieldsAndRegistersEachNameItLists) {
  Make(kTextCell, "");
  struct Case {
    std::string children;
    HRESULT attached;
    std::vector<std::string> registered;
    std::string names;  // GetFieldNames, "" when it fails
  };
  // Fields b and a register as b, a but are named "a;b". The second a, under an upper-case tag,
  // registers again yet is named once. In the last case b is complete, and still nothing is
  // registered because a has no table.
  const Case cases[] = {
      {"", E_FAIL, {}, ""},
      {"<field name=\"b\" table=\"t1\"/><field name=\"a\" table=\"t2\"/>", S_OK, {"b", "a"}, "a;b"},
      {"<field name=\"a\" table=\"t1\"/><FIELD name=\"a\" table=\"t2\"/>", S_OK, {"a", "a"}, "a"},
      {"<field table=\"t1\"/><field name=\"a\" table=\"t1\"/><other name=\"x\"/>", S_OK, {"a"}, "a"},
      {"<field name=\"a\"/><field name=\"b\" table=\"t\"/>", E_FAIL, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.children);
    // The source keeps views across cases, so without this each case would also see the
    // registrations of those before it.
    source_->views.clear();
    InterfacePtr<IActor> channel;
    EXPECT_EQ(Attach(CLSID_GridTextFieldChannel, "<gridtextfieldchannel>" + c.children + "</gridtextfieldchannel>",
                     &channel),
              c.attached);
    std::vector<std::string> registered;
    for (const auto& view : source_->views) registered.push_back(view.first);
    EXPECT_EQ(registered, c.registered);
    InterfacePtr<ITextObject> names;
    ShortString text;
    // When the call fails, text keeps its initial empty content, which is what a case with "" for
    // names expects.
    if (SUCCEEDED(FaceOf<IKestrinProductActor>(channel.Get())->GetFieldNames(names.Receive()))) {
      TextToShortString(names.Get(), text);
    }
    EXPECT_STREQ(text.c_str(), c.names.c_str());
  }
}

// The source keeps the channel as its fields' view and has no way to drop
// it: a detached channel that kept the source would keep itself alive with it.
TEST_F(ChannelTest, ADetachedChannelLetsGoOfItsSource) {
  Make(kTextCell, "");
  // Counts references through the same interface pointer each time, so the three readings can be
  // compared.
  const auto references = [&] { return testsupport::ReferencesTo(static_cast<IKestrinLogRecordSource*>(source_.Get())); };
  const ULONG before = references();
  InterfacePtr<IActor> channel;
  ASSERT_EQ(Attach(CLSID_GridTextFieldChannel, "<gridtextfieldchannel><field name=\"a\" table=\"t\"/></gridtextfieldchannel>",
                   &channel),
            S_OK);
  // Attaching must take at least one reference; otherwise the equality after detaching would prove
  // nothing.
  EXPECT_GT(references(), before);
  EXPECT_EQ(channel->StopListening(sub_.Get()), S_OK);
  // The local pointer still holds the channel here, so the count can only have fallen through
  // StopListening and not through the channel's destruction.
  EXPECT_EQ(references(), before);
}

// Both declarations register, but the table lookup has one entry per name and the later one
// replaces "first" with "second".
TEST_F(ChannelTest, TheTableOfARepeatedFieldIsTheLaterOne) {
  Make(kTextCell, "");
  InterfacePtr<IActor> channel;
  ASSERT_EQ(S_OK, Attach(CLSID_GridTextFieldChannel,
                         "<gridtextfieldchannel><field name=\"a\" table=\"first\"/><field name=\"a\" table=\"second\"/>"
                         "</gridtextfieldchannel>",
                         &channel));
  InterfacePtr<ITextObject> field;
  InterfacePtr<ITextObject> table;
  ASSERT_EQ(S_OK, CreateTextFromString("a", field.Receive()));
  const auto actor = FaceOf<IKestrinProductActor>(channel.Get());
  ASSERT_EQ(S_OK, actor->GetFieldTable(field.Get(), table.Receive()));
  ShortString text;
  TextToShortString(table.Get(), text);
  EXPECT_STREQ(text.c_str(), "second");
  // Field names are compared with case: "a" was declared, so "A" has no table. Tags and component
  // ids, by contrast, match in either case.
  ASSERT_EQ(S_OK, CreateTextFromString("A", field.Receive()));
  EXPECT_EQ(actor->GetFieldTable(field.Get(), table.Receive()), E_FAIL);
}

// The id "INNER" finds the component "inner", so ids match without regard to case. The blanks
// around "hello" are gone when the text is read back, and row 0 keeps its dash because a delivery
// touches one row.
TEST_F(ChannelTest, TheComponentIdPicksTheTargetInsideTheCellOrElseTheCellItself) {
  Make("<o:staticlayout height=\"20\" text=\"cell\"><o:statictext id=\"inner\" left=\"0\" top=\"0\" width=\"50\" "
       "height=\"20\" text=\"-\"/></o:staticlayout>",
       "<o:gridtextfieldchannel componentid=\"INNER\"><field name=\"m\" table=\"log\"/></o:gridtextfieldchannel>");
  ASSERT_EQ(Deliver(1, "m", Row({{"m", "  hello  "}}).Get()), S_OK);
  EXPECT_EQ(TextOf(Cell(1, "inner").Get()), "hello");
  EXPECT_EQ(TextOf(Cell(0, "inner").Get()), "-");

  // This builds a second grid while the first channel is still registered under "m". The delivery
  // reaches the new one because the view registered last is used. No component is called
  // "nothing", so the text goes to the cell itself.
  Make(kTextCell,
       "<o:gridtextfieldchannel componentid=\"nothing\"><field name=\"m\" table=\"log\"/></o:gridtextfieldchannel>");
  ASSERT_EQ(Deliver(2, "m", Row({{"m", "whole cell"}}).Get()), S_OK);
  EXPECT_EQ(TextOf(Cell(2).Get()), "whole cell");
}

// A row's text is the program's, not a layout writer's: a long one (a log
// message) is cut to what a cell shows without a report, which a real run
// shows in a message box per row.
TEST_F(ChannelTest, ATextLongerThanACellShowsIsCutWithoutAReport) {
  Make(kTextCell, "<o:gridtextfieldchannel><field name=\"m\" table=\"log\"/></o:gridtextfieldchannel>");
  // The limit falls just after the "b": the a's fill all but one place. A cut one character early
  // would lose the "b", and one late would let the "c" through.
  const std::string text = std::string(kMaxSystemTextLength - 1, 'a') + "bcd" + std::string(900, 'e');
  ASSERT_EQ(Deliver(0, "m", Row({{"m", text}}).Get()), S_OK);
  InterfacePtr<ITextObject> shown;
  // Reads the whole text object, so the comparison is made on the full length the cell holds.
  ASSERT_EQ(FaceOf<ITextProperty>(Cell(0).Get())->GetText(shown.Receive()), S_OK);
  EXPECT_EQ(NarrowText(shown.Get()), text.substr(0, kMaxSystemTextLength));
  EXPECT_EQ(Reports(), "");
}

// Each refused call must leave row 0 with its dash. A null element or an empty field name is an
// invalid argument; an unbound field, an attribute the row lacks and a row without a cell are
// plain failures.
TEST_F(ChannelTest, ARowFieldThatCannotBeShownLeavesTheCellAlone) {
  Make(kTextCell, "<o:gridtextfieldchannel><field name=\"m\" table=\"log\"/></o:gridtextfieldchannel>");
  // The view is called directly because Deliver looks it up by field name, and nothing is
  // registered under "other" or the empty name.
  IKestrinProductActor* view = source_->View("m");
  ASSERT_NE(view, nullptr);
  const auto row = Row({{"m", "x"}});
  EXPECT_EQ(view->OnRowField(0, "other", row.Get()), E_FAIL);  // not bound
  EXPECT_EQ(view->OnRowField(0, "m", nullptr), E_INVALIDARG);
  EXPECT_EQ(view->OnRowField(0, "", row.Get()), E_INVALIDARG);
  EXPECT_EQ(view->OnRowField(0, "m", Row({{"n", "x"}}).Get()), E_FAIL);  // no such attribute
  EXPECT_EQ(view->OnRowField(40, "m", row.Get()), E_FAIL);                // no cell
  EXPECT_EQ(TextOf(Cell(0).Get()), "-");
}

// The text functions alone, without a grid, at the values where the unit or the number of parts
// changes.
TEST(ChannelTexts, DurationsSizesAndPercentages) {
  // Milliseconds are cut, not rounded, to whole seconds: 59999 gives 59. Minutes are left out
  // below one minute, and hours run on past a day: 90061 seconds are 25 hours, 1 minute and 1
  // second.
  const std::pair<long, const char*> durations[] = {
      {59999, ":59"}, {60000, "1:00"}, {3599999, "59:59"}, {3600000, "1:00:00"}, {90061000, "25:01:01"}, {0, ":00"}};
  for (const auto& [ms, text] : durations) EXPECT_EQ(DurationText(ms), text) << ms;
  // The unit is chosen from the exact byte count before the number is rounded. So 1048575 is still
  // below a megabyte, and its 1023.999 kilobytes print as "1024.0KB", while one byte more prints
  // "1.0MB".
  const std::pair<int64_t, const char*> sizes[] = {{1023, "1023 bytes"}, {1024, "1.0KB"},  {1048575, "1024.0KB"},
                                                   {1048576, "1.0MB"},   {1073741824, "1.0GB"}, {4294967295LL, "4.0GB"},
                                                   {0, "0 bytes"}};
  for (const auto& [bytes, text] : sizes) EXPECT_EQ(SizeText(bytes), text) << bytes;
  struct Percent {
    double value, minimum, maximum;
    const char* text;
  };
  // Values outside the range are clamped to its ends, and an empty range gives 0% instead of a
  // division by zero. The last case matters for width: 30000000 times 100 is 3000000000, past a
  // signed 32-bit integer, and must still give 50%.
  const Percent percents[] = {{50, 0, 200, "25%"},  {250, 0, 200, "100%"}, {-5, 0, 200, "0%"},
                              {5, 0, 0, "0%"},      {100, 0, 100, "100%"}, {7, 7, 7.5, "0%"},
                              {30000000, 0, 60000000, "50%"}};
  for (const Percent& p : percents) EXPECT_EQ(PercentText(p.value, p.minimum, p.maximum), p.text) << p.value;
}

// Each channel receives one delivery of "v" and must turn it into the cell's text. The other
// values a channel needs, such as "hi", are read from the same row element.
TEST_F(ChannelTest, ValueChannelsFormatTheirFieldIntoTheCell) {
  struct Case {
    std::string channel;
    std::vector<std::pair<const char*, std::string>> fields;
    const char* text;
  };
  // A size of "-1" reads as 4294967295, hence "4.0GB". For an enum value listed twice the later
  // label wins, and a value without a label empties the cell instead of leaving the dash. A role
  // can also come from a default on an element of another tag: 30000000 in 0..60000000 is 50%.
  const Case cases[] = {
      {"<o:gridtextcliplengthchannel><field name=\"v\" table=\"t\"/></o:gridtextcliplengthchannel>", {{"v", "3599999"}},
       "59:59"},
      {"<o:gridtextfilesizechannel><field name=\"v\" table=\"t\" role=\"numbytes\"/></o:gridtextfilesizechannel>",
       {{"v", "-1"}},
       "4.0GB"},
      {"<o:gridtextfilesizechannel><field name=\"v\" table=\"t\" role=\"numbytes\"/></o:gridtextfilesizechannel>",
       {{"v", "1048576"}},
       "1.0MB"},
      {"<o:gridtextenumchannel><field name=\"v\" table=\"t\"/><textenum enum=\"2\" label=\" Two \"/>"
       "<textenum enum=\"2\" label=\"Second\"/></o:gridtextenumchannel>",
       {{"v", "2"}},
       "Second"},
      {"<o:gridtextenumchannel><field name=\"v\" table=\"t\"/><textenum enum=\"2\" label=\"Two\"/>"
       "</o:gridtextenumchannel>",
       {{"v", "3"}},
       ""},
      // Not every role bound: each field is a value of 0..100.
      {"<o:gridtextpercentchannel><field name=\"v\" table=\"t\" role=\"value\"/></o:gridtextpercentchannel>",
       {{"v", "25"}},
       "25%"},
      {"<o:gridtextpercentchannel><field name=\"v\" table=\"t\" role=\"value\"/>"
       "<field name=\"hi\" table=\"t\" role=\"maximum\"/><x role=\"minimum\" default=\"0\"/></o:gridtextpercentchannel>",
       {{"v", "30000000"}, {"hi", "60000000"}},
       "50%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channel);
    // Drops the previous case's view of "v", so that a channel which failed to register makes
    // Deliver fail instead of being hidden by the old one.
    source_->views.clear();
    Make(kTextCell, c.channel);
    ASSERT_EQ(Deliver(3, "v", Row(c.fields).Get()), S_OK);
    EXPECT_EQ(TextOf(Cell(3).Get()), c.text);
  }
}

// A file name without a folder is looked up beside the program, so the test writes its file there.
// A missing file is no error: the delivery succeeds and the cell keeps its dash.
TEST_F(ChannelTest, AFileSizeOfAFileBesideTheProgramAndAMissingOneThatChangesNothing) {
  char program[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, program, MAX_PATH);
  std::string folder(program);
  // Cuts after the last backslash and keeps it, so the name can be appended directly.
  folder.erase(folder.find_last_of('\\') + 1);
  // The process id keeps test runs going on at the same time from sharing a file.
  const std::string name = "channel-size-" + std::to_string(GetCurrentProcessId()) + ".bin";
  {
    FILE* file = std::fopen((folder + name).c_str(), "wb");
    ASSERT_NE(file, nullptr);
    const std::string bytes(2048, 'x');
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }
  Make(kTextCell,
       "<o:gridtextfilesizechannel><field name=\"f\" table=\"t\" role=\"urltofile\"/></o:gridtextfilesizechannel>");
  // These two are expectations so that a failure does not skip the removal of the file below.
  EXPECT_EQ(Deliver(0, "f", Row({{"f", "file://" + name}}).Get()), S_OK);
  EXPECT_EQ(Deliver(1, "f", Row({{"f", "no-such-file.bin"}}).Get()), S_OK);
  // The file can go before the texts are checked, because the deliveries have already written
  // them. Its 2048 bytes show as "2.0KB".
  std::remove((folder + name).c_str());
  EXPECT_EQ(TextOf(Cell(0).Get()), "2.0KB");
  EXPECT_EQ(TextOf(Cell(1).Get()), "-");
}

// The cells start with a different image, so both outcomes are visible changes: 1 maps to
// "sort_down", and 7, which is not listed, clears the image.
TEST_F(ChannelTest, AnImageEnumSetsTheNamedImageOrNone) {
  Make("<o:statictext height=\"20\" image=\"sort_up\"/>",
       "<o:gridimageenumchannel><field name=\"v\" table=\"t\"/><imageenum enum=\"1\" image=\"sort_down\"/>"
       "</o:gridimageenumchannel>");
  const long sortDown = FindImageByName(Site(), "sort_down");
  // An unknown name also gives -1, the value of a cleared image, so without this check the two
  // outcomes could look alike.
  ASSERT_NE(sortDown, -1);
  ASSERT_EQ(Deliver(0, "v", Row({{"v", "1"}}).Get()), S_OK);
  ASSERT_EQ(Deliver(1, "v", Row({{"v", "7"}}).Get()), S_OK);
  long image = 0;
  FaceOf<IImageProperty>(Cell(0).Get())->GetImage(&image);
  EXPECT_EQ(image, sortDown);
  FaceOf<IImageProperty>(Cell(1).Get())->GetImage(&image);
  EXPECT_EQ(image, -1);
}

// The first delivery applies the whole row: 300 from "v", the minimum 100 from "lo" and the
// maximum 500 from the default. The range 0..10 written in the cell is replaced.
TEST_F(ChannelTest, ARangeChannelSetsTheLimitsAndTheValueOncePerRow) {
  Make("<o:progressbar height=\"20\" width=\"100\" minvalue=\"0\" maxvalue=\"10\" trackenabledimg=\"progress_track\" "
       "trackfilledimg=\"progress_fill\"/>",
       "<o:gridrangecontrolchannel><field name=\"v\" table=\"t\" role=\"value\"/><field name=\"lo\" table=\"t\" "
       "role=\"minimum\"/><x role=\"maximum\" default=\"500\"/></o:gridrangecontrolchannel>");
  const auto row = Row({{"v", "300"}, {"lo", "100"}});
  ASSERT_EQ(Deliver(2, "v", row.Get()), S_OK);
  const auto bar = FaceOf<IValueControl>(Cell(2).Get());
  double minimum = 0;
  double maximum = 0;
  bar->GetRange(&minimum, &maximum);
  EXPECT_EQ(minimum, 100.0);
  EXPECT_EQ(maximum, 500.0);
  EXPECT_EQ(bar->GetValue(), 300.0);
  // The second field of the same row only counts.
  bar->SetValue(150);
  // 150 was set by hand as a marker. A second evaluation of the row would put 300 back.
  ASSERT_EQ(Deliver(2, "lo", row.Get()), S_OK);
  EXPECT_EQ(bar->GetValue(), 150.0);
}

// Parse and Evaluate are separate steps that can fail separately: a text may parse and still have
// no value.
TEST(Condition, ParsesAndEvaluatesAsWritten) {
  testsupport::InlineXml row("<r a=\"1\" b=\"2\" n=\"7\" m=\"3\" z=\"0\"/>");
  // Maps each variable to the attribute it is read from. "B" finds the row's attribute "b", so
  // attribute names match without regard to case.
  const Condition::Variables variables = {{"a", "a"}, {"b", "B"}, {"n", "n"}, {"m", "m"}, {"z", "z"}};
  struct Case {
    const char* text;
    HRESULT parsed;
    long value;  // -1: evaluation fails
  };
  // Operators need blanks around them: "a<5" is one unknown word and fails to parse. Leading zeros
  // do not change a number, so 0012 equals 12 and not octal 10. Parentheses group comparisons
  // before && or || joins them.
  const Case cases[] = {
      {"a == 1", S_OK, 1},
      {"a == 2", S_OK, 0},
      {"n < 5", S_OK, 1},  // "<" is true when the left is greater
      {"m < 5", S_OK, 0},
      {"n > 5", S_OK, 0},
      {"n >= 7", S_OK, 1},
      {"m <= 2", S_OK, 0},
      {"(a == 1) && (b == 2)", S_OK, 1},
      {"(a == 1) || (z != 0)", S_OK, 1},
      // The leftmost operator splits: a compared with (1 && (b == 2)).
      {"a == 1 && b == 2", S_OK, 1},
      {"z == 1 && b == 2", S_OK, 0},
      {"a == 0012", S_OK, 0},
      {"n != 0012", S_OK, 1},
      {"12 == 0012", S_OK, 1},
      {"a == 12x", E_FAIL, -1},
      {"== 1", E_FAIL, -1},
      {"a ==", E_FAIL, -1},
      {"a <", E_FAIL, -1},
      {"a<5", E_FAIL, -1},
      {"a", S_OK, -1},  // no operator: never a value
      {"", E_INVALIDARG, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Condition condition;
    EXPECT_EQ(condition.Parse(c.text, variables), c.parsed);
    long value = -1;
    // Makes every failure read as -1, whatever was left in value. It also covers conditions that
    // did not parse, whose evaluation has to fail too.
    if (FAILED(condition.Evaluate(row.Get(), &value))) value = -1;
    EXPECT_EQ(value, c.value);
  }
}

// Two channels share one target but act on different properties, each through its own field. The
// "<" is true when the left side is greater, so Level 7 enables the lamp of row 0 and Level 3
// disables that of row 1.
TEST_F(ChannelTest, ConditionalChannelsShowOrEnableTheTargetByTheExpression) {
  Make("<o:staticlayout height=\"20\"><o:statictext id=\"lamp\" left=\"0\" top=\"0\" width=\"20\" height=\"20\"/>"
       "</o:staticlayout>",
       "<o:gridvisiblecondchannel componentid=\"lamp\"><field name=\"State\" table=\"t\" variable=\"s\"/>"
       "<conditional expression=\"s == 2\"/></o:gridvisiblecondchannel>"
       "<o:gridenabledcondchannel componentid=\"lamp\"><field name=\"Level\" table=\"t\" variable=\"n\"/>"
       "<conditional expression=\"n &lt; 5\"/></o:gridenabledcondchannel>");
  ASSERT_EQ(Deliver(0, "State", Row({{"State", "2"}}).Get()), S_OK);
  ASSERT_EQ(Deliver(1, "State", Row({{"State", "3"}}).Get()), S_OK);
  ASSERT_EQ(Deliver(0, "Level", Row({{"Level", "7"}}).Get()), S_OK);
  ASSERT_EQ(Deliver(1, "Level", Row({{"Level", "3"}}).Get()), S_OK);
  const auto lamp0 = FaceOf<IOstrelComponent>(Cell(0, "lamp").Get());
  const auto lamp1 = FaceOf<IOstrelComponent>(Cell(1, "lamp").Get());
  EXPECT_TRUE(lamp0->IsVisible());
  EXPECT_FALSE(lamp1->IsVisible());
  EXPECT_TRUE(lamp0->IsEnabled());
  EXPECT_FALSE(lamp1->IsEnabled());
  // A field missing from the row leaves the target as it was.
  EXPECT_EQ(Deliver(2, "State", Row({{"Other", "2"}}).Get()), E_FAIL);
}

// The channel counts deliveries per row and evaluates the first of a pair, even when a single
// field is bound. The sequence for row 4 is therefore evaluate, count, evaluate.
TEST_F(ChannelTest, WithOneFieldOnlyTheFirstOfTwoDeliveriesOfARowEvaluates) {
  Make(kTextCell,
       "<o:gridvisiblecondchannel><field name=\"s\" table=\"t\" variable=\"s\"/>"
       "<conditional expression=\"s == 1\"/></o:gridvisiblecondchannel>");
  const auto cell = FaceOf<IOstrelComponent>(Cell(4).Get());
  ASSERT_EQ(Deliver(4, "s", Row({{"s", "0"}}).Get()), S_OK);
  EXPECT_FALSE(cell->IsVisible());
  // The value is now 1, which would show the cell, but this is the second delivery of the pair and
  // is only counted.
  ASSERT_EQ(Deliver(4, "s", Row({{"s", "1"}}).Get()), S_OK);
  EXPECT_FALSE(cell->IsVisible());
  ASSERT_EQ(Deliver(4, "s", Row({{"s", "1"}}).Get()), S_OK);
  EXPECT_TRUE(cell->IsVisible());
}

// A missing variable does not stop the attach, and the field is registered, but a delivery then
// fails. An expression that cannot be parsed is refused earlier, by the attach itself.
TEST_F(ChannelTest, AFieldWithoutAVariableIsBoundButNeverEvaluated) {
  Make(kTextCell, "");
  InterfacePtr<IActor> channel;
  EXPECT_EQ(S_OK, Attach(CLSID_GridEnabledCondChannel,
                         "<gridenabledcondchannel><field name=\"s\" table=\"t\"/>"
                         "<conditional expression=\"s == 1\"/></gridenabledcondchannel>",
                         &channel));
  EXPECT_EQ(source_->views.size(), 1u);
  EXPECT_EQ(Deliver(0, "s", Row({{"s", "1"}}).Get()), E_FAIL);
  EXPECT_EQ(Attach(CLSID_GridEnabledCondChannel,
                   "<gridenabledcondchannel><field name=\"s\" table=\"t\" variable=\"s\"/>"
                   "<conditional expression=\"s == 12x\"/></gridenabledcondchannel>",
                   &channel),
            E_FAIL);
}

// The channel compares the text at focus loss with that at focus gain. A changed text is offered
// to the source, and here the cell returns to the delivered "old" afterwards.
TEST_F(ChannelTest, AnEditedTextTheSourceDoesNotTakeIsPutBackAtFocusLoss) {
  Make("<o:edittext height=\"20\" width=\"100\"/>",
       "<o:gridedittextfieldchannel><field name=\"name\" table=\"t\"/></o:gridedittextfieldchannel>");
  ASSERT_EQ(Deliver(1, "name", Row({{"name", "old"}}).Get()), S_OK);
  const auto edit = Cell(1);
  // The same object serves as the source's view and as the focus listener, so it is reached
  // through the view registered for the field.
  const auto listener = FaceOf<IFocusListener>(source_->View("name"));
  const auto focusable = FaceOf<IFocusable>(edit.Get());
  ASSERT_TRUE(listener.IsSet() && focusable.IsSet());
  // Unchanged: nothing is written.
  listener->FocusGained(focusable.Get());
  listener->FocusLost(focusable.Get());
  EXPECT_TRUE(source_->writes.empty());

  // A new focus gain starts a new edit; the text must change between this call and the focus loss
  // to be written.
  listener->FocusGained(focusable.Get());
  InterfacePtr<ITextObject> typed;
  ASSERT_EQ(S_OK, CreateTextFromString("new", typed.Receive()));
  FaceOf<ITextProperty>(edit.Get())->SetText(typed.Get());
  listener->FocusLost(focusable.Get());
  // Exactly one write, for row 1. The unchanged round before it added nothing.
  EXPECT_EQ(source_->writes, (std::vector<std::string>{"1 name=new"}));
  EXPECT_EQ(TextOf(edit.Get()), "old");
}

}  // namespace
