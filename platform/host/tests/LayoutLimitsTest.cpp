/*
 * Checks the bounds of the layout parser and the element tree at their edges: nesting depth, file
 * size, number of attributes, kinds of file, and characters cut by the reading buffer. Text goes
 * through ParseLayoutText or ParseLayoutFile, which give either a document or a failure status
 * with an error text. Trees built by hand bypass the parser and its depth limit, so their release
 * is checked separately.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BrokerObjects.h"
#include "HostTestSupport.h"
#include "LayoutParser.h"
#include "StagedBroker.h"
#include "core/com/Result.h"

using hosttest::TempFile;

namespace {

class LayoutLimitsTest : public testing::Test {
 protected:
  void SetUp() override { testsupport::UseStagedBroker(); }

  static InterfacePtr<LayoutElement> NewElement() {
    InterfacePtr<LayoutElement> made;
    MakeObject(made);
    return made;
  }
};

// A root and `levels` elements nested inside it, each on its own line, so
// that level n opens on line n + 1.
std::string Nested(int levels, const char* innermost) {
  // The last of the levels is `innermost` and the others are "<deep>", so levels - 1 of them are
  // opened here; with 0 levels only the root remains.
  std::string text = "<layouts>\n";
  for (int level = 1; level < levels; ++level) text += "<deep>\n";
  if (levels > 0) text += std::string(innermost) + "\n";
  for (int level = 1; level < levels; ++level) text += "</deep>";
  // "<deep>" as the innermost needs one more end tag, while "<deep/>" has closed itself. Nested(2,
  // "<deep>") opens two elements; the loop closes one and this line the other.
  return text + (levels > 0 && std::string(innermost) == "<deep>" ? "</deep>" : "") + "</layouts>";
}

std::string Attribute(long i) { return "a" + std::to_string(i); }

}  // namespace

TEST_F(LayoutLimitsTest, NestingBeyondTheLimitIsRefusedWhileParsingNamingTheElementAndItsLine) {
  const std::string refusal = "element \"deep\" is nested deeper than 256 levels";
  const struct {
    int levels;  // below the root
    const char* innermost;
    HRESULT status;
    std::string error;
  } cases[] = {
      {kMaxLayoutDepth - 1, "<deep>", S_OK, ""},
      {kMaxLayoutDepth - 1, "<deep/>", S_OK, ""},
      {kMaxLayoutDepth, "<deep>", LAYOUT_E_LIMIT, "line 257: " + refusal},
      // Expat still ends an empty element after the parse was stopped in it.
      {kMaxLayoutDepth, "<deep/>", LAYOUT_E_LIMIT, "line 257: " + refusal},
      {100000, "<deep/>", LAYOUT_E_LIMIT, "line 257: " + refusal},
  };
  for (const auto& c : cases) {
    InterfacePtr<LayoutDocument> document;
    std::string error;
    EXPECT_EQ(c.status, ParseLayoutText(Nested(c.levels, c.innermost), document, error)) << c.levels;
    EXPECT_EQ(c.error, error) << c.levels;
    EXPECT_EQ(SUCCEEDED(c.status), document.IsSet()) << c.levels;
  }
}

TEST_F(LayoutLimitsTest, ATreeFarDeeperThanTheStackAllowsIsReleasedWhole) {
  // Trees made by code are not bounded by the parser.
  std::vector<std::weak_ptr<void>> alive;
  {
    InterfacePtr<LayoutElement> root = NewElement();
    LayoutElement* parent = root.Get();
    for (int level = 0; level < 200000; ++level) {
      InterfacePtr<LayoutElement> child = NewElement();
      // Append must keep a reference: `child` lets go at the end of the round, and `parent` is a
      // plain pointer to the same element.
      parent->Append(static_cast<IKSOXmlElement*>(child.Get()));
      // The link back to the parent must not keep the parent alive, or the two would hold each
      // other and the checks at the end would fail.
      child->SetOwner(static_cast<IKSOXmlElement*>(parent));
      // A sibling at some levels, so that the release also meets wide nodes.
      if (level % 1000 == 0) {
        InterfacePtr<LayoutElement> sibling = NewElement();
        parent->Append(static_cast<IKSOXmlElement*>(sibling.Get()));
        alive.push_back(sibling->Liveness());
      }
      parent = child.Get();
    }
    // Here `parent` is the innermost element. With the root and 200 siblings, the ends of the
    // chain and points along it are watched; a weak pointer doesn't keep what it watches.
    alive.push_back(root->Liveness());
    alive.push_back(parent->Liveness());
  }
  for (const std::weak_ptr<void>& element : alive) EXPECT_TRUE(element.expired());
}

TEST_F(LayoutLimitsTest, AttributesKeepTheirOrderAndLastValueHoweverManyThereAre) {
  constexpr long kCount = 100000;
  std::string text = "<layouts><many";
  for (long i = 0; i < kCount; ++i) text += " " + Attribute(i) + "=\"" + std::to_string(i) + "\"";
  text += "/></layouts>";
  InterfacePtr<LayoutDocument> document;
  std::string error;
  ASSERT_EQ(S_OK, ParseLayoutText(text, document, error)) << error;
  // A plain pointer into the tree, good only as long as `document` holds it.
  LayoutElement* many = document->Root()->ChildElements().at(0);

  // Written again, removed and added: order and values follow.
  for (long i = 0; i < kCount; i += 2) many->PutAttribute(Attribute(i), "again");
  // The second removal fails because the name is already gone.
  EXPECT_EQ(S_OK, many->RemoveAttribute("a1"));
  EXPECT_EQ(E_FAIL, many->RemoveAttribute("a1"));
  many->PutAttribute("a1", "last");
  // Writing an existing attribute keeps its place, so a0 stays at 0. Removing a1 moves the later
  // ones down by one: a2 from 2 to 1, a99999 from 99999 to 99998, which is kCount - 2. Added
  // again, a1 goes to the end.
  const struct {
    long index;
    const char* name;
    const char* value;
  } cases[] = {
      {0, "a0", "again"},         {1, "a2", "again"}, {2, "a3", "3"}, {kCount - 2, "a99999", "99999"},
      {kCount - 1, "a1", "last"},
  };
  for (const auto& c : cases) {
    InterfacePtr<IKSOBuffer> name;
    ASSERT_EQ(S_OK, many->GetAttributeName(c.index, name.Receive())) << c.index;
    EXPECT_EQ(c.name, BufferText(name.Get()));
    ASSERT_NE(nullptr, many->FindAttribute(c.name));
    EXPECT_EQ(c.value, *many->FindAttribute(c.name));
  }
  InterfacePtr<IKSOBuffer> none;
  // Indexes run from 0 to kCount - 1, so kCount is the first one outside.
  EXPECT_EQ(E_FAIL, many->GetAttributeName(kCount, none.Receive()));
}

TEST_F(LayoutLimitsTest, OnlyRegularFilesWithinTheSizeLimitAreRead) {
  // Exactly at the limit, read in many pieces: the padding is a comment.
  const std::string head = "<layouts><a v=\"1\"/><!--";
  const std::string tail = "--><b/></layouts>";
  // The padding is the limit less head and tail, which makes the file exactly as long as allowed.
  // It uses dots because XML forbids "--" inside a comment.
  TempFile atLimit(".xml", head + std::string(kMaxLayoutFileBytes - head.size() - tail.size(), '.') + tail);
  // One byte too many. Blanks alone would also fail as XML, so the limit status shows that size is
  // what counts here.
  TempFile aboveLimit(".xml", std::string(kMaxLayoutFileBytes + 1, ' '));
  TempFile empty(".xml", "");
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  const struct {
    std::string file;
    HRESULT status;
    std::string error;  // empty: any text
  } cases[] = {
      {atLimit.Path(), S_OK, ""},
      {aboveLimit.Path(), LAYOUT_E_LIMIT, "larger than 8388608 bytes"},
      {empty.Path(), E_FAIL, "line 1, column 1: no element found"},
      {"NUL", KSO_E_CANTOPEN, "not a regular file"},
      {"COM1", KSO_E_CANTOPEN, ""},
      {"Z:\\dev\\zero", KSO_E_CANTOPEN, ""},
      {folder, KSO_E_CANTOPEN, ""},
      {"no-such-folder\\no-such-file.xml", KSO_E_CANTOPEN, ""},
  };
  for (const auto& c : cases) {
    InterfacePtr<LayoutDocument> document;
    std::string error;
    EXPECT_EQ(c.status, ParseLayoutFile(c.file, document, error)) << c.file << ": " << error;
    if (!c.error.empty()) {
      EXPECT_EQ(c.error, error) << c.file;
    }
    // Holds for the cases without an expected text too: a failure must give some reason, and a
    // success none.
    EXPECT_EQ(FAILED(c.status), !error.empty()) << c.file;
    EXPECT_EQ(SUCCEEDED(c.status), document.IsSet()) << c.file;
  }
}

TEST_F(LayoutLimitsTest, ACharacterSplitBetweenTwoPiecesOfTheFileIsReadWhole) {
  // "\xC3\xA9" (e acute) straddles the end of the first and of the second
  // piece of 64 KiB (split 1) or starts a piece (split 0), in an attribute
  // value and in character content.
  for (const size_t split : {size_t{1}, size_t{0}}) {
    const std::string head = "<layouts><a v=\"";
    // Head and padding fill 65536 - split bytes. With split 1, C3 is the last byte of the first
    // piece and A9 the first of the second.
    std::string text = head + std::string(64 * 1024 - head.size() - split, 'x') + "\xC3\xA9\"/>";
    // The 8 is what lies between the two runs: the two bytes of the character, the three of "\"/>"
    // and the three of "<b>". The second character therefore begins at 131072 - split, the same
    // place relative to the end of the second piece.
    text += "<b>" + std::string(64 * 1024 - 8, 'y') + "\xC3\xA9</b></layouts>";
    TempFile file(".xml", text);
    InterfacePtr<LayoutDocument> document;
    std::string error;
    ASSERT_EQ(S_OK, ParseLayoutFile(file.Path(), document, error)) << error;
    const std::vector<LayoutElement*> children = document->Root()->ChildElements();
    ASSERT_EQ(2u, children.size());
    const std::string* value = children[0]->FindAttribute("v");
    ASSERT_NE(nullptr, value);
    // The two bytes of the file come out as the single byte E9; a character cut in half would not
    // end the value this way.
    EXPECT_EQ("\xE9", value->substr(value->size() - 1)) << split;
    InterfacePtr<IKSOBuffer> content;
    children[1]->GetText(content.Receive());
    const std::string read = BufferText(content.Get());
    EXPECT_EQ("\xE9", read.substr(read.size() - 1)) << split;
  }
}
