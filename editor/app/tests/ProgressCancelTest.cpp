#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "AppTestIds.h"
#include "GuiTestSupport.h"
#include "PumpedInput.h"
#include "TemporaryFolder.h"
#include "TrimdeskResources.h"
#include "app/ProgressDialog.h"
#include "media/MediaTools.h"

namespace {

std::vector<char> Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

// The editing-tools DLL writes a file through the progress dialog's sink,
// run aside by the dialog, while the user presses Cancel with the real mouse.
TEST(ProgressCancelTest, CancelPressedDuringAWriteStopsItAndLeavesTheTarget) {
  StartGuiLibrary();
  HMODULE tools = LoadToolsBesideProgram();
  ASSERT_NE(tools, nullptr);
  const std::string source = testsupport::FixturePath("app_progress_source.kv"),
                    target = testsupport::FixturePath("app_progress_target.kv");
  editor::FileDescription description;
  description.duration = 120000;
  description.streams.push_back({"video/x-qv-tavivideo", 40, 1400, 25});
  ASSERT_EQ(editor::GenerateMediaFile(source.c_str(), description), S_OK);
  ASSERT_TRUE(CopyFileA(source.c_str(), target.c_str(), FALSE));
  const std::vector<char> before = Bytes(target);

  CQVDialog parent(IDD_APP_TEST, nullptr);
  ASSERT_TRUE(parent.DoModeless());
  {
    CProgressDialog dialog(QVResourceId(kQVProgramModule, IDD_PROGRESS), &parent);
    ASSERT_TRUE(dialog.Create());
    dialog.Show(TRUE);
    DrainMessages();
    IKVFile* file = nullptr;
    IKVFileProperties* properties = nullptr;
    ASSERT_EQ(OpenToolsFile(tools, source.c_str(), &file, &properties), S_OK);
    ASSERT_EQ(file->AttachProgress(dialog.GetSink()), S_OK);

    // The click waits in the queue until the dialog's thread, waiting for
    // the write, handles it.
    QueueClick(GetDlgItem(dialog.GetHWND(), IDCANCEL));

    EXPECT_EQ(dialog.RunAside([&] { return file->Write(target.c_str()); }), E_PROGRESS_CANCELLED);
    EXPECT_TRUE(dialog.IsCancelled());
    file->DetachProgress();
    properties->Release();
    file->Release();
    dialog.EndDialog(0);
  }
  EXPECT_TRUE(parent.IsEnabled());
  EXPECT_EQ(Bytes(target), before);
  DeleteFileA(source.c_str());
  DeleteFileA(target.c_str());
  FreeLibrary(tools);
}

}  // namespace
