// Component base: the common attributes, size limits, images, label drawing
// and child building.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "FakeHostServices.h"
#include "InlineXml.h"
#include "TestElements.h"
#include "ProbeComponent.h"
#include "StagedBroker.h"
#include "core/text/SystemText.h"
#include "core/text/TextFunctions.h"

using testsupport::FakeHost;
using testsupport::FakeRef;
using testsupport::MakeFake;
using testsupport::ProbeComponent;
using testsupport::RecordingSurface;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Gives each test a new ProbeComponent sited on a fake host. Tests drive Configure with small
// elements, then read the effects from the component itself, from host.errors as report texts, and
// from the drawing, services and builder fakes as lists of recorded calls.
class ComponentConfigureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::UseStagedBroker();
    component = ProbeComponent::Create("X", &log);
    component->SetSite(host.Site());
  }
  // Gives back the reference from Create while host, a member of the fixture, is still alive.
  void TearDown() override { component->Release(); }
  // Configures the component from an element of the attributes.
  HRESULT Configure(std::initializer_list<std::pair<const char*, const char*>> attributes) {
    // A new element for each call, so attributes of an earlier one do not linger. It stays in the
    // member afterwards, where a test can compare it with the element the component kept or add
    // attributes to it.
    element = testsupport::Element("button");
    for (const auto& [name, value] : attributes) element.With(name, value);
    return component->Configure(element.Get());
  }
  SIZE Size() {
    SIZE size{};
    component->GetSize(&size);
    return size;
  }
  // Reports pile up over several Configure calls; a test that wants only those of the latest call
  // clears host.errors->reports first.
  std::vector<std::string> Reports() const { return host.errors->Messages(); }

  FakeHost host;
  std::vector<std::string> log;
  ProbeComponent* component = nullptr;
  testsupport::ElementRef element = testsupport::Element("button");
};

TEST_F(ComponentConfigureTest, WithoutAttributesTheComponentIsShownAtItsDefaultSizeAndLimitedToIt) {
  EXPECT_EQ(Configure({}), S_OK);
  EXPECT_TRUE(component->IsShown());
  EXPECT_TRUE(component->IsEffectivelyEnabled());
  SIZE min{}, max{};
  component->GetMinSize(&min);
  component->GetMaxSize(&max);
  // Without minsize and maxsize both limits close on the size in effect, here the default 20 x 20.
  // They replace the wide limits of a component that was not configured yet.
  EXPECT_EQ(min.cx, 20);
  EXPECT_EQ(max.cy, 20);
  EXPECT_FALSE(component->HasBackgroundColor());
  EXPECT_EQ(component->FontStyle(), 0);
  EXPECT_THAT(Reports(), IsEmpty());
  // The component keeps the very element it was given, not a copy. GetElement hands out a
  // reference of its own, hence the Release.
  IKSOXmlElement* kept = nullptr;
  ASSERT_EQ(component->GetElement(&kept), S_OK);
  EXPECT_EQ(kept, element.Get());
  kept->Release();
  EXPECT_EQ(component->Configure(nullptr), E_INVALIDARG);
}

