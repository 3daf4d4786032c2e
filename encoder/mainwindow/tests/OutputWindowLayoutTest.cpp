// The output window of layouts/kestrin.xml as the host builds it: the
// template warning's lines, set by the window's manager, each show whole on
// the one line their text field has (a longer line wraps, and its end is
// cut off below the field).
#include <gtest/gtest.h>

#include <string>

#include "HostedGrid.h"
#include "SourceTree.h"
#include "TestText.h"
#include "core/com/FaceOf.h"
#include "excomponents/elements/ElementHelpers.h"
#include "interfaces/Component.h"
#include "interfaces/EditTextFace.h"

namespace {

// The size a text takes in a field of `width` that grows to its lines.
SIZE WrappedSize(HostedGrid& host, long width, const char* text) {
  const InterfacePtr<IUnknown> window = host.BuildWindow(
      "<layouts xmlns:o=\"http://ns.zelvik.example/ui/ostrel.v1\"><layoutdefinition name=\"main\">"
      "<o:window title=\"probe\" width=\"600\" height=\"200\"><o:staticlayout left=\"0\" top=\"0\" width=\"600\" "
      "height=\"200\"><o:statictext id=\"probe\" text=\" \" autoheight=\"true\" left=\"0\" top=\"0\" width=\"" +
      std::to_string(width) + "\" height=\"18\"/></o:staticlayout></o:window></layoutdefinition></layouts>");
  InterfacePtr<IOstrelComponent> probe;
  SIZE size{};
  if (!window.IsSet() || FAILED(FindDescendantByAttribute("id", "probe", window.Get(), probe.Receive()))) return size;
  FaceOf<ITextProperty>(probe.Get())->SetText(testsupport::MakeText(text).Get());
  probe->GetSize(&size);
  return size;
}

TEST(OutputWindowLayout, EachTemplateWarningLineShowsWholeOnItsLine) {
  HostedGrid host;
  ASSERT_TRUE(host.Start());
  const InterfacePtr<IUnknown> window = host.BuildWindowOf(SourceTreePath("layouts\\kestrin.xml"), "outputs");
  ASSERT_TRUE(window.IsSet());
  struct Field {
    const char* role;
    std::vector<const char*> lines;  // the manager's texts for the field
  };
  const Field fields[] = {
      {"textAddAudienceLine1",
       {"The template's average bitrate matches", "The template's name matches an audience",
        "There is no encode type set in audience", "Unknown encode type set in audience",
        "A VBR audience is selected. Multi-audience", "The template is VBR. Multi-audience"}},
      {"textAddAudienceLine2",
       {"an audience already selected.", "already selected.", "Tressel is not supported for VBR."}},
  };
  const SIZE oneLine = WrappedSize(host, 400, "x");
  ASSERT_GT(oneLine.cy, 0);
  for (const Field& field : fields) {
    InterfacePtr<IOstrelComponent> shown;
    ASSERT_EQ(FindDescendantByAttribute("role", field.role, window.Get(), shown.Receive()), S_OK) << field.role;
    SIZE size{};
    shown->GetSize(&size);
    EXPECT_GE(size.cy, oneLine.cy) << field.role;
    for (const char* line : field.lines) EXPECT_EQ(WrappedSize(host, size.cx, line).cy, oneLine.cy) << line;
  }
  host.Clear();
}

}  // namespace
