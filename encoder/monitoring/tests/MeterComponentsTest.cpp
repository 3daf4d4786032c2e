// The audio meters' components on their own: the bar meter's peak and
// drawing, the clip and signal lamps, the scale's marks, and what the bases
// read from their elements. Sited on the recording host fakes; images
// "back" (id 1) and "lit" (id 2) are 10 x 104.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "FakeHostServices.h"
#include "InlineXml.h"
#include "RecordingListener.h"
#include "core/com/FaceOf.h"
#include "monitoring/AudioLevelIndicators.h"
#include "monitoring/AudioLevelMeter.h"
#include "monitoring/AudioLevelScaleDisplay.h"

namespace {

using testsupport::FakeHost;
using testsupport::FakeImageService;
using testsupport::InlineXml;
using testsupport::MakeFake;
using testsupport::RecordingSurface;

// With this floor a level of -15.5 lies exactly halfway down the scale, which keeps the expected
// rows below whole numbers.
constexpr float kFloor = -31.0f;

// Each test gets its own host, and the components it makes stay alive until the fixture is
// destroyed.
class MeterComponents : public ::testing::Test {
 protected:
  MeterComponents() {
    host_.site->Provide(CLSID_ImageService, MakeFake<FakeImageService>(std::map<std::string, long>{{"back", 1}, {"lit", 2}}));
    host_.drawing->images[1] = {10, 104};
    host_.drawing->images[2] = {10, 104};
  }

  // A component of the class configured from `xml`, 10 x 104 unless the
  // element says otherwise; `hr` is what Configure returned.
  template <class Component>
  Component* Make(const std::string& xml, HRESULT* hr = nullptr) {
    // The site is set before Configure, because configuring looks up image names and reports
    // errors through the host. The raw pointer returned owns nothing. It stays valid because held_
    // keeps a reference to the same object until the fixture goes away.
    InterfacePtr<IUnknown> made;
    EXPECT_EQ(CreateAggregatable<Component>(nullptr, made.Receive()), S_OK);
    FaceOf<ISiteInit>(made.Get())->SetSite(host_.Site());
    InlineXml element(xml);
    const HRESULT configured = FaceOf<IXmlConfigurable>(made.Get())->Configure(element.Get());
    if (hr) *hr = configured;
    FaceOf<IOstrelComponent>(made.Get())->SetSize({10, 104});
    FaceOf<IOstrelComponent>(made.Get())->SetVisible(TRUE);
    held_.push_back(made);
    return static_cast<Component*>(FaceOf<IKestrinAudioLevelDisplay>(made.Get()).Get());
  }

  static std::vector<std::string> Drawn(IVisualComponent* component) {
    auto surface = MakeFake<RecordingSurface>();
    surface->geometry = true;
    EXPECT_EQ(component->Draw(surface.Get(), nullptr), S_OK);
    return surface->calls;
  }
  // Lets tests pass a concrete class. The cast makes the argument an exact match for the overload
  // above, and a non-template function wins over a template, so this does not call itself.
  template <class Component>
  static std::vector<std::string> Drawn(Component* component) {
    return Drawn(static_cast<IVisualComponent*>(component));
  }

  // Counts the recorded calls that begin with "Invalidate"; rfind from position 0 can match only
  // at the start. The host's records are looked up by the object's IUnknown, the one pointer COM
  // guarantees to be the same whichever interface the caller came from.
  int Repaints(IUnknown* component) const {
    int count = 0;
    for (const std::string& call : host_.services->CallsFor(FaceOf<IUnknown>(component).Get())) {
      count += call.rfind("Invalidate", 0) == 0;
    }
    return count;
  }