TEST_F(ComponentConfigureTest, CommonAttributesSetPositionSizeColoursFontAndState) {
  EXPECT_EQ(Configure({{"left", "12"}, {"top", "-3"}, {"width", "120"}, {"height", "30"}, {"bgcolor", "#102030"},
                       {"fontcolor", "red"}, {"disabledfontcolor", "gray"}, {"font", "Tahoma"}, {"fontsize", "9"},
                       {"fontstyle", "italic"}, {"_vyn_focusable", "false"}, {"enabled", "false"},
                       {"visible", "false"}, {"label", "Go"}, {"text", "ignored"}}),
            S_OK);
  POINT position{};
  component->GetPosition(&position);
  EXPECT_EQ(position.x, 12);
  EXPECT_EQ(position.y, -3);
  EXPECT_EQ(Size().cx, 120);
  EXPECT_EQ(Size().cy, 30);
  SIZE min{}, max{};
  component->GetMinSize(&min);
  component->GetMaxSize(&max);
  // Width and height alone fix both limits, so the component can neither shrink nor grow from 120
  // x 30.
  EXPECT_EQ(min.cx, 120);
  EXPECT_EQ(min.cy, 30);
  EXPECT_EQ(max.cx, 120);
  EXPECT_EQ(max.cy, 30);
  EXPECT_TRUE(component->HasBackgroundColor());
  // A COLORREF has red in its low byte: #102030 is red 0x10, green 0x20, blue 0x30 and so reads
  // 0x302010.
  EXPECT_EQ(component->BackgroundColor(), 0x302010u);
  EXPECT_EQ(component->FontColor(), 0x0000FFu);
  EXPECT_EQ(component->DisabledFontColor(), 0x808080u);
  EXPECT_EQ(component->FontFace().c_str(), std::string("Tahoma"));
  EXPECT_EQ(component->FontSize(), 9);
  // kFontItalic is 2, the number that stands between face and size in the measuring call expected
  // below.
  EXPECT_EQ(component->FontStyle(), VisualComponent::kFontItalic);
  EXPECT_FALSE(component->IsFocusable());
  EXPECT_FALSE(component->IsEnabled());
  EXPECT_FALSE(component->IsVisible());
  // "Go" has 2 characters. A label taken from text, "ignored", would give 7, so label wins when
  // both are present.
  EXPECT_EQ(component->GetLabelLength(), 2);
  // The line height is measured on "A" in the configured font.
  EXPECT_THAT(host.drawing->calls, Contains("measure Tahoma 2 9"));
  EXPECT_EQ(component->labelText().LineHeight(), 19);
  EXPECT_THAT(Reports(), IsEmpty());
}

TEST_F(ComponentConfigureTest, FontStyleWordsAreExactAndOthersAreReported) {
  struct Case {
    const char* word;
    long style;
    // A word that is not known leaves style 0, the same as "normal", so only the report tells the
    // two apart.
    bool reported;
  } cases[] = {{"normal", 0, false}, {"bold", 1, false}, {"italic", 2, false}, {"underline", 4, false},
               {"Bold", 0, true},    {"heavy", 0, true}};
  for (const Case& c : cases) {
    // Drops the report of the previous word, which would otherwise be counted against this one.
    host.errors->reports.clear();
    // The component is reused from row to row. "Bold" comes right after "underline", so its
    // expected 0 also shows that a bad word does not leave the earlier style 4 in place.
    Configure({{"fontstyle", c.word}});
    EXPECT_EQ(component->FontStyle(), c.style) << c.word;
    if (c.reported) {
      EXPECT_THAT(Reports(), ElementsAre("button has incorrect or invalid value for fontstyle")) << c.word;
    } else {
      EXPECT_THAT(Reports(), IsEmpty()) << c.word;
    }
  }
}

TEST_F(ComponentConfigureTest, BadColoursAreReportedAndLabelFallsBackToText) {
  Configure({{"bgcolor", "nocolour"}, {"text", "Fallback"}});
  EXPECT_FALSE(component->HasBackgroundColor());
  // Colours, numbers and pairs are reported with "control" before the element name, fontstyle and
  // focus without it. The whole text is compared, so a change of wording fails here.
  EXPECT_THAT(Reports(), ElementsAre("control button has incorrect or invalid value for bgcolor"));
  ITextObject* label = nullptr;
  ASSERT_EQ(component->GetLabel(&label), S_OK);
  // "Fallback" has 8 characters: with no label attribute, text supplies the label.
  EXPECT_EQ(label->GetLength(), 8);
  label->Release();
}

