// The dialogs of layouts/kestrin.xml that have OK and Cancel, run by the
// encoder's product on the real host as a user runs them: a value typed into
// a field, the dialog closed by its close box, by Alt+F4 or by Escape, then
// opened again. Each road is the dialog's Cancel: the dialog shows the value
// it had before the typed one, and OK then leaves the job and the template
// files as they were.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "KestrinDrivenRun.h"
#include "KestrinHostStart.h"
#include "KestrinRun.h"
#include "RealInput.h"
#include "SessionDriver.h"
#include "SourceTree.h"
#include "StagedEncoderSdk.h"
#include "TemporaryFolder.h"
#include "TestStage.h"
#include "ThreadWindows.h"
#include "core/com/FaceOf.h"
#include "core/text/TextFunctions.h"
#include "core/windows/HostWindow.h"
#include "excomponents/elements/ElementHelpers.h"
#include "interfaces/EditTextFace.h"
#include "jobmodel/DestinationFace.h"
#include "jobmodel/SettingsFiles.h"
#include "kestrin/ProductFaces.h"
#include "product/CommandLineOptions.h"
#include "product/Host.h"
#include "routing/RoutedWindows.h"

namespace {


enum class Road { kCloseBox, kAltF4, kEscape };

// The dialog that opens another by one of its buttons, and stays open.
struct ParentDialog {
  const char* title;
  const char* opener;  // the role of the button
  const char* ok;
};

struct DialogRow {
  const char* what;
  const char* title;  // the start of its title
  const char* field;  // the role of the field typed into
  const char* ok;     // the role of its OK button
  std::function<void(IKSOObjectFactory*)> open;  // opens it, or its parent
  const ParentDialog* parent;
};

const ParentDialog kServerDestination{"Server Destination", "AdvancedSettings", "OKBtn"};
const ParentDialog kServerTemplates{"Server Templates", "AdvancedSettings", "OKBtn"};

template <class Face>
InterfacePtr<Face> Product(IKSOObjectFactory* factory) {
  return testsupport::RunningKestrinProduct<Face>(factory);
}

// Opened as the menus open them: the call returns when the dialog ends.
void EditFirstAudience(IKSOObjectFactory* f) { Product<IKestrinJobOutputs>(f)->EditAudience(0, 0, nullptr); }
void ShowAudienceTemplates(IKSOObjectFactory* f) { Product<IKestrinProduct>(f)->ShowAudienceTemplates(0); }
void ShowServerDestination(IKSOObjectFactory* f) { Product<IKestrinProduct>(f)->ShowServerDestination(0); }
void ShowServerTemplates(IKSOObjectFactory* f) { Product<IKestrinProduct>(f)->ShowServerTemplates(0); }

const DialogRow kDialogs[] = {
    // Job > Output Settings..., the job's first audience, Edit...
    {"AudienceSettings", "Audience Settings", "AudienceName", "OKBtn", EditFirstAudience, nullptr},
    {"AudienceTemplates", "Audience Templates", "AudienceName", "OKBtn", ShowAudienceTemplates, nullptr},
    {"ServerDestination", "Server Destination", "ConfigName", "OKBtn", ShowServerDestination, nullptr},
    {"ServerTemplates", "Server Templates", "ConfigName", "OKBtn", ShowServerTemplates, nullptr},
    {"Preferences", "Preferences", "AudienceTemplateDir", "okay",
     [](IKSOObjectFactory* f) { Product<IKestrinProduct>(f)->ShowPreferences(0); }, nullptr},
    {"AdvancedPushSettings", "Advanced Push Settings", "PushReconnectInterval", "AdvPushOk", ShowServerDestination,
     &kServerDestination},
    {"AdvancedPushTemplateSettings", "Advanced Push Template Settings", "PushReconnectInterval", "AdvPushOk",
     ShowServerTemplates, &kServerTemplates},
};

const char* RoadName(Road road) {
  return road == Road::kCloseBox ? "close box" : road == Road::kAltF4 ? "Alt+F4" : "Escape";
}

// The control of the role in the shown dialog's window, or null.
InterfacePtr<IUnknown> Control(HWND dialog, const char* role) {
  InterfacePtr<IUnknown> control;
  IUnknown* window = dialog ? RoutedWindows::Instance().ComponentOf(dialog) : nullptr;
  InterfacePtr<IOstrelComponent> found;
  if (window && SUCCEEDED(FindDescendantByAttribute("role", role, window, found.Receive()))) {
    control.QueryFrom(found.Get());
  }
  return control;
}

// What the field shows; "<none>" without the field.
std::string FieldText(HWND dialog, const char* role) {
  const auto property = FaceOf<ITextProperty>(Control(dialog, role).Get());
  InterfacePtr<ITextObject> text;
  if (!property.IsSet() || FAILED(property->GetText(text.Receive()))) return "<none>";
  return NarrowText(text.Get());
}

// A real click a few pixels into the control; false without it.
bool ClickInto(HWND dialog, const char* role) {
  const InterfacePtr<IUnknown> control = Control(dialog, role);
  const auto component = FaceOf<IOstrelComponent>(control.Get());
  POINT origin{};
  SIZE size{};
  if (!component.IsSet() || FAILED(GetComponentScreenOrigin(control.Get(), &origin))) return false;
  component->GetSize(&size);
  return testsupport::ClickAtScreenPoint({origin.x + std::min<LONG>(8, size.cx / 2), origin.y + size.cy / 2}) == 2;
}

// A key pressed and released where the keyboard is, as the system queues it
// for that window: letters sent as input (SendInput) come without their
// characters under this Wine. Alt+F4 and Escape, which need none, are
// pressed as input.
void PostKey(WORD key) {
  const HWND focus = GetFocus();
  const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC)) << 16;
  PostMessageA(focus, WM_KEYDOWN, key, 1 | scan);
  PostMessageA(focus, WM_KEYUP, key, 1 | scan | (LPARAM{3} << 30));
}