  FakeHost host_;
  // Declared after host_ and so destroyed before it: the components are released while their host
  // still exists.
  std::vector<InterfacePtr<IUnknown>> held_;
};

TEST_F(MeterComponents, BordersAreDrawnOnlyForTrueInSmallOrCapitalLetters) {
  const struct {
    const char* attribute;
    bool on;
  } cases[] = {{" drawBorders='true'", true}, {" drawBorders='TRUE'", true}, {" drawBorders='True'", false},
               {" drawBorders='1'", false},   {"", false}};
  for (const auto& c : cases) {
    auto* meter = Make<AudioLevelMeter>(std::string("<AudioLevelMeter") + c.attribute + "/>");
    EXPECT_EQ(meter->DrawsBorders(), c.on) << c.attribute;
    // No images are named here, so the border's eight bands are the only calls there can be.
    EXPECT_EQ(Drawn(meter).size(), c.on ? 8u : 0u) << c.attribute;
  }
  EXPECT_EQ(FaceOf<IXmlConfigurable>(static_cast<IKestrinAudioLevelDisplay*>(Make<AudioLevelMeter>("<AudioLevelMeter/>")))
                ->Configure(nullptr),
            E_INVALIDARG);
}

TEST_F(MeterComponents, AnUnknownOrientationIsReportedAndConfigurationGoesOn) {
  // Starts as a failure so that S_OK can only have come from Configure.
  HRESULT hr = E_FAIL;
  auto* meter = Make<AudioLevelMeter>("<AudioLevelMeter orientation='diagonal'/>", &hr);
  EXPECT_EQ(hr, S_OK);
  EXPECT_EQ(meter->GetOrientation(), AudioLevelMeter::kHorizontal);
  auto* scale = Make<AudioLevelScaleDisplay>("<AudioLevelScaleDisplay orientation='sideways'/>", &hr);
  EXPECT_EQ(hr, S_OK);
  EXPECT_EQ(scale->GetOrientation(), AudioLevelMeter::kHorizontal);
  // Asserted, not expected, because the next lines index both reports. The valid 'vertical' meter
  // is made only after this count.
  ASSERT_EQ(host_.errors->reports.size(), 2u);
  EXPECT_EQ(host_.errors->reports[0].message, "audio level meter : unknown orientation - diagonal");
  EXPECT_EQ(host_.errors->reports[1].message, "audio level scale display : unknown orientation - sideways");
  EXPECT_EQ(Make<AudioLevelMeter>("<AudioLevelMeter orientation='vertical'/>")->GetOrientation(),
            AudioLevelMeter::kVertical);
}

// The peak takes a higher level at once, holds for fifteen updates that do not exceed it, then
// falls by one step per update. Updates are the only clock, so the test needs no waiting.
TEST_F(MeterComponents, ThePeakHoldsFifteenUpdatesThenFallsToTheFloorWhereTheMeterIsIdle) {
  auto* meter = Make<AudioLevelMeter>("<AudioLevelMeter/>");
  ASSERT_EQ(meter->SetFloor(kFloor), S_OK);
  meter->SetLevel(-6.0f);
  EXPECT_FLOAT_EQ(meter->Peak(), -6.0f);
  // This is update 1 of the hold and the loop adds 2 to 15. Had an equal level restarted the hold,
  // the next -20 would be only the 15th update and the peak would not yet fall.
  meter->SetLevel(-6.0f);  // equal to the peak: held, not raised
  for (int update = 2; update <= 15; ++update) meter->SetLevel(-20.0f);
  EXPECT_FLOAT_EQ(meter->Peak(), -6.0f) << "after the 15th update";
  meter->SetLevel(-20.0f);
  // The floor is negative and so is the step; adding it lowers the peak.
  const float step = kFloor * AudioLevelMeter::kDecayPerFloor;
  EXPECT_FLOAT_EQ(meter->Peak(), -6.0f + step) << "the 16th lowers it";
  meter->SetLevel(-20.0f);
  EXPECT_FLOAT_EQ(meter->Peak(), -6.0f + 2 * step) << "and so does every later one";
  EXPECT_EQ(meter->IsIdle(), 0);
  for (int update = 0; update < 100; ++update) meter->SetLevel(kSilentLevel);
  EXPECT_FLOAT_EQ(meter->Peak(), kFloor) << "stops at the floor";
  EXPECT_EQ(meter->IsIdle(), 1);
  meter->SetLevel(-3.0f);
  EXPECT_EQ(meter->IsIdle(), 0);
  // Reset goes to silence, which is not the same value as the floor where the decay stops.
  meter->Reset();
  EXPECT_FLOAT_EQ(meter->Peak(), kSilentLevel);
  EXPECT_FLOAT_EQ(meter->Level(), kSilentLevel);
}

// A level's row is 2 + 100 * level / floor, kept within 2 to 102: -15.5 gives 52, 3.0 stays at 2
// and -40 stays at 102. The bar runs from its row to the bottom at 104; the peak line is two rows
// high, so a peak of 0 covers rows 2 to 4.
TEST_F(MeterComponents, TheBarAndThePeakLineAreSlicesOfTheLitImage) {
  // 10 x 104 with 2 pixels kept at the top and the bottom: 100 rows.
  const struct {
    float peak;  // set first
    float level;
    // In drawing order: the whole background, the bar, then the peak line. The first case has no
    // third entry, its peak being equal to its level.
    std::vector<std::string> images;
  } cases[] = {
      {3.0f, 3.0f, {"image 1 0,0,10,104 0,0,10,104 2", "image 2 0,2,10,104 0,2,10,104 2"}},
      {0.0f, -15.5f,
       {"image 1 0,0,10,104 0,0,10,104 2", "image 2 0,52,10,104 0,52,10,104 2", "image 2 0,2,10,4 0,2,10,4 2"}},
      {-15.5f, -40.0f,
       {"image 1 0,0,10,104 0,0,10,104 2", "image 2 0,102,10,104 0,102,10,104 2",
        "image 2 0,52,10,54 0,52,10,54 2"}},
      // The peak at the floor: its line is the bottom two rows.
      {-31.0f, kSilentLevel, {"image 1 0,0,10,104 0,0,10,104 2", "image 2 0,102,10,104 0,102,10,104 2",
                              "image 2 0,102,10,104 0,102,10,104 2"}},
  };
  for (const auto& c : cases) {
    auto* meter = Make<AudioLevelMeter>("<AudioLevelMeter backgroundImage='back' overlayImage='lit'/>");
    meter->SetFloor(kFloor);
    // Two updates are well within the hold, so the peak is still c.peak when the meter is drawn,
    // even where the second level is lower.
    meter->SetLevel(c.peak);
    meter->SetLevel(c.level);
    EXPECT_EQ(Drawn(meter), c.images) << c.peak << " then " << c.level;
  }
  EXPECT_EQ(static_cast<IVisualComponent*>(Make<AudioLevelMeter>("<AudioLevelMeter/>"))->Draw(nullptr, nullptr),
            E_INVALIDARG);
}

TEST_F(MeterComponents, TheClipLampLightsAtTheThirdFullScaleUpdateAndOnlyResetPutsItOut) {
  auto* clip = Make<AudioLevelClipIndicator>("<AudioLevelClipIndicator/>");
  // Two of these four are at full scale. The lower levels between them neither count nor clear the
  // count, so the next 0.0 is the third and lights the lamp.
  for (float level : {0.0f, -3.0f, 0.0f, -10.0f}) EXPECT_EQ(clip->OnLevel(level), 0) << level;
  EXPECT_FALSE(clip->IsLit());
  EXPECT_EQ(clip->OnLevel(0.0f), 1);
  EXPECT_TRUE(clip->IsLit());
  for (float level : {-20.0f, kSilentLevel, 0.0f}) clip->SetLevel(level);
  EXPECT_TRUE(clip->IsLit()) << "nothing but Reset puts it out";
  clip->Reset();
  EXPECT_FALSE(clip->IsLit());
  for (int update = 0; update < 20; ++update) clip->SetLevel(-0.01f);
  EXPECT_FALSE(clip->IsLit()) << "just below 0 dB never counts";
  // Two updates alone do not reach three; they would light the lamp if Reset had kept the earlier
  // count.
  clip->SetLevel(0.0f);
  clip->SetLevel(0.0f);
  EXPECT_FALSE(clip->IsLit()) << "the count started again at the reset";
  clip->MarkClipped();
  EXPECT_TRUE(clip->IsLit()) << "a clip of the prefilter lights it at once";
}

// The lamp compares with kSilentLevel and not with the floor: -40 and even -999 lie below the
// floor of -31 and still light it.
TEST_F(MeterComponents, TheSignalLampGoesOutOnlyAtSilence) {
  auto* signal = Make<AudioLevelMurmurIndicator>("<AudioLevelMurmurIndicator/>");
  signal->SetFloor(kFloor);
  const struct {
    float level;
    bool lit;
  } steps[] = {{-20.0f, true}, {-40.0f, true}, {kFloor, true}, {-999.0f, true}, {kSilentLevel, false}, {0.0f, true}};
  for (const auto& step : steps) {
    signal->SetLevel(step.level);
    EXPECT_EQ(signal->IsLit(), step.lit) << step.level;
  }
  // The steps end with the lamp lit, so -5 changes nothing. The check that the count is above zero
  // shows that repaints are recorded at all; without it, equal counts would prove little.
  const int before = Repaints(static_cast<IKestrinAudioLevelDisplay*>(signal));
  signal->SetLevel(-5.0f);
  EXPECT_GT(before, 0);
  EXPECT_EQ(Repaints(static_cast<IKestrinAudioLevelDisplay*>(signal)), before) << "no change, no repaint";
}

// The unlit state needs the background image and the lit state the overlay. Each lamp here has
// only one of them, so a change of state switches between drawing and drawing nothing.
TEST_F(MeterComponents, ALampWithoutTheImageOfItsStateDrawsNothingNotEvenItsBorder) {
  auto* clip = Make<AudioLevelClipIndicator>("<AudioLevelClipIndicator backgroundImage='back' drawBorders='true'/>");
  EXPECT_EQ(Drawn(clip).size(), 9u) << "the unlit image and the border's eight bands";
  clip->MarkClipped();
  EXPECT_TRUE(Drawn(clip).empty());
  auto* lit = Make<AudioLevelMurmurIndicator>("<AudioLevelMurmurIndicator overlayImage='lit'/>");
  EXPECT_TRUE(Drawn(lit).empty());
  lit->SetLevel(-3.0f);
  EXPECT_EQ(Drawn(lit), std::vector<std::string>{"image 2 0,0,10,104 0,0,10,104 2"});
}

// A second floor adds its marks after the first six and does not replace them. The refused floors
// leave both the floor and the list as they were, hence -60 and twelve marks.
TEST_F(MeterComponents, EveryFloorAppendsSixMarksAndAFloorAtOrAbove0dBIsRefused) {
  auto* scale = Make<AudioLevelScaleDisplay>("<AudioLevelScaleDisplay fontsize='9'/>");
  EXPECT_TRUE(scale->Marks().empty());
  ASSERT_EQ(scale->SetFloor(kFloor), S_OK);
  ASSERT_EQ(scale->SetFloor(-60.0f), S_OK);
  EXPECT_EQ(scale->SetFloor(0.0f), E_INVALIDARG);
  EXPECT_EQ(scale->SetFloor(6.0f), E_INVALIDARG);
  EXPECT_FLOAT_EQ(scale->Floor(), -60.0f);
  const std::vector<AudioLevelScaleDisplay::Mark>& marks = scale->Marks();
  ASSERT_EQ(marks.size(), 12u);
  const char* labels[] = {"0", "-6", "-12", "-18", "-24", "-30"};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(marks[i].label, labels[i]);
    EXPECT_EQ(marks[i + 6].label, labels[i]);
    // The fraction is the mark's distance down the scale: -30 lies at 30/31 for the first floor
    // but at 30/60, halfway, for the second.
    EXPECT_FLOAT_EQ(marks[i].fraction, 6.0f * i / 31.0f) << i;
    EXPECT_FLOAT_EQ(marks[i + 6].fraction, 6.0f * i / 60.0f) << i;
  }
  // "-30" of the -31 dB floor: 2 + 100 * 30 / 31 = 98.8, the label 5 above.
  const std::vector<std::string> drawn = Drawn(scale);
  // The row 98.8 is cut to 98, and the mark is two ticks, one at each side of the 10 pixel width.
  // They are searched for because the marks of both floors are in the recording.
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), "fill 0,98,3,99 404040"), drawn.end());
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), "fill 7,98,10,99 404040"), drawn.end());
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), "text 111 -30"), drawn.end());
}