TEST_F(ComponentConfigureTest, FocusAttributeSetsTheInitialFocusOrIsReported) {
  Configure({{"focus", "initial"}});
  // Calls are filtered by the component's IUnknown, the pointer by which the services fake tells
  // its callers apart.
  EXPECT_THAT(host.services->CallsFor(component->AsUnknown()), Contains("SetInitialFocus"));
  for (const char* accepted : {"default", "cancel", "auto"}) Configure({{"focus", accepted}});
  EXPECT_THAT(Reports(), IsEmpty());
  // The words are matched with their case: "initial" passed above, "Initial" is reported.
  Configure({{"focus", "Initial"}});
  EXPECT_THAT(Reports(), ElementsAre("button has incorrect or invalid value for focus"));
}

TEST_F(ComponentConfigureTest, SizeLimitsComeFromMinsizeAndMaxsizeWithAutoHalves) {
  Configure({{"width", "100"}, {"height", "40"}, {"minsize", "50,auto"}, {"maxsize", "300,200"}});
  SIZE min{}, max{};
  component->GetMinSize(&min);
  component->GetMaxSize(&max);
  EXPECT_EQ(min.cx, 50);
  EXPECT_EQ(min.cy, 40);  // the "auto" half keeps the configured size
  EXPECT_EQ(max.cx, 300);
  EXPECT_EQ(max.cy, 200);

  // A minimum above the configured size grows the component.
  Configure({{"width", "100"}, {"height", "40"}, {"minsize", "150,60"}, {"maxsize", "400,400"}});
  // 100 x 40 lies below the minimum of 150 x 60 on both axes and is raised to it; the maximum of
  // 400 x 400 has no part in this.
  EXPECT_EQ(Size().cx, 150);
  EXPECT_EQ(Size().cy, 60);
}

TEST_F(ComponentConfigureTest, GarbageNumbersAndPairsAreReportedOnceAndKeepTheDefaults) {
  // Each attribute is bad in another way: letters after digits, an empty value, no digits at all,
  // a number above the signed 32-bit range, a word where a pair belongs, and a pair whose second
  // half is empty.
  const testsupport::InlineXml garbage(R"(<button left="12abc" top="" width="abc" height="4000000000"
                                                  minsize="big" maxsize="10,"/>)");
  EXPECT_EQ(component->Configure(garbage.Get()), S_OK);
  std::vector<std::string> expected;
  for (const char* name : {"left", "top", "width", "height", "minsize", "maxsize"}) {
    expected.push_back(std::string("control button has incorrect or invalid value for ") + name);
  }
  // Comparing the whole list fixes the order of the reports as well as their number, one for each
  // bad attribute.
  EXPECT_EQ(Reports(), expected);
  // Starts away from 0,0, so the zeros below prove that GetPosition wrote the default.
  POINT position{-1, -1};
  component->GetPosition(&position);
  EXPECT_EQ(position.x, 0);
  EXPECT_EQ(position.y, 0);
  SIZE min{}, max{};
  component->GetMinSize(&min);
  component->GetMaxSize(&max);
  EXPECT_EQ(Size().cx, 20);
  EXPECT_EQ(Size().cy, 20);
  EXPECT_EQ(min.cx, 20);
  EXPECT_EQ(max.cy, 20);
}

TEST_F(ComponentConfigureTest, LabelsLongerThanTheSystemTakesAreCutAndReported) {
  const std::string text(100000, 'a');
  for (const char* attribute : {"label", "text"}) {
    SCOPED_TRACE(attribute);
    host.errors->reports.clear();
    const testsupport::InlineXml element("<button " + std::string(attribute) + "=\"" + text + "\"/>");
    EXPECT_EQ(component->Configure(element.Get()), S_OK);
    // 100000 characters are cut to 4096, and the report ends with the attribute the text came
    // from. Configure still succeeds.
    EXPECT_THAT(Reports(), ElementsAre(std::string("Text cut to 4096 characters - ") + attribute));
    InterfacePtr<ITextObject> label;
    ASSERT_EQ(component->GetLabel(label.Receive()), S_OK);
    EXPECT_EQ(label->GetLength(), kMaxSystemTextLength);
  }
  host.errors->reports.clear();
  // A text of exactly the maximum length passes whole and without a report; cutting starts one
  // character later.
  const std::string fits(kMaxSystemTextLength, 'b');
  const testsupport::InlineXml element("<button label=\"" + fits + "\"/>");
  EXPECT_EQ(component->Configure(element.Get()), S_OK);
  EXPECT_THAT(Reports(), IsEmpty());
}

