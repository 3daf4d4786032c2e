/*
 * Builds XML trees, writes them to files and reads them back, checking both the exact bytes and
 * the tree that returns. Parsed and Written are the two halves of that loop: one turns text into a
 * document, the other a document into the file's bytes. Strings inside the tree hold one byte per
 * character, so the tests also pin down how these become UTF-8 or character references on disk.
 * Other tests cover the error text and line of a refused document, the depth limit in both
 * directions, and that a refused write leaves the earlier file intact.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "TemporaryFolder.h"
#include "core/com/Result.h"
#include "foundation/XmlDocument.h"

namespace {

using testsupport::ReadWholeFile;
using testsupport::TemporaryFolder;
using testsupport::WriteWholeFile;

// The writer's layout in full: CRLF line ends, two spaces per level, the first attribute beside
// the element name and the next on its own line two spaces deeper. Later tests also use it as the
// old content that a refused write must not touch.
const char kExample[] =
    "<?xml version=\"1.0\" encoding=\"US-ASCII\"?>\r\n"
    "<preferences version=\"0.5\">\r\n"
    "  <paths a=\"1\"\r\n"
    "    b=\"2\"/>\r\n"
    "</preferences>\r\n";

// Returns the document even when the result differs from `expected`, because EXPECT_EQ doesn't
// stop the test; callers of a failing parse go on to read its error and partial tree. The size is
// passed along, so NUL bytes within `text` reach the parser.
XmlDocument Parsed(const std::string& text, HRESULT expected = S_OK) {
  XmlDocument document;
  EXPECT_EQ(document.Parse(text.data(), text.size()), expected) << text << ": " << document.GetErrorText();
  return document;
}

// The document with `root` as its root, written and read back as a text.
std::string Written(const XmlDocument& document, bool utf8 = false) {
  // The folder lives only for this call, so the file has to be read into the returned string
  // before the function ends.
  TemporaryFolder folder;
  const std::string path = folder.File("out.xml");
  EXPECT_EQ(document.WriteFile(path.c_str(), utf8), S_OK);
  return ReadWholeFile(path);
}

}  // namespace

TEST(XmlDocumentTest, TheExampleIsWrittenByteExactAndReadsBack) {
  XmlDocument document = Parsed("<preferences/>");
  XmlNode root = document.GetRoot();
  root.SetAttribute("version", "0.5");
  // Starts at a value the call can't leave by accident: the first child must set it to 0.
  size_t index = 9;
  ASSERT_EQ(root.AddChild("paths", nullptr, &index), 0);
  EXPECT_EQ(index, 0u);
  root.GetChild(0).SetAttribute("a", "1");
  root.GetChild(0).SetAttribute("b", "2");
  const std::string written = Written(document);
  EXPECT_EQ(written, kExample);

  XmlDocument back = Parsed(written);
  EXPECT_EQ(back.GetRoot().GetName(), "preferences");
  EXPECT_EQ(back.GetRoot().FindAttribute("version").GetText(), "0.5");
  const XmlNode paths = back.GetRoot().FindChild("paths");
  EXPECT_EQ(paths.FindAttribute("b").GetText(), "2");
  EXPECT_EQ(back.GetRoot().FindChild("Paths").GetName(), "");  // names compare exactly
  // The line break and indentation between the children are the parent's text,
  // which is not written back.
  EXPECT_EQ(back.GetRoot().GetText(), "\n  \n");
  // The reread root now holds whitespace as its text, yet the bytes are the same again. If the
  // writer added that text to its own indentation, the file would grow with each load and save.
  EXPECT_EQ(Written(back), kExample);
}

TEST(XmlDocumentTest, ValuesAndTextsSurviveARoundTrip) {
  struct Case {
    std::string value;
    std::string written;  // how the text of a childless element is written
    bool utf8;
  };
  // An XML parser turns a raw line break or tab in an attribute into a space, so there they are
  // written as &#10; and &#9;. In element text a tab stays as it is, and CRLF is read back as a
  // single \n. Byte E9 is character 233, hence &#233; in US-ASCII and the bytes C3 A9 in UTF-8.
  const std::vector<Case> cases = {
      {"a&b", "<e x=\"a&amp;b\">a&amp;b</e>", false},
      {"say \"<hi>\"", "<e x=\"say &quot;&lt;hi&gt;&quot;\">say &quot;&lt;hi&gt;&quot;</e>", false},
      {"one\ntwo", "<e x=\"one&#10;two\">one\r\ntwo</e>", false},
      {"caf\xE9", "<e x=\"caf\xC3\xA9\">caf\xC3\xA9</e>", true},
      // The US-ASCII form stays within its declared character set.
      {"caf\xE9", "<e x=\"caf&#233;\">caf&#233;</e>", false},
      {"tab\there", "<e x=\"tab&#9;here\">tab\there</e>", false},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.value);
    XmlDocument document = Parsed("<e/>");
    document.GetRoot().SetAttribute("x", test.value);
    document.GetRoot().SetText(test.value);
    const std::string written = Written(document, test.utf8);
    // Searches rather than compares, since the XML declaration comes first; the added CRLF makes
    // sure that nothing follows the element on its line.
    EXPECT_NE(written.find(test.written + "\r\n"), std::string::npos) << written;
    XmlDocument back = Parsed(written);
    EXPECT_EQ(back.GetRoot().FindAttribute("x").GetText(), test.value);
    EXPECT_EQ(back.GetRoot().GetText(), test.value);
  }
}

// One question mark stands for one character, not one byte: the two, three and four byte sequences
// DF BF, E2 82 AC and F0 9F 98 80 each give a single mark. C4 80 is U+0100, the first character
// past the range, while C2 A0 is U+00A0 and is kept as byte A0.
TEST(XmlDocumentTest, CharactersBeyondTheSingleByteSetBecomeQuestionMarks) {
  const std::string text =
      "<a v=\"\xC4\x80|\xC3\xA9\">"
      "\xDF\xBF|\xE2\x82\xAC|\xF0\x9F\x98\x80|\xC2\xA0|end</a>";
  XmlDocument document = Parsed(text);
  EXPECT_EQ(document.GetRoot().FindAttribute("v").GetText(), "?|\xE9");
  EXPECT_EQ(document.GetRoot().GetText(), "?|?|?|\xA0|end");
}

TEST(XmlDocumentTest, MalformedTextsFailWithTheirMessageAndLine) {
  struct Case {
    // A std::string rather than a pointer, so that the case made of five NUL bytes keeps its
    // length.
    std::string text;
    const char* message;
    unsigned long line;
  };
  const std::vector<Case> cases = {
      {"", "no element found", 1},
      {std::string(5, '\0'), "no element found", 1},
      {"<a>\n<b>\n</a>", "mismatched tag", 3},
      {"<a x='1' x='2'/>", "duplicate attribute", 1},
      {"<a>&nothing;</a>", "undefined entity", 1},
      {"<a>&#1;</a>", "reference to invalid character number", 1},
      {"<a><![CDATA[x</a>", "unclosed CDATA section", 1},
      {"<a", "unclosed token", 1},
      {"<a>\xC3", "unclosed token", 1},
      {"<a x=1/>", "syntax error", 1},
      {"<?xml version='1.0' encoding='nowhere-9'?><a/>", "unknown encoding", 1},
      {"<a/>\n<b/>", "junk after document element", 2},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.message);
    XmlDocument document = Parsed(test.text, E_FAIL);
    EXPECT_EQ(document.GetErrorText(), test.message);
    EXPECT_EQ(document.GetErrorLine(), test.line);
  }
}

TEST(XmlDocumentTest, AnErrorKeepsTheElementsReadBeforeIt) {
  XmlDocument document = Parsed("<a><b/></a><c/>", E_FAIL);
  EXPECT_EQ(document.GetErrorText(), "junk after document element");
  EXPECT_EQ(document.GetErrorLine(), 1u);
  EXPECT_EQ(document.GetRoot().GetName(), "a");
  ASSERT_EQ(document.GetRoot().GetChildCount(), 1u);
  EXPECT_EQ(document.GetRoot().GetChild(0).GetName(), "b");

  // Trailing NULs are ignored, and a new parse replaces the tree.
  const std::string padded = std::string("<z>1</z>") + std::string(3, '\0');
  // The size is 11, eight characters of markup and three NULs. Success must also clear the error
  // left by the parse above.
  EXPECT_EQ(document.Parse(padded.data(), padded.size()), S_OK);
  EXPECT_EQ(document.GetRoot().GetName(), "z");
  EXPECT_EQ(document.GetErrorText(), "");
}

TEST(XmlDocumentTest, NodesAreSharedHandles) {
  XmlNode parent;
  XmlNode child;
  child.SetName("c");
  // The parent keeps a handle to the same node, not a copy, so text set on `child` afterwards
  // shows through it.
  parent.AddChild(child);
  child.SetText("seen through the parent");
  EXPECT_EQ(parent.FindChild("c").GetText(), "seen through the parent");
  EXPECT_TRUE(parent.GetChild(0).IsSameNode(child));

  parent.SetAttribute("k", "first");
  // Setting a name again appends a second attribute instead of replacing the first. The count
  // becomes 2 and the lookup still finds the earlier value.
  parent.SetAttribute("k", "second");
  EXPECT_EQ(parent.GetAttributeCount(), 2u);
  EXPECT_EQ(parent.FindAttribute("k").GetText(), "first");

  // What a failed lookup gives is the caller's own.
  parent.FindChild("none").SetText("x");
  EXPECT_EQ(parent.FindChild("none").GetText(), "");

  // Declared outside the block so that it outlives the document; the node must stay usable once
  // its tree's owner is gone.
  XmlNode kept;
  {
    XmlDocument document = Parsed("<r><k>v</k></r>");
    kept = document.GetRoot().FindChild("k");
  }
  EXPECT_EQ(kept.GetText(), "v");
}

TEST(XmlDocumentTest, AFailedWriteLeavesTheOldFileAsItWas) {
  TemporaryFolder folder;
  const std::string path = folder.File("prefs.xml");
  WriteWholeFile(path, kExample);
  XmlDocument document = Parsed("<other>text</other>");

  // A share mode of 0 keeps everyone else from opening the file, so the write can't replace it.
  // The handle must be closed before the content is read back below.
  HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_EQ(document.WriteFile(path.c_str(), false), E_FAIL);
  CloseHandle(held);
  EXPECT_EQ(ReadWholeFile(path), kExample);

  EXPECT_EQ(document.WriteFile(nullptr, false), E_FAIL);
  EXPECT_EQ(document.WriteFile(folder.File("missing\\x.xml").c_str(), false), E_FAIL);

  // Nothing is left behind beside the target.
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(folder.File("*").c_str(), &found);
  int files = 0;
  do {
    // The pattern also matches the "." and ".." entries, which are directories and are skipped;
    // the one file counted is the target.
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ++files;
  } while (FindNextFileA(search, &found));
  FindClose(search);
  EXPECT_EQ(files, 1);

  // The same document succeeds once the handle is gone, so the earlier refusals did not harm it.
  EXPECT_EQ(document.WriteFile(path.c_str(), true), S_OK);
  EXPECT_EQ(ReadWholeFile(path), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<other>text</other>\r\n");
}

TEST(XmlDocumentTest, LoadFileReadsTheWholeFile) {
  TemporaryFolder folder;
  XmlDocument document;
  // An absent file gives KSO_E_FILEIO, where malformed text gives E_FAIL. The same document is
  // then loaded again with success.
  EXPECT_EQ(document.LoadFile(folder.File("absent.xml").c_str()), KSO_E_FILEIO);
  WriteWholeFile(folder.File("in.xml"), kExample);
  ASSERT_EQ(document.LoadFile(folder.File("in.xml").c_str()), S_OK);
  EXPECT_EQ(document.GetRoot().FindChild("paths").FindAttribute("a").GetText(), "1");
}

namespace {

// `depth` nested elements, closed or not.
std::string Nested(std::size_t depth, bool closed) {
  std::string text;
  // One opening tag per line, so the element at depth n stands on line n and the reported error
  // line tells the depth reached.
  for (std::size_t i = 0; i < depth; ++i) text += "<d>\n";
  if (closed) {
    for (std::size_t i = 0; i < depth; ++i) text += "</d>";
  }
  return text;
}

// A chain of `depth` elements built in memory.
XmlNode Chain(std::size_t depth) {
  XmlNode root;
  root.SetName("d");
  XmlNode last = root;
  // Starts at 1 because the root is already the first level. Assigning `last` moves the handle one
  // node down and changes no node.
  for (std::size_t i = 1; i < depth; ++i) {
    XmlNode child;
    child.SetName("d");
    last.AddChild(child);
    last = child;
  }
  return root;
}

}  // namespace

TEST(XmlDocumentTest, DepthIsBoundedOnLoadAndOnWrite) {
  const std::string refusal = "element \"d\" is nested deeper than 256 levels";
  struct Case {
    std::size_t depth;
    bool closed;
    HRESULT result;
    std::string message;
  };
  const std::vector<Case> cases = {
      {kMaxXmlDepth, true, S_OK, ""},
      {kMaxXmlDepth + 1, true, E_FAIL, refusal},
      {30000, true, E_FAIL, refusal},
      {100000, false, E_FAIL, refusal},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.depth);
    XmlDocument document = Parsed(Nested(test.depth, test.closed), test.result);
    EXPECT_EQ(document.GetErrorText(), test.message);
    if (FAILED(test.result)) {
      EXPECT_EQ(document.GetErrorLine(), kMaxXmlDepth + 1);
    }
  }

  // A deep tree built in memory is released and refused by the writer,
  // which leaves the target as it was; the deepest loadable one round-trips.
  TemporaryFolder folder;
  const std::string path = folder.File("deep.xml");
  WriteWholeFile(path, kExample);
  XmlDocument deep = Parsed("<x/>");
  deep.GetRoot().AddChild(Chain(5000));
  EXPECT_EQ(deep.WriteFile(path.c_str(), false), E_FAIL);
  EXPECT_EQ(ReadWholeFile(path), kExample);
  { XmlNode released = Chain(300000); }

  XmlDocument deepest = Parsed("<x/>");
  // The root `x` takes one level itself, so this chain brings the tree to exactly kMaxXmlDepth.
  deepest.GetRoot().AddChild(Chain(kMaxXmlDepth - 1));
  ASSERT_EQ(deepest.WriteFile(path.c_str(), false), S_OK);
  XmlDocument back;
  EXPECT_EQ(back.LoadFile(path.c_str()), S_OK) << back.GetErrorText();
}

TEST(XmlDocumentTest, AUtf16FileWithAByteOrderMarkLoads) {
  // As an editor saves it "as Unicode": the old declaration kept, a line
  // break at the end.
  const std::string text = "<?xml version=\"1.0\" encoding=\"US-ASCII\"?>\r\n<p v=\"caf\xE9\">x</p>\r\n";
  for (const bool bigEndian : {false, true}) {
    SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
    std::string utf16 = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char c : text) {
      // Characters up to FF have the same number in UTF-16, so a zero high byte completes the
      // unit: 'p' is 70 00, or 00 70 once reversed for big-endian.
      const std::string unit = {c, '\0'};
      utf16 += bigEndian ? std::string(unit.rbegin(), unit.rend()) : unit;
    }
    TemporaryFolder folder;
    WriteWholeFile(folder.File("u.xml"), utf16);
    XmlDocument document;
    ASSERT_EQ(document.LoadFile(folder.File("u.xml").c_str()), S_OK) << document.GetErrorText();
    EXPECT_EQ(document.GetRoot().GetName(), "p");
    EXPECT_EQ(document.GetRoot().FindAttribute("v").GetText(), "caf\xE9");
    EXPECT_EQ(document.GetRoot().GetText(), "x");
  }
}

TEST(XmlDocumentTest, NamesTheFileCannotHoldAreRefused) {
  struct Case {
    std::string element;
    std::string attribute;
    bool utf8;
    HRESULT result;
  };
  // A name can't contain character references, so unlike a value it can't carry E9 into a US-ASCII
  // file. UTF-8 can hold it, but D7, the multiplication sign, is no name character in either form.
  const std::vector<Case> cases = {
      {"caf\xE9", "a", false, E_FAIL},
      {"e", "caf\xE9", false, E_FAIL},
      {"caf\xE9", "\xE9t\xE9", true, S_OK},
      {"", "a", true, E_FAIL},
      {"a b", "a", true, E_FAIL},
      {"e", "1st", true, E_FAIL},
      {"e", "a&b", true, E_FAIL},
      {"e", "x\xD7y", true, E_FAIL},
      {"_a-1.b:c", "a", false, S_OK},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.element + " " + test.attribute);
    TemporaryFolder folder;
    const std::string path = folder.File("n.xml");
    WriteWholeFile(path, kExample);
    XmlDocument document = Parsed("<e/>");
    XmlNode root = document.GetRoot();
    // SetName and SetAttribute return nothing that is checked here; the refusal is expected from
    // WriteFile.
    root.SetName(test.element);
    root.SetAttribute(test.attribute, "v");
    ASSERT_EQ(document.WriteFile(path.c_str(), test.utf8), test.result);
    if (FAILED(test.result)) {
      EXPECT_EQ(ReadWholeFile(path), kExample);
      continue;
    }
    XmlDocument back;
    ASSERT_EQ(back.LoadFile(path.c_str()), S_OK) << back.GetErrorText();
    EXPECT_EQ(back.GetRoot().GetName(), test.element);
    EXPECT_EQ(back.GetRoot().FindAttribute(test.attribute).GetText(), "v");
  }
}