TEST_F(MeterComponents, AClickReleasedOverTheMeterActivatesIt) {
  auto* meter = Make<AudioLevelMeter>("<AudioLevelMeter/>");
  auto* component = static_cast<IKestrinAudioLevelDisplay*>(meter);
  std::vector<std::string> log;
  auto listener = InterfacePtr<testsupport::RecordingListener>::Adopt(
      testsupport::RecordingListener::Create("listener", &log));
  FaceOf<IEventSource>(component)->AddListener(listener->AsUnknown());
  auto mouse = FaceOf<IMouseInput>(component);
  const MouseEvent inside{5, 50, kMouseLeft};
  // The component is 104 high, so y = 200 lies below it.
  const MouseEvent outside{5, 200, kMouseLeft};
  mouse->OnButtonDown(&inside);
  mouse->OnButtonUp(&outside);
  EXPECT_TRUE(log.empty()) << "released outside";
  mouse->OnButtonDown(&inside);
  mouse->OnButtonUp(&inside);
  EXPECT_EQ(log, std::vector<std::string>{"listener.Activated"});
  // The listener writes to the local log through a pointer, while the meter lives on in held_
  // after this function returns; it must not keep a listener whose log is gone.
  FaceOf<IEventSource>(component)->RemoveListener(listener->AsUnknown());
}

}  // namespace
