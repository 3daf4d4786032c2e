// The table family: rows weighted by "vexpand", cells by "hexpand", misplaced
// elements reported, cells filling with their children.
#include "LayoutTestSupport.h"

#include "interfaces/Plugin.h"

using testsupport::Attributes;
using testsupport::Element;

namespace layouttest {
namespace {

// Limits this wide keep the weights as the deciding factor for the sizes.
const Attributes kFree{{"minsize", "0,0"}, {"maxsize", "1000,1000"}};

// Takes its first list by value, so the shared constant stays unchanged, and appends without
// looking for repeated names.
Attributes With(Attributes attributes, const Attributes& more) {
  attributes.insert(attributes.end(), more.begin(), more.end());
  return attributes;
}

// The rows split the height of 200 by 100 to 300 into 50 and 150, and the first row's cells split
// the width of 100 into 25 and 75. The second row's single cell takes the whole width. Bounds are
// relative to the parent, so that cell starts at 0,0 although its row starts at 50.
TEST_F(LayoutTest, RowsAndCellsShareByTheirExpandWeights) {
  auto table = Build(Element(
      "tablelayout", {{"width", "100"}, {"height", "200"}},
      {Element("tablerow", With(kFree, {{"vexpand", "100"}}),
               {Element("tablecell", With(kFree, {{"hexpand", "100"}})),
                Element("tablecell", With(kFree, {{"hexpand", "300"}}))}),
       Element("tablerow", With(kFree, {{"vexpand", "300"}}), {Element("tablecell", kFree)})}));
  // One call on the table also places the cells inside the rows.
  ASSERT_EQ(LayOut(table.Get()), S_OK);
  EXPECT_EQ(ChildBounds(table.Get()), "0,0 100x50 | 0,50 100x150");
  EXPECT_EQ(ChildBounds(ChildAt(table.Get(), 0).Get()), "0,0 25x50 | 25,0 75x50");
  EXPECT_EQ(ChildBounds(ChildAt(table.Get(), 1).Get()), "0,0 100x150");
  EXPECT_TRUE(Reports().empty());
}

// A wrong child is reported with its name and skipped; the rest is built.
TEST_F(LayoutTest, WrongChildrenOfTablesAndRowsAreSkipped) {
  // A tag with the framework's namespace counts as the plain tag and is reported by its short
  // name. A tag from a foreign namespace is refused even if its local name fits, and is reported
  // in full.
  const std::string framework = std::string(kOstrelNamespace) + ":";
  auto table = Build(Element("tablelayout", {},
                             {Element("statictext"),
                              Element(framework + "tablerow", {}, {Element("box"), Element(framework + "tablecell")}),
                              Element("urn:other:tablerow")}));
  ASSERT_TRUE(table.IsSet());
  EXPECT_EQ(Reports(),
            (std::vector<std::string>{
                "statictext is not allowed to be a child of tablelayout - only tablerow tags can be children of tablelayout",
                "box is not allowed to be a child of tablerow - only tablecell tags can be children of tablerow",
                "urn:other:tablerow is not allowed to be a child of tablelayout - only tablerow tags can be children of "
                "tablelayout"}));
  // One child is left in the table and one in its row, so the refused elements took no place.
  EXPECT_EQ(FaceOf<IComponentContainer>(table.Get())->GetCount(), 1);
  EXPECT_EQ(FaceOf<IComponentContainer>(ChildAt(table.Get(), 0).Get())->GetCount(), 1);
}

// A row or cell outside its table or row is reported and not configured;
// the builder then reports the element, takes it out again and keeps its
// container.
TEST_F(LayoutTest, RowsAndCellsOutsideTheirParentFail) {
  const struct {
    const char* name;
    InterfacePtr<IKSOXmlElement> element;
    std::vector<std::string> reports;
  } cases[] = {
      {"row in a vertical layout", Element("verticallayout", {}, {Element("tablerow")}),
       {"tablerow must be a child of a tablelayout, not a verticallayout",
        "Failed to configure element - tablerow in verticallayout"}},
      {"cell in a horizontal layout", Element("horizontallayout", {}, {Element("tablecell")}),
       {"tablecell can only be a child of a tablerow", "Failed to configure element - tablecell in horizontallayout"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The error sink lives as long as the test, so reports of the previous case would otherwise be
    // compared again.
    host_.errors->reports.clear();
    auto layout = Build(c.element);
    EXPECT_EQ(Reports(), c.reports);
    // The failed row or cell must not stay behind in its container.
    EXPECT_EQ(FaceOf<IComponentContainer>(layout.Get())->GetCount(), 0);
  }
  // A child that fails inside its container is left out (S_FALSE); the
  // container stands.
  EXPECT_EQ(builder_.calls(), (std::vector<std::string>{"tablerow: 00000001", "verticallayout: 00000000",
                                                        "tablecell: 00000001", "horizontallayout: 00000000"}));

  // Without a parent element the row has nothing to report; only the
  // builder names it.
  host_.errors->reports.clear();
  // Here the failing element is the root, so there is no container to stand in its place and Build
  // itself is expected to fail.
  Build(Element("tablerow"), E_FAIL);
  EXPECT_EQ(Reports(), (std::vector<std::string>{"Failed to configure element - tablerow"}));
  host_.errors->reports.clear();
  // Unlike the row, the cell states its complaint even without a parent, because its message does
  // not name one.
  Build(Element("tablecell"), E_FAIL);
  EXPECT_EQ(Reports(), (std::vector<std::string>{"tablecell can only be a child of a tablerow",
                                                 "Failed to configure element - tablecell"}));
}

// The table and row carry no attributes of their own, so the results depend on the cell's.
InterfacePtr<IKSOXmlElement> OneCell(Attributes cell, std::initializer_list<InterfacePtr<IKSOXmlElement>> children = {}) {
  return Element("tablelayout", {}, {Element("tablerow", {}, {Element("tablecell", cell, children)})});
}

// Goes from the table to its first row and on to that row's first cell. The returned pointer is
// what a test keeps once the temporary pointer to the table is gone.
InterfacePtr<IUnknown> TheCell(IUnknown* table) { return LayoutTest::ChildAt(LayoutTest::ChildAt(table, 0).Get(), 0); }

// A width or height also becomes both limits unless limits are given. The background "logo"
// supplies 32x16, and a given width replaces just that dimension. In the last case no width is
// set, so the cell takes its minimum of 5, while the height of 40 lies between 6 and 80.
TEST_F(LayoutTest, CellSizeAndLimits) {
  const struct {
    const char* name;
    Attributes attributes;
    const char* bounds;
    const char* min;
    const char* max;
  } cases[] = {
      {"limits are the size", {{"width", "30"}, {"height", "40"}}, "0,0 30x40", "30x40", "30x40"},
      {"the background gives the size", {{"background", "logo"}}, "0,0 32x16", "32x16", "32x16"},
      {"width over the background", {{"background", "logo"}, {"width", "50"}}, "0,0 50x16", "50x16", "50x16"},
      {"own limits stay", {{"minsize", "5,6"}, {"maxsize", "70,80"}, {"height", "40"}}, "0,0 5x40", "5x6", "70x80"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto cell = TheCell(Build(OneCell(c.attributes)).Get());
    EXPECT_EQ(Bounds(cell.Get()), c.bounds);
    EXPECT_EQ(Text(MinSize(cell.Get())), c.min);
    EXPECT_EQ(Text(MaxSize(cell.Get())), c.max);
  }
}

// By default the child's own position and size are ignored: it starts at 0,0 and fills the 50x30
// cell, but its maximum height of 25 still holds, which gives 50x25. With the fixed layout manager
// the same child keeps its place at 4,4 and its size of 10x10.
TEST_F(LayoutTest, CellChildrenFillTheCellUnlessFixed) {
  const Attributes child{{"left", "4"}, {"top", "4"}, {"width", "10"}, {"height", "10"}, {"maxsize", "60,25"}};
  auto dynamic = TheCell(Build(OneCell({{"width", "50"}, {"height", "30"}}, {Element("box", child)})).Get());
  // The layout runs on the cell itself, without the table or row around it.
  ASSERT_EQ(LayOut(dynamic.Get()), S_OK);
  EXPECT_EQ(ChildBounds(dynamic.Get()), "0,0 50x25");

  auto fixed = TheCell(
      Build(OneCell({{"width", "50"}, {"height", "30"}, {"layoutmanager", "fixed"}}, {Element("box", child)})).Get());
  ASSERT_EQ(LayOut(fixed.Get()), S_OK);
  EXPECT_EQ(ChildBounds(fixed.Get()), "4,4 10x10");
}

}  // namespace
}  // namespace layouttest