bool IsEnabled(HWND dialog, const char* role) {
  const auto component = FaceOf<IOstrelComponent>(Control(dialog, role).Get());
  return component.IsSet() && component->IsEnabled();
}

// Every file of the folder, by name, with its bytes.
std::map<std::string, std::string> Files(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const std::string& name : testsupport::FileNamesIn(folder)) {
    files[name] = testsupport::ReadWholeFile(folder + name);
  }
  return files;
}

class DialogCloseRoads : public testing::TestWithParam<DialogRow> {
 protected:
  void SetUp() override {
    _putenv_s("OSTREL_UNATTENDED", "0");
    // The product keeps its preferences in the test's install folder: they
    // name the test's template folders.
    // The install folder's start brings the shipped audience templates.
    audiences_ = folder_.File("audiences\\");
    servers_ = folder_.File("servers\\");
    CreateDirectoryA(servers_.c_str(), nullptr);
    WriteServerTemplate("Relay");
    testsupport::WriteWholeFile(folder_.File("kestrin.pref"),
                                "<preferences version=\"0.5\"><paths audiences=\"" + audiences_ + "\" servers=\"" +
                                    servers_ + "\" tempDir=\"%TEMP%\"/></preferences>");
    std::string output;
    ASSERT_TRUE(testsupport::MakeClipAndJobs(folder_, {"news.ctjf"}, output)) << output;

    ASSERT_NO_FATAL_FAILURE(StartKestrinHost(folder_, host_, &productClass_, &factory_));
  }

  void TearDown() override {
    factory_.Release();
    host_.Shutdown();
    _putenv_s("OSTREL_UNATTENDED", "1");
  }

  // A push server's template with the keys the template window writes,
  // written by the SDK.
  void WriteServerTemplate(const char* name) {
    const testsupport::StagedEncoderSdk sdk;
    auto settings = sdk.Create<ITypedPropertyBag>(IID_ITypedPropertyBag);
    ASSERT_TRUE(settings.IsSet());
    for (const auto& [key, value] : {std::pair<const char*, const char*>{"name", name}, {"pluginName", "qm-server-vlt"},
                                     {"pluginType", "pushServer"}, {"authType", "account-based"},
                                     {"address", "10.1.2.3"}, {"transport", "tcp"}, {"listenAddress", "10.1.2.4"}}) {
      settings->SetString(key, value);
    }
    for (const auto& [key, value] : {std::pair<const char*, ULONG>{"port", 80}, {"TCPReconnectInterval", 10},
                                     {"metadataResendInterval", 30}, {"statisticsUpdateInterval", 2},
                                     {"fecPercent", 20}, {"fecOffset", 1}, {"multicastTTL", 16}}) {
      settings->SetUInt32(key, value);
    }
    settings->SetBool("enableTCPReconnect", TRUE);
    settings->SetBool("allowResends", TRUE);
    InterfacePtr<IUnknown> made;
    InterfacePtr<IKestrinSettingsFile> file;
    ASSERT_EQ(sdk.Factory()->CreateFromProperties(CLSID_KVDestination, settings.Get(), made.Receive(), 1, 0), S_OK);
    ASSERT_EQ(file.QueryFrom(made.Get()), S_OK);
    ASSERT_EQ(file->Save((servers_ + name + ".ctsd").c_str(), nullptr), S_OK);
  }

  // The job as the product saves it.
  std::string SavedJob() {
    const auto product = Product<IKestrinProduct>(factory_.Get());
    if (!product.IsSet() || FAILED(product->SerializeJob(0))) return "<not saved>";
    return testsupport::ReadWholeFile(jobPath_);
  }

