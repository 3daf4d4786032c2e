/*
 * Checks how a layout element keeps named attributes, converts them on typed reads and writes,
 * copies them from another element and links to other elements without holding them. Every test
 * starts with a fresh, empty element made after the staged broker is in use. Outputs are mostly
 * preset to a recognisable value before a read, so that a failing read that still writes its
 * output is caught.
 */
#include <gtest/gtest.h>

#include "BrokerObjects.h"
#include "LayoutElement.h"
#include "StagedBroker.h"
#include "core/com/FaceOf.h"
#include "core/text/TextFunctions.h"

namespace {

class LayoutElementTest : public testing::Test {
 protected:
  void SetUp() override {
    testsupport::UseStagedBroker();
    element = NewElement();
  }

  static InterfacePtr<LayoutElement> NewElement() {
    InterfacePtr<LayoutElement> made;
    MakeObject(made);
    return made;
  }

  InterfacePtr<LayoutElement> element;
};

}  // namespace

TEST_F(LayoutElementTest, ReadsOfAnAbsentAttributeFailAndLeaveTheValueAlone) {
  element->SetAttributeString("Width", "10");  // names are case-sensitive
  // The presets are values that a stray write would be likely to change: 7 as a BOOL is neither
  // TRUE nor FALSE, so storing either one would show.
  long number = 7;
  ULONG unsignedNumber = 7;
  double real = 7.5;
  BOOL flag = 7;
  InterfacePtr<IKSOBuffer> buffer;
  InterfacePtr<ITextObject> text;
  EXPECT_EQ(E_FAIL, element->GetAttributeInt("width", &number));
  EXPECT_EQ(E_FAIL, element->GetAttributeUInt("width", &unsignedNumber));
  EXPECT_EQ(E_FAIL, element->GetAttributeDouble("width", &real));
  EXPECT_EQ(E_FAIL, element->GetAttributeBool("width", &flag));
  EXPECT_EQ(E_FAIL, element->GetAttribute("width", buffer.Receive()));
  EXPECT_EQ(E_FAIL, element->GetAttributeText("width", text.Receive()));
  // S_FALSE is a success code, so SUCCEEDED would accept an absent attribute; callers have to
  // compare with S_OK.
  EXPECT_EQ(S_FALSE, element->HasAttribute("width"));
  EXPECT_EQ(7, number);
  EXPECT_EQ(7u, unsignedNumber);
  EXPECT_EQ(7.5, real);
  EXPECT_EQ(7, flag);
  EXPECT_FALSE(buffer.IsSet());
  EXPECT_FALSE(text.IsSet());
}

TEST_F(LayoutElementTest, BooleansAreTrueOrFalseInAnyCaseOrOneOrZero) {
  // A 9 in the value column means the output must stay as it was, since value is set to 9 before
  // each read. "true " fails on its trailing blank, so the text is matched whole and not trimmed.
  const struct {
    const char* text;
    HRESULT result;
    BOOL value;
  } cases[] = {
      {"true", S_OK, TRUE},  {"TRUE", S_OK, TRUE},   {"True", S_OK, TRUE},  {"1", S_OK, TRUE},
      {"false", S_OK, FALSE}, {"FaLsE", S_OK, FALSE}, {"0", S_OK, FALSE},   {"yes", E_FAIL, 9},
      {"", E_FAIL, 9},        {"2", E_FAIL, 9},       {"true ", E_FAIL, 9},
  };
  for (const auto& c : cases) {
    element->SetAttributeString("visible", c.text);
    BOOL value = 9;
    EXPECT_EQ(c.result, element->GetAttributeBool("visible", &value)) << c.text;
    EXPECT_EQ(c.value, value) << c.text;
  }
}

TEST_F(LayoutElementTest, NumbersAreReadTheWayScanfReadsThem) {
  // Leading blanks are skipped and reading stops at the first character that is no digit, so "
  // 12px" gives 12. "px" and the empty text hold no number and fail.
  const struct {
    const char* text;
    HRESULT result;
    long value;
  } cases[] = {{"42", S_OK, 42}, {"-7", S_OK, -7}, {" 12px", S_OK, 12}, {"px", E_FAIL, 0}, {"", E_FAIL, 0}};
  for (const auto& c : cases) {
    element->SetAttributeString("left", c.text);
    long value = 0;
    EXPECT_EQ(c.result, element->GetAttributeInt("left", &value)) << c.text;
    EXPECT_EQ(c.value, value) << c.text;
  }
  double real = 0;
  element->SetAttributeString("ratio", "0.25");
  EXPECT_EQ(S_OK, element->GetAttributeDouble("ratio", &real));
  // 0.25 is exact in binary, so comparing with plain equality is sound here.
  EXPECT_EQ(0.25, real);
}

