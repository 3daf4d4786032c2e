// Files dropped on a top-level host window reach the message targets as
// 'prdl' with their count, the drop point and "file://" URLs.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "BrokerObjects.h"
#include "ComSupport.h"
#include "StagedBroker.h"
#include "WindowingFixtures.h"
#include "interfaces/PropertyList.h"
#include "windows/DroppedFiles.h"

#include <shlobj.h>  // DROPFILES

namespace {

// Reads what a drop carries; answers with `result`.
class DropTarget final : public MultiInterfaceObject<IMessageTarget> {
 public:
  HRESULT STDMETHODCALLTYPE Lock() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Unlock() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Deliver(ULONG messageId, ULONG_PTR parameter) override {
    ++delivered;
    EXPECT_EQ(messageId, kDroppedFilesMessage);
    // The message parameter is the property list's address carried as an integer.
    auto* list = reinterpret_cast<IKSOPropertyList*>(parameter);
    ULONG32 value = 0;
    for (const char* name : {"Count", "XCoord", "YCoord"}) {
      // A missing number is recorded as 0xFFFFFFFF, because value would otherwise still hold the
      // one read under the name before.
      numbers.push_back(SUCCEEDED(list->GetPropertyULONG32(name, &value)) ? value : 0xFFFFFFFF);
    }
    InterfacePtr<IKSOBuffer> url;
    // Reads URL0, URL1 and so on until a name fails, so the number of URLs is found independently
    // of "Count".
    for (int i = 0; SUCCEEDED(list->GetPropertyCString(("URL" + std::to_string(i)).c_str(), url.Receive())); ++i) {
      urls.push_back(BufferText(url.Get()));
      url.Release();
    }
    return result;
  }

  HRESULT result = S_OK;
  int delivered = 0;
  std::vector<ULONG32> numbers;
  std::vector<std::string> urls;
};

// A drop record as the shell makes it: narrow paths after the header.
HDROP MakeDrop(POINT at, const std::vector<std::string>& paths) {
  // The extra byte is the empty string that ends the list; each path adds its own closing zero, so
  // "C:\x" takes 5 bytes.
  size_t size = sizeof(DROPFILES) + 1;
  for (const std::string& path : paths) size += path.size() + 1;
  // GHND fills the block with zeros, which supplies the final zero and leaves fWide at FALSE,
  // marking the paths as narrow.
  HGLOBAL memory = GlobalAlloc(GHND, size);
  auto* files = static_cast<DROPFILES*>(GlobalLock(memory));
  // The offset of the first path from the start of the record.
  files->pFiles = sizeof(DROPFILES);
  files->pt = at;
  char* text = reinterpret_cast<char*>(files + 1);
  for (const std::string& path : paths) {
    std::memcpy(text, path.c_str(), path.size() + 1);
    text += path.size() + 1;
  }
  GlobalUnlock(memory);
  return static_cast<HDROP>(memory);
}

struct DroppedFilesTest : ::testing::Test {
  void SetUp() override {
    testsupport::UseStagedBroker();
    window = InterfacePtr<hosttest::TestWindow>::Adopt(hosttest::TestWindow::Create(&log));
    MakeObject(first);
    MakeObject(second);
    // The order of registration matters: the tests expect the first target to be asked before the
    // second.
    targets.Register(first.Get());
    targets.Register(second.Get());
    SetDropTargets(&targets);
  }
  void TearDown() override {
    // The registry is a member of the fixture, so the host must let go of it before it is
    // destroyed.
    SetDropTargets(nullptr);
    targets.Clear();
  }

  hosttest::Log log;
  InterfacePtr<hosttest::TestWindow> window;
  TargetRegistry targets;
  InterfacePtr<DropTarget> first;
  InterfacePtr<DropTarget> second;
};

}  // namespace

TEST_F(DroppedFilesTest, ADropGoesToTheTargetsUntilOneTakesIt) {
  // S_FALSE passes the drop on to the next target, S_OK takes it.
  first->result = S_FALSE;
  const HDROP drop = MakeDrop({12, 34}, {"C:\\media\\clip one.avi", "D:\\b.wav"});
  // Sent on the window's own thread, so the window procedure has run by the time the call returns
  // and the records can be read at once.
  SendMessageA(window->Window(), WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);

  EXPECT_EQ(first->delivered, 1);
  EXPECT_EQ(second->numbers, (std::vector<ULONG32>{2, 12, 34}));
  EXPECT_EQ(second->urls, (std::vector<std::string>{"file://C:\\media\\clip one.avi", "file://D:\\b.wav"}));

  // Taken by the first target: the second never hears of it.
  first->result = S_OK;
  SendMessageA(window->Window(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({0, 0}, {"C:\\x"})), 0);
  EXPECT_EQ(first->delivered, 2);
  // Still the single delivery from the first drop.
  EXPECT_EQ(second->delivered, 1);
}
