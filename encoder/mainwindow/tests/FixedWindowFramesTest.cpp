// The windows of layouts/kestrin.xml, read with the host's own layout
// parser and built by the host. A window laid out by fixed positions keeps
// one size (its minimum size is its maximum) and, as a fixed dialog of the
// system, offers no maximise box, which would blow the window up over the
// screen with its controls left in a corner. A question asked in a window of
// its own has the frame of the system's questions: no sizing border, no
// minimise or maximise box.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "HostedGrid.h"
#include "LayoutParser.h"
#include "SourceTree.h"
#include "core/windows/HostWindow.h"

namespace {

bool IsOstrelElement(const LayoutElement* element, const char* local) {
  const std::string& tag = element->Tag();
  const std::string suffix = std::string(":") + local;
  return tag.size() > suffix.size() && tag.compare(tag.size() - suffix.size(), suffix.size(), suffix) == 0;
}

TEST(FixedWindowFrames, AWindowOfFixedPositionsKeepsOneSizeWithoutAMaximiseBoxAndAQuestionHasNoSizingFrame) {
  HostedGrid host;
  ASSERT_TRUE(host.Start());
  const std::string path = SourceTreePath("layouts\\kestrin.xml");
  InterfacePtr<LayoutDocument> document;
  std::string error;
  ASSERT_EQ(ParseLayoutFile(path, document, error), S_OK) << error;
  const std::set<std::string> questions{"CloseWarnSingle", "CloseWarnMultiple"};
  std::set<std::string> questionsSeen;
  int windows = 0;
  for (LayoutElement* definition : document->Root()->ChildElements()) {
    const std::string* name = definition->FindAttribute("name");
    const std::vector<LayoutElement*> children = definition->ChildElements();
    if (!name || children.empty()) continue;
    LayoutElement* window = children.front();
    if (!IsOstrelElement(window, "window") && !IsOstrelElement(window, "dialog")) continue;
    const std::vector<LayoutElement*> content = window->ChildElements();
    const bool fixedPositions = !content.empty() && IsOstrelElement(content.front(), "staticlayout");
    const bool question = questions.count(*name) != 0;
    if (!fixedPositions && !question) continue;
    ++windows;
    const std::string* minimum = window->FindAttribute("minsize");
    const std::string* maximum = window->FindAttribute("maxsize");
    if (fixedPositions) {
      EXPECT_TRUE(minimum && maximum && *minimum == *maximum) << *name << " keeps no one size";
    }
    const InterfacePtr<IUnknown> built = host.BuildWindowOf(path, name->c_str());
    ASSERT_TRUE(built.IsSet()) << *name;
    const HWND native = NativeWindowOf(built.Get());
    ASSERT_NE(native, nullptr) << *name;
    const LONG style = GetWindowLongA(native, GWL_STYLE);
    EXPECT_EQ(style & WS_MAXIMIZEBOX, 0) << *name;
    if (question) {
      questionsSeen.insert(*name);
      EXPECT_EQ(style & (WS_THICKFRAME | WS_MINIMIZEBOX), 0) << *name;
    }
    host.Clear();
  }
  EXPECT_EQ(questionsSeen, questions);
  EXPECT_GT(windows, 2) << "no window of fixed positions was found in " << path;
}

}  // namespace