TEST_F(LayoutElementTest, WrittenValuesReadBackInEveryForm) {
  BOOL flag = FALSE;
  // An integer 1 reads back as TRUE because "1" is one of the accepted boolean spellings.
  element->SetAttributeInt("_vyn_modal", 1);
  EXPECT_EQ(S_OK, element->GetAttributeBool("_vyn_modal", &flag));
  EXPECT_TRUE(flag);
  element->SetAttributeBool("draggable", FALSE);
  InterfacePtr<IKSOBuffer> text;
  ASSERT_EQ(S_OK, element->GetAttribute("draggable", text.Receive()));
  // A boolean is written as the word, not as 0.
  EXPECT_EQ("false", BufferText(text.Get()));
  // 4000000000 lies above the largest signed long, 2147483647, but fits in 32 unsigned bits, so it
  // survives only if neither the write nor the read goes through a signed value.
  element->SetAttributeUInt("count", 4000000000u);
  ULONG count = 0;
  EXPECT_EQ(S_OK, element->GetAttributeUInt("count", &count));
  EXPECT_EQ(4000000000u, count);

  InterfacePtr<ITextObject> label;
  ASSERT_EQ(S_OK, CreateTextFromString("Open file", label.Receive()));
  element->SetAttributeText("label", label.Get());
  InterfacePtr<ITextObject> read;
  ASSERT_EQ(S_OK, element->GetAttributeText("label", read.Receive()));
  EXPECT_EQ(0, CompareText(label.Get(), read.Get()));
  EXPECT_EQ(S_OK, element->RemoveAttribute("label"));
  // The first removal took the attribute away, so a second one finds nothing and fails.
  EXPECT_EQ(E_FAIL, element->RemoveAttribute("label"));
}

TEST_F(LayoutElementTest, CopiedAttributesReplaceThoseOfTheSameNameAndKeepTheOthers) {
  InterfacePtr<LayoutElement> source = NewElement();
  element->SetAttributeString("id", "target");
  element->SetAttributeString("left", "1");
  source->SetAttributeString("left", "5");
  source->SetAttributeString("top", "6");
  ASSERT_EQ(S_OK, element->CopyAttributesFrom(source.Get()));
  std::vector<std::string> names;
  InterfacePtr<IKSOBuffer> name;
  // Names are fetched by index from 0, and the first index that fails ends the loop. The expected
  // order shows that "left" is replaced in its place while the new "top" goes to the end.
  for (long i = 0; SUCCEEDED(element->GetAttributeName(i, name.Receive())); ++i) names.push_back(BufferText(name.Get()));
  EXPECT_EQ((std::vector<std::string>{"id", "left", "top"}), names);
  long left = 0;
  element->GetAttributeInt("left", &left);
  EXPECT_EQ(5, left);
}

TEST_F(LayoutElementTest, LinksDoNotKeepTheirElementAliveAndReadEmptyOnceItIsGone) {
  InterfacePtr<IUnknown> link;
  // A new element has none of the three links, and reading an unset link fails just as reading a
  // dead one does further down.
  EXPECT_EQ(E_FAIL, element->GetOwner(link.Receive()));
  EXPECT_EQ(E_FAIL, element->GetSecondLink(link.Receive()));
  EXPECT_EQ(E_FAIL, element->GetComponent(link.Receive()));

  InterfacePtr<LayoutElement> parent = NewElement();
  parent->Append(static_cast<IKSOXmlElement*>(element.Get()));
  element->SetOwner(static_cast<IKSOXmlElement*>(parent.Get()));
  element->SetSecondLink(static_cast<IKSOXmlElement*>(parent.Get()));
  ASSERT_EQ(S_OK, element->GetOwner(link.Receive()));
  // Compared by identity because one COM object can hand out different pointers for its different
  // interfaces.
  EXPECT_EQ(IdentityOf(static_cast<IKSOXmlElement*>(parent.Get())), IdentityOf(link.Get()));
  // The link just read holds a reference to the parent. Kept, it would leave the parent alive
  // after the release below, and the last two checks would fail.
  link.Release();

  parent.Release();  // the parent goes; the child stays held by the test
  EXPECT_EQ(E_FAIL, element->GetOwner(link.Receive()));
  EXPECT_EQ(E_FAIL, element->GetSecondLink(link.Receive()));
}