  // The steps of one road: the dialog opened, a value typed, the dialog
  // closed by the road, opened again and ended by OK. A dialog opened from
  // another is opened again from it, which then ends by its own OK.
  void AddRoad(std::vector<testsupport::SessionStep>& steps, const DialogRow& row, Road road) {
    auto step = [&steps](std::function<bool()> run) { steps.push_back({std::move(run), false}); };
    IKSOObjectFactory* factory = factory_.Get();
    const ParentDialog* parent = row.parent;
    auto shown = [](const char* title, HWND* window) {
      *window = testsupport::ShownThreadWindow(title);
      return *window && testsupport::InFront(*window);
    };
    // The product's call, which returns when the dialog it runs ends.
    auto run = [&] {
      steps.push_back({[this, factory, row] {
                         running_ = true;
                         row.open(factory);
                         running_ = false;
                         return true;
                       },
                       true});
    };
    auto open = [&] {
      if (!parent) return run();
      step([this, parent, shown] { return shown(parent->title, &parent_) && ClickInto(parent_, parent->opener); });
    };
    auto closed = [&] {
      if (parent) {
        step([this] { return !IsWindowVisible(dialog_); });
      } else {
        step([this] { return !running_; });
      }
    };
    // OK, where the values let it be pressed (a new server destination's
    // needs a name and an address); else Cancel.
    auto ok = [](HWND* window, const char* role) {
      return [window, role] {
        if (IsEnabled(*window, role)) return ClickInto(*window, role);
        testsupport::PressKeys({VK_ESCAPE});
        return true;
      };
    };
    if (parent) run();
    open();
    step([this, shown, row] {
      if (!shown(row.title, &dialog_)) return false;
      before_ = FieldText(dialog_, row.field);
      return ClickInto(dialog_, row.field);
    });
    step([this] {
      if (GetAncestor(GetFocus(), GA_ROOT) != dialog_) return false;
      for (const WORD key : std::initializer_list<WORD>{VK_END, 'Z', 'E', 'D'}) PostKey(key);
      return true;
    });
    step([this, row] { return FieldText(dialog_, row.field) == before_ + "zed"; });
    step([this, road] {
      // The close box's command (a display without a window manager draws
      // no frame to click); the keys as the keyboard gives them.
      if (road == Road::kCloseBox) return PostMessageA(dialog_, WM_SYSCOMMAND, SC_CLOSE, 0) != FALSE;
      if (!testsupport::InFront(dialog_)) return false;
      testsupport::PressKeys(road == Road::kAltF4 ? std::initializer_list<WORD>{VK_MENU, VK_F4}
                                                  : std::initializer_list<WORD>{VK_ESCAPE});
      return true;
    });
    closed();
    open();
    step([this, shown, row, road] {
      if (!shown(row.title, &dialog_)) return false;
      EXPECT_EQ(FieldText(dialog_, row.field), before_) << row.what << " opened again after its " << RoadName(road);
      return true;
    });
    step(ok(&dialog_, row.ok));
    closed();
    if (parent) {
      step([this, shown, parent] { return shown(parent->title, &parent_); });
      step(ok(&parent_, parent->ok));
      step([this] { return !running_; });
    }
  }

  testsupport::TemporaryFolder folder_;
  std::string audiences_;
  std::string servers_;
  std::string jobPath_;
  CLSID productClass_{};
  Host host_;
  InterfacePtr<IKSOObjectFactory> factory_;
  bool running_ = false;
  HWND dialog_ = nullptr;
  HWND parent_ = nullptr;
  std::string before_;
};

TEST_P(DialogCloseRoads, EachRoadIsCancelAndOkThenChangesNothing) {
  const DialogRow& row = GetParam();
  jobPath_ = folder_.File("news.ctjf");
  CommandLineOptions options;
  std::string error;
  ASSERT_EQ(options.Parse({"-x", SourceTreePath("layouts\\kestrin.xml"), "-JOBFILE", jobPath_}, error), S_OK) << error;
  const auto templates = std::make_pair(Files(audiences_), Files(servers_));
  std::string jobBefore;
  std::string jobAfter;

  std::vector<testsupport::SessionStep> steps;
  IKSOObjectFactory* factory = factory_.Get();
  steps.push_back({[factory] {
                     const LONG first = 0;
                     auto product = Product<IKestrinProduct>(factory);
                     return testsupport::KestrinMainWindow() && product.IsSet() &&
                            SUCCEEDED(product->SelectJobs(&first, 1, 1));
                   },
                   false});
  steps.push_back({[&] {
                     jobBefore = SavedJob();
                     return true;
                   },
                   false});
  for (const Road road : {Road::kCloseBox, Road::kAltF4, Road::kEscape}) AddRoad(steps, row, road);
  steps.push_back({[&] {
                     jobAfter = SavedJob();
                     return PostMessageA(testsupport::KestrinMainWindow(), WM_CLOSE, 0, 0) != FALSE;
                   },
                   false});

  const int exitCode = RunKestrinSession(host_, productClass_, options, std::move(steps));

  EXPECT_EQ(exitCode, 0);
  EXPECT_TRUE(jobAfter == jobBefore) << "OK changed the job";
  EXPECT_EQ(Files(audiences_), templates.first) << "OK changed the audience templates";
  EXPECT_EQ(Files(servers_), templates.second) << "OK changed the server templates";
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogCloseRoads, testing::ValuesIn(kDialogs),
                         [](const testing::TestParamInfo<DialogRow>& info) { return std::string(info.param.what); });

}  // namespace
