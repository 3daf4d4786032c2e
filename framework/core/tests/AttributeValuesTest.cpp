/*
 * Runs the functions that turn attribute text into numbers, pairs, text flags and rectangles
 * through tables of cases, and checks how a component hands out its element. The size, point and
 * integer readers share one set of answers: S_OK for a value, kUnreadableValue for text that
 * doesn't parse, E_FAIL for a missing attribute and E_INVALIDARG for a null argument. An "auto"
 * also gives E_FAIL where the reader knows the word. Targets start with marker values such as -1
 * or -99, so a case also shows what was left unwritten.
 */
#include "core/attributes/AttributeValues.h"

#include <gtest/gtest.h>

#include <string>

#include "FakeObject.h"
#include "InlineXml.h"
#include "core/com/Result.h"
#include "core/text/TextFormatFlags.h"
#include "interfaces/XmlConfigurable.h"

namespace {

using testsupport::InlineXml;
using testsupport::MakeFake;

class AttributeValues : public testing::Test {
 protected:
  // A "URI:button" element with the attributes written out.
  static InlineXml Button(const std::string& attributes) {
    // The attributes are pasted in as they are, so a value in a case must not hold a quote or
    // other XML markup.
    return InlineXml(R"(<u:button xmlns:u="URI" )" + attributes + "/>");
  }
  // An element without attributes of its own, for reads that must find nothing.
  InlineXml element_ = Button("");
};

// Only the lower-case word counts, so "AUTO,20" gives kNoAuto. That answer doesn't mean the pair
// is readable: the empty text gets it too.
TEST(FindAutoInPair, TellsWhichHalfIsAuto) {
  struct Case {
    const char* text;
    AutoInPair where;
  } cases[] = {
      {"10,20", kNoAuto},         {"auto,20", kAutoFirst}, {"10,auto", kAutoSecond},
      {"10 ,auto", kAutoSecond},  {"auto", kAutoInvalid},  {"auto,auto", kAutoInvalid},
      {"autoauto,1", kAutoInvalid}, {"AUTO,20", kNoAuto},  {"", kNoAuto},
  };
  for (const Case& c : cases) EXPECT_EQ(FindAutoInPair(c.text), c.where) << c.text;
}

// E_FAIL doesn't mean that nothing was stored. For "auto,20" y becomes 20 and x keeps its -1, so a
// caller can fill in the automatic half itself.
TEST_F(AttributeValues, SizePairsWithAnAutoHalfStoreTheOtherHalfAndFail) {
  struct Case {
    const char* text;
    HRESULT result;
    long x, y;
  } cases[] = {
      {"10,20", S_OK, 10, 20},   {"auto,20", E_FAIL, -1, 20}, {"10,auto", E_FAIL, 10, -1},
      {"auto", E_FAIL, -1, -1},  {"auto,auto", E_FAIL, -1, -1}, {"-3,4", S_OK, -3, 4},
  };
  for (const Case& c : cases) {
    const InlineXml element = Button("minsize=\"" + std::string(c.text) + "\"");
    Pair pair{-1, -1};
    EXPECT_EQ(ReadSizeAttribute(element.Get(), "minsize", &pair), c.result) << c.text;
    EXPECT_EQ(pair.x, c.x) << c.text;
    EXPECT_EQ(pair.y, c.y) << c.text;
  }
  Pair pair{-1, -1};
  EXPECT_EQ(ReadSizeAttribute(element_.Get(), "absent", &pair), E_FAIL);
  // The element has no "minsize" either, so this also shows that the null target is checked before
  // the attribute is looked up.
  EXPECT_EQ(ReadSizeAttribute(element_.Get(), "minsize", nullptr), E_INVALIDARG);
}

TEST_F(AttributeValues, PointsAndIntegers) {
  const InlineXml element = Button(R"(pos="5,6" width="42px" auto="Auto")");
  Pair point;
  EXPECT_EQ(ReadPointAttribute(element.Get(), "pos", &point), S_OK);
  EXPECT_EQ(point.x, 5);
  EXPECT_EQ(point.y, 6);
  EXPECT_EQ(ReadPointAttribute(element.Get(), "absent", &point), E_FAIL);
  EXPECT_EQ(ReadPointAttribute(nullptr, "pos", &point), E_INVALIDARG);

  int value = 7;
  EXPECT_EQ(ReadIntAttribute(element.Get(), "width", &value), kUnreadableValue);  // "42px" is no number
  EXPECT_EQ(value, 7);
  // "Auto" with a capital is taken as the automatic value here, so the answer is E_FAIL and not
  // kUnreadableValue.
  EXPECT_EQ(ReadIntAttribute(element.Get(), "auto", &value), E_FAIL);
  EXPECT_EQ(value, 7);
  EXPECT_EQ(ReadIntAttribute(element.Get(), "absent", &value), E_FAIL);
}

// Blanks around the number and a leading plus are accepted, blanks inside it are not. The lowest
// value is written as -2147483647L - 1 because 2147483648 alone doesn't fit a 32-bit long.
TEST(ParseWholeNumber, TakesOnlyATextThatIsOneNumberOfThe32BitRange) {
  struct Case {
    const char* text;
    bool ok;
    long value;
  } cases[] = {
      {"12", true, 12},          {" -7 ", true, -7},          {"+3", true, 3},
      {"2147483647", true, 2147483647L}, {"-2147483648", true, -2147483647L - 1},
      {"2147483648", false, 0},  {"-2147483649", false, 0},   {"99999999999999999999", false, 0},
      {"12abc", false, 0},       {"abc", false, 0},           {"", false, 0},
      {"-", false, 0},           {"1 2", false, 0},           {"0x10", false, 0},
  };
  for (const Case& c : cases) {
    long value = -99;
    EXPECT_EQ(ParseWholeNumber(c.text, &value), c.ok) << c.text;
    EXPECT_EQ(value, c.ok ? c.value : -99) << c.text;
  }
}

// Both halves must be good before either is stored: "10," leaves x at -1 although 10 reads well.
// An unreadable half also outweighs an automatic one, so "auto,5x" is kUnreadableValue, not
// E_FAIL.
TEST_F(AttributeValues, PairsThatDoNotReadWholeAreUnreadableAndStoreNothing) {
  // Size pairs, where "auto" halves keep their meaning, and plain points.
  struct Case {
    const char* text;
    HRESULT size;
    HRESULT point;
    long x, y;  // what the size reader stores
  } cases[] = {
      {"10, 20", S_OK, S_OK, 10, 20},
      {"auto, 5", E_FAIL, kUnreadableValue, -1, 5},
      {"big", kUnreadableValue, kUnreadableValue, -1, -1},
      {"10,", kUnreadableValue, kUnreadableValue, -1, -1},
      {"abc", kUnreadableValue, kUnreadableValue, -1, -1},
      {"", kUnreadableValue, kUnreadableValue, -1, -1},
      {"12abc,4", kUnreadableValue, kUnreadableValue, -1, -1},
      {"1,2,3", kUnreadableValue, kUnreadableValue, -1, -1},
      {"4000000000,1", kUnreadableValue, kUnreadableValue, -1, -1},
      {"autox,5", kUnreadableValue, kUnreadableValue, -1, -1},
      {"auto,5x", kUnreadableValue, kUnreadableValue, -1, -1},
      {"5,autoauto", kUnreadableValue, kUnreadableValue, -1, -1},
      {"auto", E_FAIL, kUnreadableValue, -1, -1},  // "auto" alone is no fault of a size
  };
  for (const Case& c : cases) {
    const InlineXml element = Button("minsize=\"" + std::string(c.text) + "\"");
    Pair pair{-1, -1};
    EXPECT_EQ(ReadSizeAttribute(element.Get(), "minsize", &pair), c.size) << c.text;
    EXPECT_EQ(pair.x, c.x) << c.text;
    EXPECT_EQ(pair.y, c.y) << c.text;
    // The same text is read again as a point, where "auto" has no meaning and is unreadable like
    // any other word.
    Pair point{-1, -1};
    EXPECT_EQ(ReadPointAttribute(element.Get(), "minsize", &point), c.point) << c.text;
    if (c.point != S_OK) {
      EXPECT_EQ(point.x, -1) << c.text;
    }
  }
}

// The two words are judged apart and matched by case. "Left" fails, but the default kTextTop is
// still stored; with both words wrong the flags become 0.
TEST_F(AttributeValues, AlignWordsGiveTextFormatFlags) {
  struct Case {
    const char* align;
    const char* valign;
    HRESULT result;
    unsigned flags;
  } cases[] = {
      {nullptr, nullptr, S_OK, kTextLeft | kTextTop},
      {"left", "top", S_OK, kTextLeft | kTextTop},
      {"right", "bottom", S_OK, kTextRight | kTextBottom},
      {"center", "middle", S_OK, kTextCenter | kTextMiddle},
      {"justify", nullptr, S_OK, kTextJustify | kTextTop},
      {"Left", nullptr, KSO_E_WRONGSTATE, kTextTop},
      {nullptr, "centre", KSO_E_WRONGSTATE, kTextLeft},
      {"middle", "left", KSO_E_WRONGSTATE, 0},
  };
  for (const Case& c : cases) {
    std::string xml = "<label";
    // A null word leaves the attribute out, which is how the cases reach the defaults of left and
    // top.
    if (c.align) xml += std::string(" align=\"") + c.align + "\"";
    if (c.valign) xml += std::string(" valign=\"") + c.valign + "\"";
    const InlineXml element(xml + "/>");
    // Starts with many bits set, so the case that expects 0 proves that the flags are written even
    // on failure.
    unsigned flags = 0xFFFF;
    EXPECT_EQ(ReadAlignAttributes(element.Get(), &flags), c.result) << c.align << "/" << c.valign;
    EXPECT_EQ(flags, c.flags) << c.align << "/" << c.valign;
  }
  EXPECT_EQ(ReadAlignAttributes(element_.Get(), nullptr), E_INVALIDARG);
}

// The list is left, top, width and height: "1,2,10,20" gives right 1+10=11 and bottom 2+20=22. A
// size that isn't positive fails after the rectangle has been written, while too few numbers leave
// it alone, so only the returned value tells whether it can be used.
TEST(ParseRegionList, NeedsFourNumbersAndAPositiveSize) {
  struct Case {
    const char* text;
    bool ok;
    RECT rect;
  } cases[] = {
      {"1,2,10,20", true, {1, 2, 11, 22}},
      {"1,2,0,20", false, {1, 2, 1, 22}},
      {"1,2,10,-1", false, {1, 2, 11, 1}},
      {"1,2,10", false, {-9, -9, -9, -9}},
      {"", false, {-9, -9, -9, -9}},
  };
  for (const Case& c : cases) {
    RECT rect = {-9, -9, -9, -9};
    EXPECT_EQ(ParseRegionList(c.text, &rect), c.ok) << c.text;
    EXPECT_TRUE(EqualRect(&rect, &c.rect)) << c.text;
  }
}

TEST_F(AttributeValues, ComponentElementsComeFromTheConfigurableFace) {
  class Configured final : public MultiInterfaceObject<IXmlConfigurable> {
   public:
    HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override {
      element_ = InterfacePtr<IKSOXmlElement>(element);
      return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetElement(IKSOXmlElement** out) override {
      // Fails until Configure has stored an element.
      return element_.IsSet() ? element_.CopyTo(out) : E_FAIL;
    }
    InterfacePtr<IKSOXmlElement> element_;
  };
  auto component = MakeFake<Configured>();
  component->Configure(element_.Get());
  InterfacePtr<IKSOXmlElement> element;
  EXPECT_EQ(GetComponentElement(component, element.Receive()), S_OK);
  // The very same element comes back, not a copy of it.
  EXPECT_EQ(element.Get(), element_.Get());
  // An XML element lacks the configurable face, so it is refused even though it is an element
  // itself.
  EXPECT_EQ(GetComponentElement(element_.Get(), element.Receive()), E_FAIL);  // not configurable
  EXPECT_EQ(GetComponentElement(nullptr, element.Receive()), E_FAIL);
}

}  // namespace