TEST_F(ComponentConfigureTest, ClampSizeLetsTheMinimumWin) {
  // The width limits contradict each other on purpose, minimum 50 above maximum 40. The result
  // must be as if the maximum were applied first: 45 goes down to 40, then up to 50. The other
  // order would end at 40.
  component->SetMinSize({50, 10});
  component->SetMaxSize({40, 40});
  struct Case {
    SIZE in;
    SIZE out;
    // ClampSize answers 1 as soon as one axis was altered: in the last row only the height moves,
    // from 5 to 10.
    long changed;
  } cases[] = {{{45, 20}, {50, 20}, 1}, {{30, 50}, {50, 40}, 1}, {{50, 5}, {50, 10}, 1}};
  for (const Case& c : cases) {
    SIZE size = c.in;
    EXPECT_EQ(component->ClampSize(&size), c.changed);
    EXPECT_EQ(size.cx, c.out.cx);
    EXPECT_EQ(size.cy, c.out.cy);
  }
  // The limits now run from 10 x 10 to 40 x 40, so 30 x 30 is left as it is and the answer is 0.
  component->SetMinSize({10, 10});
  SIZE within{30, 30};
  EXPECT_EQ(component->ClampSize(&within), 0);
}

TEST_F(ComponentConfigureTest, ColoursAboveTheRangeRemoveTheColour) {
  component->SetBackgroundColor(0x00FF00);
  EXPECT_TRUE(component->HasBackgroundColor());
  // The first value above the 24 bits of an RGB colour. Setting it takes away the green set before
  // and does not fail or get masked.
  component->SetBackgroundColor(0x01000000);
  EXPECT_FALSE(component->HasBackgroundColor());
  component->SetFontColor(0xFFFFFFFF);
  EXPECT_FALSE(component->HasFontColor());
  component->SetBackgroundColor(0x123456);
  component->ClearBackgroundColor();
  EXPECT_FALSE(component->HasBackgroundColor());
  // After clearing, the getter answers the marker for no background, not the last colour 0x123456.
  EXPECT_EQ(component->BackgroundColor(), VisualComponent::kNoBackground);
}

TEST_F(ComponentConfigureTest, PrimaryImageGivesThePreferredSizeAndIsHeldUntilResourcesAreReleased) {
  // Names the attribute that Configure will read the image from, so it has to be set before
  // Configure runs.
  component->SetPrimaryImageAttribute("image", VisualComponent::kRegisterImage, true);
  Configure({{"image", "logo"}});
  // The drawing fake knows "logo" as image 7 of 32 x 16. With no width or height given, the
  // component takes that size instead of 20 x 20.
  EXPECT_EQ(component->GetPrimaryImage(), 7);
  EXPECT_EQ(Size().cx, 32);
  EXPECT_EQ(Size().cy, 16);
  // Registering the image holds one reference, which ReleaseResources has to give back further
  // down.
  EXPECT_EQ(host.drawing->references[7], 1);
  IImageClient* client = nullptr;
  ASSERT_EQ(component->QueryInterface(IID_IImageClient, reinterpret_cast<void**>(&client)), S_OK);
  // Configure has made requests of its own; they are dropped so that the one repaint below can
  // only come from ImageChanged.
  host.services->calls.clear();
  client->ImageChanged(7);
  EXPECT_THAT(host.services->CallsFor(component->AsUnknown()), ElementsAre("Invalidate 0"));
  client->Release();

  // Resources go while the component lives on: the reference falls from 1 to 0 and the
  // subscription for image 7 ends before TearDown releases the component.
  component->ReleaseResources();
  EXPECT_EQ(host.drawing->references[7], 0);
  EXPECT_THAT(host.drawing->calls, Contains("unsubscribe 7"));
}

TEST_F(ComponentConfigureTest, MissingOrUnknownImagesAreReported) {
  component->SetPrimaryImageAttribute("image", VisualComponent::kRegisterImage, true);
  EXPECT_EQ(Configure({}), S_OK);  // configuration goes on
  EXPECT_THAT(Reports(), ElementsAre("control button is missing required attribute: image"));
  host.errors->reports.clear();
  Configure({{"image", "nosuch"}});
  EXPECT_THAT(Reports(), ElementsAre("Image not found - nosuch (no image of this name is declared)"));
  // An image that is not found gives no preferred size, so the default 20 stays.
  EXPECT_EQ(Size().cx, 20);

  host.errors->reports.clear();
  // The element of the last Configure has no "overlay", so the fallback 42 comes back unchanged.
  EXPECT_EQ(component->UseImageAttribute(element.Get(), "overlay", 42, VisualComponent::kRegisterImage), 42);
  element.With("overlay", "logo");
  // The attribute now names image 7. With kDoNotRegisterImage its number is returned but no
  // reference is taken, so the count below stays 0.
  EXPECT_EQ(component->UseImageAttribute(element.Get(), "overlay", 42, VisualComponent::kDoNotRegisterImage), 7);
  EXPECT_EQ(host.drawing->references[7], 0);
}

TEST_F(ComponentConfigureTest, LabelIsDrawnInTheColoursOfTheState) {
  Configure({{"label", "Go"}, {"font", "Tahoma"}, {"fontstyle", "bold"}, {"fontsize", "12"}});
  auto surface = MakeFake<RecordingSurface>();
  const RECT rect{0, 0, 20, 20};
  component->DrawLabel(surface.Get(), &rect, 0x20, -1);
  component->SetFontColor(0xFF);
  component->DrawLabel(surface.Get(), &rect, 0x20, -1);
  // Disabled, but with no disabled colour yet: this draw sets no text colour at all, not even the
  // 0xFF of the enabled state.
  component->SetEnabled(FALSE);
  component->DrawLabel(surface.Get(), &rect, 0x20, -1);
  component->SetDisabledFontColor(0x808080);
  component->SetBackgroundColor(0xFFFFFF);
  component->SetTextBackgroundColor(0xEEEEEE);
  // With mnemonics on and an index of 1 instead of -1, the label goes out through the mnemonic
  // call, which carries that index.
  surface->mnemonics = true;
  component->DrawLabel(surface.Get(), &rect, 0x20, 1);
  // The number after "text" or "mnemonic" is hex and keeps the 0x20 passed in. An enabled label
  // gets 0x120, a disabled one without a colour 0x1020, and the last draw 0x320. A text background
  // is sent only there, where one was set.
  EXPECT_THAT(surface->calls,
              ElementsAre("font Tahoma 1 12", "textcolour 0", "text 120 Go",           //
                          "font Tahoma 1 12", "textcolour ff", "text 120 Go",          //
                          "font Tahoma 1 12", "text 1020 Go",                          //
                          "font Tahoma 1 12", "textcolour 808080", "textbackground eeeeee",
                          "mnemonic 320 1 Go"));
}

TEST_F(ComponentConfigureTest, ChildrenAreBuiltIntoTheComponentsContainer) {
  EXPECT_EQ(component->CreateChildren(element.Get(), 0), S_OK);
  EXPECT_THAT(host.builder->calls, ElementsAre("children button"));
  // Handing over the component's own container is what makes the built controls its children and
  // not siblings.
  EXPECT_EQ(host.builder->lastContainer, component->AsContainer());
  // CreateChildren asks the builder for what lies inside the element, this variant for the element
  // itself. The call list is not cleared between, so the first entry shows up again.
  EXPECT_EQ(component->CreateChildrenAlternate(element.Get(), 0), S_OK);
  EXPECT_THAT(host.builder->calls, ElementsAre("children button", "build button"));
}

}  // namespace
