// The main window manager's commands: the menus, buttons, radio buttons,
// check boxes, fields and drop lists of the main window, and its close.
#include "mainwindow/MainWindowManager.h"

#include <shellapi.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <span>

#include "core/components/SiteLookups.h"
#include "core/util/MoveOver.h"
#include "core/util/PostedWork.h"
#include "core/util/SystemErrorText.h"
#include "core/windows/HostWindow.h"
#include "core/dll/DllAccessPath.h"
#include "core/text/TextFunctions.h"
#include "core/util/MessageBoxSeam.h"
#include "foundation/UrlLauncher.h"
#include "interfaces/ModalDialog.h"
#include "jobmodel/BagString.h"
#include "kestrin/ComponentActorFaces.h"
#include "kestrin/ManagerRegistry.h"
#include "mainwindow/DisplayTexts.h"
#include "mainwindow/InstallationFolder.h"
#include "mainwindow/MakerProduct.h"
#include "mainwindow/PreferenceSections.h"

namespace {

constexpr char kStillEncodingCaption[] = "Job Still Encoding";
constexpr char kStillEncodingText[] =
    "A job is currently encoding.  Exiting the Kestrin now will cause the encoded data for that job to be lost.  "
    "Are you sure you want to exit now?";
// MB_DEFBUTTON2 makes Cancel the default, so a stray Enter keeps the encode running.
constexpr UINT kStillEncodingFlags = MB_OKCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON2;

bool FileExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Drops whatever is not a digit and keeps the order: "1a2" gives "12", "abc" gives an empty text.
// The cast to unsigned char is needed because isdigit is undefined for the negative values a plain
// char can hold.
std::string DigitsOnly(const std::string& text) {
  std::string digits;
  for (char c : text) {
    if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
  }
  return digits;
}

}  // namespace

void MainWindowManager::SetProgramStarter(ProgramStarter starter) { startProgram_ = std::move(starter); }

// A starter set through SetProgramStarter takes the place of the shell call entirely. Nothing is
// reported back on either path, so callers such as StartEditor return success whether or not the
// program came up.
void MainWindowManager::StartProgram(const std::string& program, const std::string& parameters) {
  if (startProgram_) {
    startProgram_(program, parameters);
    return;
  }
  ShellExecuteA(nullptr, "open", program.c_str(), parameters.c_str(), nullptr, SW_SHOWDEFAULT);
}

// --- the menus ------------------------------------------------------------------

HRESULT MainWindowManager::MenuItemChosen(const char* role) { return role ? RunMenuCommand(role) : S_OK; }

// Looks the name up in the table first, by exact and case-sensitive comparison. A name that is not
// there goes on to RunFallThroughCommand, which tries the recent jobs and the capture dialogs, so
// a fixed command wins over a recent job or device dialog of the same name.
HRESULT MainWindowManager::RunMenuCommand(const char* name) {
  using Command = HRESULT (*)(MainWindowManager&, IKestrinProduct&);
  struct Entry {
    const char* name;
    Command run;
  };
  // The lambdas capture nothing, which lets them convert to the plain function pointer in Entry
  // and keeps the table constexpr. What they need comes in as the two arguments. A new menu item
  // needs its role here, spelled exactly as the menu sends it.
  static constexpr Entry kCommands[] = {
      {"NewJob", [](MainWindowManager& m, IKestrinProduct&) { return m.NewDefaultJob(); }},
      {"OpenJob", [](MainWindowManager& m, IKestrinProduct&) { return m.OpenJob(); }},
      {"CloseJob", [](MainWindowManager& m, IKestrinProduct&) { return m.CloseJob(); }},
      {"SaveJob", [](MainWindowManager& m, IKestrinProduct&) { return m.SaveJob(); }},
      {"SaveAsJob", [](MainWindowManager& m, IKestrinProduct&) { return m.SaveFirstJobAs(); }},
      {"AddInputFile", [](MainWindowManager& m, IKestrinProduct&) { return m.ChooseInputFile(); }},
      {"AddOutFile", [](MainWindowManager& m, IKestrinProduct&) { return m.AddFileOutput(); }},
      {"AddServer", [](MainWindowManager& m, IKestrinProduct&) { return m.AddServerOutput(); }},
      {"AddCapture", [](MainWindowManager& m, IKestrinProduct&) { return m.ShowAddCapture(); }},
      {"Editor", [](MainWindowManager& m, IKestrinProduct&) { return m.StartEditor(); }},
      {"PlayClipWithPlayer", [](MainWindowManager& m, IKestrinProduct&) { return m.PlayChosenOutput(); }},
      {"Exit", [](MainWindowManager& m, IKestrinProduct&) { return m.CloseMainWindow(); }},
      {"Delete", [](MainWindowManager& m, IKestrinProduct&) { return m.DeleteCommand(); }},
      {"SelectAll",
       [](MainWindowManager& m, IKestrinProduct& p) {
         // A negative row count is raised to 0 before the cast, which would otherwise ask for an
         // enormous vector. Three rows give the indexes 0, 1 and 2.
         std::vector<LONG> all(static_cast<size_t>(std::max<LONG>(m.GetJobRowCount(), 0)));
         for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<LONG>(i);
         return p.SelectJobs(all.data(), static_cast<LONG>(all.size()), 1);
       }},
      {"Duplicate", [](MainWindowManager& m, IKestrinProduct&) { return m.DuplicateJob(0, 0); }},
      {"Preferences", [](MainWindowManager&, IKestrinProduct& p) { return p.ShowPreferences(0); }},
      {"About", [](MainWindowManager&, IKestrinProduct& p) { return p.ShowAbout(0); }},
      {"SourceProps", [](MainWindowManager&, IKestrinProduct& p) { return p.ShowSourceProperties(); }},
      {"AudienceTemplates", [](MainWindowManager&, IKestrinProduct& p) { return p.ShowAudienceTemplates(0); }},
      {"ServerTemplates", [](MainWindowManager&, IKestrinProduct& p) { return p.ShowServerTemplates(0); }},
      {"StartEncoding", [](MainWindowManager& m, IKestrinProduct&) { return m.EncodeCommand(true); }},
      {"StopEncoding", [](MainWindowManager& m, IKestrinProduct&) { return m.EncodeCommand(false); }},
      {"ClipInfo", [](MainWindowManager&, IKestrinProduct& p) { return p.ShowJobSettings(); }},
      {"EncSettings", [](MainWindowManager& m, IKestrinProduct& p) { return p.EditOutput(m.FirstSelectedIndex()); }},
      {"AudioLimiter", [](MainWindowManager&, IKestrinProduct& p) { return p.ShowAudioLimiter(); }},
      {"VideoFilters", [](MainWindowManager&, IKestrinProduct& p) { return p.EditInput(0); }},
      {"TogglePalettes", [](MainWindowManager&, IKestrinProduct& p) { return p.ToggleToolWindows(); }},
      {"ViewLog", [](MainWindowManager&, IKestrinProduct& p) { return p.ShowLog(); }},
      {"Statistics", [](MainWindowManager&, IKestrinProduct& p) { return p.ShowStatistics(); }},
      {"CheckUpgrade", [](MainWindowManager&, IKestrinProduct& p) { return p.ShowUpgradeNotification(); }},
      {"Help", [](MainWindowManager&, IKestrinProduct& p) { return p.ShowHelp(); }},
      {"ReleaseNotes", [](MainWindowManager& m, IKestrinProduct&) { return m.OpenReleaseNotes(); }},
      {"OnlineResources", [](MainWindowManager& m, IKestrinProduct&) { return m.OpenWebPage("kestrin/resources.html"); }},
      {"TechnicalSupport", [](MainWindowManager& m, IKestrinProduct&) { return m.OpenWebPage("support/"); }},
      {"VisitMorvane", [](MainWindowManager& m, IKestrinProduct&) { return m.OpenWebPage(""); }},
      {"KestrinNews", [](MainWindowManager& m, IKestrinProduct&) { return m.OpenWebPage("kestrin/news.html"); }},
      {"SendFeedback", [](MainWindowManager& m, IKestrinProduct&) { return m.OpenWebPage("kestrin/feedback.html"); }},
      {"SaveAsDefaultSettings",
       [](MainWindowManager&, IKestrinProduct& p) { return p.SaveAsDefaultJob() ? S_OK : E_FAIL; }},
      {"RestoreDefaultSettings",
       [](MainWindowManager&, IKestrinProduct& p) { return p.RestoreDefaultJob() ? S_OK : E_FAIL; }},
  };
  for (const Entry& entry : kCommands) {
    if (std::strcmp(entry.name, name) != 0) continue;
    // The product is tested here once for the whole table, so the entries can take it by
    // reference. Without it even an entry that ignores its product argument fails.
    return product_ ? entry.run(*this, *product_) : E_FAIL;
  }
  return RunFallThroughCommand(name);
}

// Handles the names that are made at run time: files in the recent jobs group, then dialogs of the
// chosen capture devices. A name found in neither is no error and gives S_OK.
HRESULT MainWindowManager::RunFallThroughCommand(const char* name) {
  if (auto* bar = Actor<IKestrinMenuActor>(kMainMenuBar)) {
    for (ULONG i = 0;; ++i) {
      InterfacePtr<ITextObject> text;
      // The group's length is not asked for: the loop counts up until the bar has no text for an
      // index.
      if (FAILED(bar->GetMenuItemText(i, "menugroup", "RecentJobs", text.Receive())) || !text.IsSet()) break;
      if (NarrowText(text.Get()) == name) return OpenJobFromTray(name, 1);
    }
  }
  // A capture device's own dialog, by its name in the settings menus. The
  // product opens it: it holds the devices' dialog controls (this manager
  // only their names), and a device its input preview holds refuses the
  // dialog until the product has stopped the preview. It numbers the
  // dialogs of both devices as one list, the video device's first: the
  // audio device's dialogs count on after them.
  LONG before = 0;
  for (const bool video : {true, false}) {
    const std::vector<std::string> names = CaptureDialogNames((video ? videoDevice_ : audioDevice_).Get());
    auto* menu = Actor<IKestrinMenuActor>(video ? kVideoCaptureSettingsMenu : kAudioCaptureSettingsMenu);
    const auto found = std::find(names.begin(), names.end(), name);
    // The name counts only while the device's settings menu exists and has added items. If the
    // video menu fails this test, the loop still goes on to the audio device.
    if (menu && menu->GetAddedItemCount() > 0 && found != names.end()) {
      // If the video device has 3 dialogs and the name is the audio device's second, before is 3
      // and the position 1, so the product gets 4.
      if (product_) product_->RefreshInputPreview(before + static_cast<LONG>(found - names.begin()));
      return S_OK;
    }
    // Added even when the video menu is missing or empty, because the product's numbering covers
    // the video device's dialogs either way.
    before += static_cast<LONG>(names.size());
  }
  return S_OK;
}

// Finds the capture window's manager through the registry and shows its window, opening the window
// first if need be. Each step runs only if the one before it succeeded, so hr holds the first
// failure, and a missing factory_ fails the chain at its start.
HRESULT MainWindowManager::ShowAddCapture() {
  InterfacePtr<IManagerRegistry> registry;
  InterfacePtr<IUnknown> manager;
  InterfacePtr<IKestrinAddCaptureWindow> capture;
  HRESULT hr = factory_.IsSet() ? CreateSiteObject(factory_.Get(), CLSID_ManagerRegistry, registry.Receive()) : E_FAIL;
  if (SUCCEEDED(hr)) hr = registry->FindManager("AddCapture", manager.Receive());
  if (SUCCEEDED(hr)) hr = capture.QueryFrom(manager.Get());
  if (FAILED(hr)) return hr;
  // Its manager has no window to show before the first showing, nor after
  // a close took the window down.
  if (SUCCEEDED(capture->ShowWindow())) return S_OK;
  if (FAILED(hr = OpenOwnedWindow("AddCapture"))) return hr;
  return capture->ShowWindow();
}

HRESULT MainWindowManager::OpenWebPage(const char* page) {
  return OpenInDefaultBrowser((std::string(kMakerWebSite) + page).c_str()) ? S_OK : E_FAIL;
}

HRESULT MainWindowManager::OpenReleaseNotes() {
  return OpenInDefaultBrowser((InstallationFolder() + "\\ReadMe.htm").c_str()) ? S_OK : E_FAIL;
}

// Handles the four monitor items through one table of member pointers: the manager's own switch,
// the product call, the preference key and the text to refresh. A null switch or refresh means the
// item has none. Other roles are left alone with S_OK.
HRESULT MainWindowManager::MenuItemToggled(const char* role, long state) {
  if (!role) return S_OK;
  struct Toggle {
    const char* item;
    LONG MainWindowManager::*previewSwitch;
    HRESULT (STDMETHODCALLTYPE IKestrinProduct::*apply)(LONG);
    const char* preference;
    void (MainWindowManager::*refresh)();
  };
  static const Toggle kToggles[] = {
      {"InputVideoPreview", &MainWindowManager::inputMonitor_, &IKestrinProduct::SetInputMonitor, "ShowInputPreview",
       &MainWindowManager::RefreshInputPreviewText},
      {"OutputVideoPreview", &MainWindowManager::outputMonitor_, &IKestrinProduct::SetOutputMonitor,
       "ShowOutputPreview", &MainWindowManager::RefreshOutputPreviewText},
      {"ShowInputAudio", nullptr, &IKestrinProduct::SetAudioMonitor, "ShowInputAudio", nullptr},
      {"ShowOutputAudio", nullptr, &IKestrinProduct::SetAudioMonitorForPass, "ShowOutputAudio", nullptr},
  };
  for (const Toggle& toggle : kToggles) {
    if (std::strcmp(toggle.item, role) != 0) continue;
    // The switch is set before the refresh at the end of the row. Switch, preference and refresh
    // follow the new state even if the product call fails; the failure is still what the caller
    // gets.
    if (toggle.previewSwitch) this->*toggle.previewSwitch = state;
    const HRESULT hr = product_ ? (product_->*toggle.apply)(state) : E_FAIL;
    if (preferences_.IsSet()) preferences_->SetBool(kMainSection, toggle.preference, state ? TRUE : FALSE);
    if (toggle.refresh) (this->*toggle.refresh)();
    return hr;
  }
  return S_OK;
}

// --- Delete, Start and Stop -------------------------------------------------------

HRESULT MainWindowManager::DeleteCommand() {
  // The focus decides what Delete means: with the job tray focused the selected jobs go, with the
  // output tray focused its selected output goes. With neither focused the command does nothing,
  // so Delete pressed elsewhere costs the user no job.
  auto* jobTray = Actor<IKestrinJobTrayActor>(kJobTray);
  if (!jobTray || !jobTray->HasFocus()) {
    auto* outputTray = Actor<IKestrinOutputTrayActor>(kOutputTray);
    if (!outputTray || !outputTray->HasFocus()) return S_OK;
    LONG chosen = -1;
    const HRESULT hr = outputTray->GetSelectedOutput(&chosen);
    return FAILED(hr) ? hr : RemoveOutput(chosen);
  }
  return RemoveSelectedJobs();
}

HRESULT MainWindowManager::RemoveSelectedJobs() {
  if (!product_) return E_FAIL;
  const std::vector<LONG> indexes = SelectedIndexes();
  // The records are looked up before the removal, while the indexes still lead to these jobs.
  // Afterwards the pointers serve purely as keys into messages_ and must not be dereferenced,
  // since the jobs may be gone.
  std::vector<JobRecord*> records;
  for (LONG index : indexes) {
    JobRecord* job = nullptr;
    if (SUCCEEDED(product_->GetJobRecord(index, &job)) && job) records.push_back(job);
  }
  const HRESULT hr = product_->RemoveJobs(static_cast<LONG>(indexes.size()), indexes.data(), 1, 1);
  // A refused removal (a busy job, a cancelled save question) keeps the
  // jobs, so they keep their messages too.
  if (SUCCEEDED(hr)) {
    for (JobRecord* job : records) messages_.erase(job);
  }
  return hr;
}

// Start and Stop each have two meanings. With an encode running, Start queues the selected jobs
// and Stop stops them; with none running, Start begins encoding and Stop takes the jobs out of the
// queue.
HRESULT MainWindowManager::EncodeCommand(bool start) {
  if (!product_) return E_FAIL;
  LONG encodingIndex = -1;
  // Read once before the loop, so the whole selection takes the same branch even if the first
  // StartEncoding changes the product's state.
  const bool encoding = SUCCEEDED(product_->GetEncodingJobIndex(&encodingIndex));
  HRESULT result = S_OK;
  for (LONG index : SelectedIndexes()) {
    HRESULT hr;
    if (start) {
      hr = encoding ? product_->QueueJob(index) : product_->StartEncoding(index);
    } else {
      hr = encoding ? product_->StopJob(index) : product_->DequeueJob(index);
    }
    // A failure does not keep the remaining jobs back; the last failure is the one returned.
    if (FAILED(hr)) result = hr;
  }
  return result;
}

// --- the editor and the player ----------------------------------------------------

LONG MainWindowManager::ChosenOutput() {
  LONG chosen = -1;
  auto* tray = Actor<IKestrinOutputTrayActor>(kOutputTray);
  if (!tray || FAILED(tray->GetSelectedOutput(&chosen))) return -1;
  return chosen;
}

// The editor is started in any case once it is installed. The chosen output is passed along only
// if it is a file destination whose file exists; otherwise the editor opens without parameters.
HRESULT MainWindowManager::StartEditor() {
  const std::string editor = InstallationFolder() + "\\TaviMediaEditor\\trimdesk.exe";
  if (!FileExists(editor)) {
    AskMessageBox("Error", "TaviMedia Editor is not installed or cannot be found", MB_ICONERROR);
    return S_OK;
  }
  std::string parameters;
  JobRecord* job = nullptr;
  const LONG chosen = ChosenOutput();
  // ChosenOutput gives -1 for no choice, so the test for chosen >= 0 has to come before the cast:
  // as a size_t, -1 would be a huge number. The tray's index is also checked against the job's own
  // outputs before it is used on them.
  if (product_ && SUCCEEDED(product_->GetJobRecord(FirstSelectedIndex(), &job)) && job && chosen >= 0 &&
      static_cast<size_t>(chosen) < job->outputs.size()) {
    ITypedPropertyBag* output = job->outputs[chosen].Get();
    const std::string file = BagString(output, "filename");
    // Quoted: a path with blanks is one argument to the editor.
    if (_stricmp(BagString(output, "pluginType").c_str(), "fileDestination") == 0 && FileExists(file)) {
      parameters = "\"" + file + "\"";
    }
  }
  StartProgram(editor, parameters);
  return S_OK;
}

// Unlike StartEditor, this does not ask for a particular output type or for the file to exist: a
// filename in the output's bag is enough, and LaunchUrl reports the rest. No product, job, output
// or filename gives E_FAIL.
HRESULT MainWindowManager::PlayChosenOutput() {
  JobRecord* job = nullptr;
  const LONG chosen = ChosenOutput();
  if (!product_ || FAILED(product_->GetJobRecord(FirstSelectedIndex(), &job)) || !job || chosen < 0 ||
      static_cast<size_t>(chosen) >= job->outputs.size()) {
    return E_FAIL;
  }
  const std::string file = BagString(job->outputs[chosen].Get(), "filename");
  return file.empty() ? E_FAIL : LaunchUrl(file.c_str(), "");
}

// --- buttons, radio buttons, check boxes, fields and drop lists -------------------

HRESULT MainWindowManager::ButtonClicked(IUnknown*, const char* role) {
  // Roles are compared exactly, and a button not listed below gives S_OK. Several buttons share
  // their method with a menu command, so a change to AddFileOutput or SaveJob, for instance,
  // reaches both.
  if (!role) return S_OK;
  const std::string name = role;
  if (name == "InputFileBrowse") return BrowseInputFile();
  if (name == "AudioSettingsBtn") {
    WinExec("sndvol32 /r", SW_SHOW);
    return S_OK;
  }
  if (name == "AddFileOutputBtn") return AddFileOutput();
  if (name == "AddServerOutputBtn") return AddServerOutput();
  if (name == "EditOutputBtn") return ActivateOutput(ChosenOutput());
  if (name == "RemoveOutputBtn") return product_ ? product_->RemoveDestination(ChosenOutput()) : E_FAIL;
  if (name == "OutputSettings") return product_ ? product_->EditOutput(FirstSelectedIndex()) : E_FAIL;
  if (name == "NewJobBtn") return NewDefaultJob();
  if (name == "OpenJobBtn") return OpenJob();
  if (name == "SaveJobBtn") return SaveJob();
  if (name == "RemoveJobBtn") return CloseJob();
  if (name == "PlayWithTaviPlayer") return PlayChosenOutput();
  if (name == "StatisticsBtn") return product_ ? product_->ShowStatistics() : E_FAIL;
  if (name == "VideoFiltersBtn") return product_ ? product_->EditInput(0) : E_FAIL;
  if (name == "CancelImport") CancelImport();
  return S_OK;
}

// A cancelled dialog leaves the field and the job untouched. Otherwise the path is put in the
// field first and then applied, so it can be seen there even when the job has no input yet.
HRESULT MainWindowManager::BrowseInputFile() {
  std::string path;
  const HRESULT hr = SelectInputFile(&path);
  if (FAILED(hr)) return hr;
  SetEditText(kInputFileEdit, path.c_str());
  return ApplyInputFile(path);
}

// The display is refreshed even after a failed AddInputFile: a job that kept an earlier input then
// shows that one again, rather than the path that was refused.
HRESULT MainWindowManager::ApplyInputFile(const std::string& path) {
  if (!product_) return E_FAIL;
  const HRESULT hr = product_->AddInputFile(path.c_str(), 0);
  SetFileInputShown(1);
  RefreshInputDisplay();
  return hr;
}

// The result tells whether there was an input to show. StateChanged relies on this to decide if
// there is something to go back to when no device is chosen.
bool MainWindowManager::RefreshInputDisplay() {
  // A job still without an input keeps what the user typed: the product's
  // own notice of the new input shows it.
  JobRecord* job = SelectedJobRecord();
  if (!job || job->inputs.empty()) return false;
  ShowSelectedInput(job, SelectedJobIsEncoding());
  return true;
}

HRESULT MainWindowManager::StateChanged(long state, const char* role) {
  // Notices that come in while updating_ is set are dropped, here and in the list and text
  // handlers below. Without that, a control filled in by code would be taken for the user's own
  // change and applied to the job.
  if (!role || updating_) return S_OK;
  const std::string name = role;
  // Only a radio that is switched on acts; the notice of the other one going off falls through to
  // S_OK.
  if (name == "FileRadio" && state) {
    ClearInputShown();
    return ApplyInputFile(EditText(kInputFileEdit));
  }
  if (name == "DeviceRadio" && state) {
    // Without a device nothing is captured: the radios go back to the input
    // that runs, and the device lists are offered for the choice.
    if (!CaptureDeviceChosen() && RefreshInputDisplay()) {
      OfferDeviceChoice();
      return S_OK;
    }
    ClearInputShown();
    const HRESULT hr = BuildCaptureInput();
    ShowDeviceControls();
    return hr;
  }
  if (name == "DurationCheck") return ApplyDuration();
  if (name == "VideoFiltersBtn") return product_ ? product_->EditInput(0) : E_FAIL;
  return S_OK;
}

void MainWindowManager::ShowDeviceControls() {
  SetToggle(kDeviceRadio, true);
  SetToggle(kFileRadio, false);
  EnableEdit(kInputFileEdit, false);
  EnableButton(kInputFileBrowse, false);
  OfferDeviceChoice();
}

// Enables the device lists and the duration without touching the radios. StateChanged needs it
// apart from ShowDeviceControls for the case where the radios return to the running input.
void MainWindowManager::OfferDeviceChoice() {
  EnableDeviceList(kVideoCaptureDropList, true);
  EnableStatic(kVideoDeviceLabel, true);
  EnableDeviceList(kAudioCaptureDropList, true);
  EnableStatic(kAudioDeviceLabel, true);
  EnableToggle(kDurationCheck, true);
  auto* check = Actor<IKestrinCheckBoxActor>(kDurationCheck);
  // The three time fields can be edited only while the duration box is ticked; without the tick
  // the duration is "infinite" and they have no effect.
  const bool timed = check && check->GetState() != 0;
  for (MainWindowRole field : {kDurationHourEdit, kDurationMinEdit, kDurationSecondEdit}) EnableEdit(field, timed);
}

std::string MainWindowManager::EditText(MainWindowRole role) {
  auto* field = Actor<IKestrinEditTextActor>(role);
  InterfacePtr<ITextObject> text;
  if (!field || FAILED(field->GetText(text.Receive()))) return {};
  return NarrowText(text.Get());
}

// Returns the field's digits and writes them back if something else was typed: "1x5" beeps, leaves
// "15" in the field and returns "15". An empty field counts as "00" but stays empty on screen, so
// the user can go on typing. A single digit is not padded.
std::string MainWindowManager::DurationField(MainWindowRole role) {
  const std::string typed = EditText(role);
  const std::string digits = DigitsOnly(typed);
  // The field keeps digits only, so the time value never gets a text it
  // refuses.
  if (digits != typed) {
    MessageBeep(MB_OK);
    SetEditText(role, digits.c_str());
  }
  return digits.empty() ? "00" : digits;
}

// Ticked with 1, 30 and an empty seconds field, this gives "1:30:00". A box that is missing or not
// ticked gives "infinite", and the fields are then not read.
std::string MainWindowManager::DurationText() {
  auto* check = Actor<IKestrinCheckBoxActor>(kDurationCheck);
  if (!check || !check->GetState()) return "infinite";
  return DurationField(kDurationHourEdit) + ":" + DurationField(kDurationMinEdit) + ":" +
         DurationField(kDurationSecondEdit);
}

// One device is enough: a capture may have video alone or audio alone.
bool MainWindowManager::CaptureDeviceChosen() {
  return !ChosenDevice(kVideoCaptureDropList).empty() || !ChosenDevice(kAudioCaptureDropList).empty();
}

HRESULT MainWindowManager::BuildCaptureInput() {
  // Nothing to build is no failure, so S_OK does not prove that an input was added.
  if (!CaptureDeviceChosen() || !product_) return S_OK;
  const std::string video = ChosenDevice(kVideoCaptureDropList);
  const std::string audio = ChosenDevice(kAudioCaptureDropList);
  SetCaptureInputShown(1);
  // The texts made by NewText live until the end of this statement, which keeps the pointers from
  // Get valid for the whole call. Splitting them off into pointer variables would leave those
  // dangling.
  return product_->AddCaptureInput(0, NewText(video).Get(), NewText(audio).Get(), NewText(DurationText()).Get());
}

HRESULT MainWindowManager::ApplyDuration() {
  if (!product_) return E_FAIL;
  SetCaptureInputShown(1);
  const std::string duration = DurationText();
  // First tries to change the duration of the capture input already there. If the product refuses,
  // a new input is built from the chosen devices, which reads the duration again; with no device
  // chosen that does nothing and gives S_OK.
  if (SUCCEEDED(product_->SetCaptureDuration(duration.c_str()))) return S_OK;
  return BuildCaptureInput();
}

HRESULT MainWindowManager::SelectionChanged(const char* role, long index, ITextObject*) {
  if (!role || updating_) return S_OK;
  if (std::strcmp(role, "JobAudiences") == 0) return product_ ? product_->SetMonitoredAudience(index) : E_FAIL;
  // Every list other than "JobAudiences" is treated as a capture device list, so a new drop list
  // needs its own case above. A choice there rebuilds the capture input from both lists.
  const HRESULT hr = BuildCaptureInput();
  RefreshInputDisplay();
  return hr;
}

HRESULT MainWindowManager::TextChanged(ITextObject* text, const char* role) {
  if (!role || updating_) return S_OK;
  const std::string name = role;
  if (name == "InputFileEdit") {
    const std::string path = NarrowText(text);
    // Called as the text changes, so a path still being typed, which names no file yet, is passed
    // over without an error.
    return FileExists(path) ? ApplyInputFile(path) : S_OK;
  }
  if (name == "DurationHourEdit" || name == "DurationMinEdit" || name == "DurationSecondEdit") return ApplyDuration();
  return S_OK;
}

HRESULT MainWindowManager::TextCommitted(ITextObject* text, const char* role) {
  if (!role || updating_ || std::strcmp(role, "InputFileEdit") != 0) return S_OK;
  const std::string path = NarrowText(text);
  const std::vector<LONG> selected = SelectedIndexes();
  // The text is applied with no job selected, or with exactly one whose first input is a file
  // other than this one. Several selected jobs, a capture input or the same path again give
  // E_FAIL. Committing "C:\a.avi" on a job that already reads "C:\a.avi" thus adds nothing.
  bool apply = selected.empty();
  if (selected.size() == 1) {
    JobRecord* job = SelectedJobRecord();
    ITypedPropertyBag* input = job && !job->inputs.empty() ? job->inputs.front().Get() : nullptr;
    apply = BagString(input, "pluginType") == "avFileInput" && BagString(input, "filename") != path;
  }
  if (!apply) return E_FAIL;
  return FileExists(path) ? ApplyInputFile(path) : S_OK;
}

// --- the window ---------------------------------------------------------------------

long MainWindowManager::AskMessageBox(const char* caption, const char* text, UINT flags) {
  InterfacePtr<IMessageBoxSetup> setup;
  InterfacePtr<IModalDialog> box;
  long answer = 0;
  if (factory_.IsSet() && SUCCEEDED(CreateSiteObject(factory_.Get(), CLSID_MessageBoxService, setup.Receive())) &&
      SUCCEEDED(box.QueryFrom(setup.Get())) && SUCCEEDED(setup->Setup(caption, text, flags))) {
    // Over the main window, which waits on the answer.
    if (mainWindow_.IsSet()) box->SetOwner(mainWindow_.Get());
    if (SUCCEEDED(box->Run(&answer))) return answer;
  }
  return ShowMessageBox(TopWindowOf(mainWindow_.Get()), text, caption, flags);
}

HRESULT MainWindowManager::ShowJobNotSaved(const char* path, HRESULT error, LONG later) {
  if (!path) return E_POINTER;
  // MoveOver refuses a read-only file as the system does, with its error.
  std::string reason = "The file is read-only.";
  // For a Win32 error wrapped in an HRESULT the system text is looked up by its plain code:
  // 0x80070005 has the facility FACILITY_WIN32 and becomes 5. Other values are looked up whole.
  if (!IsReadOnlyFile(path)) {
    reason = SystemErrorText(HRESULT_FACILITY(error) == FACILITY_WIN32 ? HRESULT_CODE(error) : error);
  }
  const std::string text = std::string("The job could not be saved to ") + path + ".\n\n" + reason;
  if (!later) {
    SayJobNotSaved(text);
    return S_OK;
  }
  // The system wants its answer at once, and this box waits for the user.
  InterfacePtr<IDispatchCallback> say(new (std::nothrow) PostedWork(static_cast<IKestrinMainWindowManager*>(this),
                                                                    [this, text] { SayJobNotSaved(text); }));
  // The posted work holds its own copy of the text, because this call has returned by the time the
  // box opens. If the allocation failed, say is empty and the caller gets E_FAIL.
  return product_ && say.IsSet() ? product_->PostCallback(say.Get()) : E_FAIL;
}

void MainWindowManager::SayJobNotSaved(const std::string& text) {
  // While the box waits, close_ stands at kAsking, so a close request arriving meanwhile gets no
  // questions of its own. If a close was already under way, its state is left alone both before
  // and after the box.
  const bool own = close_ == CloseState::kNone;
  if (own) close_ = CloseState::kAsking;
  AskMessageBox("Save Job", text.c_str(), MB_OK | MB_ICONERROR);
  // Unless the session's end took the close over meanwhile.
  if (own && close_ == CloseState::kAsking) close_ = CloseState::kNone;
}

HRESULT MainWindowManager::CloseQuery() { return CloseRequested(); }

bool MainWindowManager::AllowsExitWhileEncoding() {
  return AskMessageBox(kStillEncodingCaption, kStillEncodingText, kStillEncodingFlags) == IDOK;
}

HRESULT MainWindowManager::QueryEndSession(BOOL* allow) {
  if (!allow) return E_POINTER;
  // An accepted close has its answer. (While the close still asks, or its
  // box waits, the host refuses without asking.)
  if (close_ == CloseState::kAccepted) {
    *allow = TRUE;
    return S_OK;
  }
  LONG encodingIndex = -1;
  // GetEncodingJob fails when no job is encoding, and that failure is the test. With nothing
  // encoding the end is allowed without a question.
  const bool encoding = SUCCEEDED(GetEncodingJob(&encodingIndex));
  *allow = !encoding || AllowsExitWhileEncoding() ? TRUE : FALSE;
  // Remembers which encode the answer was given for, with -1 for none. ChangedSinceAllowed
  // compares against it.
  allowedEncoding_ = encoding ? encodingIndex : -1;
  return S_OK;
}

// Tells whether the answer given in QueryEndSession still fits. If job 2 was encoding then and job
// 3 is now, or none is, the index differs and the result is TRUE. After an accepted close it is
// FALSE whatever is encoding.
HRESULT MainWindowManager::ChangedSinceAllowed(BOOL* changed) {
  if (!changed) return E_POINTER;
  LONG encodingIndex = -1;
  if (FAILED(GetEncodingJob(&encodingIndex))) encodingIndex = -1;
  *changed = close_ != CloseState::kAccepted && encodingIndex != allowedEncoding_ ? TRUE : FALSE;
  return S_OK;
}

HRESULT MainWindowManager::EndSession(BOOL ending) {
  // Ending, nothing is asked any more; kept, the run goes on and a later
  // close asks again.
  sessionEnding_ = ending != FALSE;
  // The session's end waits for the product's shutdown, which starts here,
  // not at a close of the window that may never be taken: as a close whose
  // user declined to save, a close whose question still waits below too.
  if (ending && close_ != CloseState::kAccepted) close_ = CloseJobs() ? CloseState::kAccepted : CloseState::kNone;
  return S_OK;
}

HRESULT MainWindowManager::CloseRequested() {
  // Good for one request: the flag is cleared here, and the next close goes through the questions
  // as usual. It is tested first, so close_ stays untouched.
  if (refuseNextClose_) {
    refuseNextClose_ = false;
    return E_FAIL;
  }
  // A close is already asking or accepted, so nothing is asked twice. Until shutdownComplete_ is
  // set the request is just answered with S_OK; after that the column widths are saved and the
  // answer turns to E_FAIL.
  if (close_ != CloseState::kNone) {
    if (!shutdownComplete_) return S_OK;
    for (MainWindowRole tracker : {kOutputTrayColumnTracker, kJobTrayColumnTracker}) {
      if (auto* columns = Actor<IKestrinGridColumnTracker>(tracker)) columns->SaveColumnWidths();
    }
    return E_FAIL;
  }
  // Set before the first question, because another close request can arrive while a message box
  // waits and must find a close under way.
  close_ = CloseState::kAsking;
  LONG encodingIndex = -1;
  const bool encoding = SUCCEEDED(GetEncodingJob(&encodingIndex));
  // The order carries the rule: CloseJobs runs only if nothing is encoding, the session is ending
  // or the user agreed to lose the encode. Someone who answers Cancel is not asked about saving.
  const bool closed = (!encoding || sessionEnding_ || AllowsExitWhileEncoding()) && CloseJobs();
  // Unless the session's end took the close over while it asked.
  if (close_ == CloseState::kAsking) close_ = closed ? CloseState::kAccepted : CloseState::kNone;
  return S_OK;
}

bool MainWindowManager::CloseJobs() {
  // The save questions come first: a cancel there leaves the queue, the
  // running encode and the window as they were. Only an accepted close
  // drops the waiting jobs and cuts the running one short, which the
  // shutdown thread then waits for.
  LONG encodingIndex = -1;
  // The index is taken before CloseAllJobs and used after it, so the job interrupted is the one
  // that was encoding when the close began.
  const bool encoding = SUCCEEDED(GetEncodingJob(&encodingIndex));
  if (!product_ || FAILED(product_->CloseAllJobs())) return false;
  product_->ClearPendingJobs();
  if (encoding) product_->InterruptJob(encodingIndex);
  return true;
}

HRESULT MainWindowManager::WindowActivated(long value) {
  activationValue_ = value;
  // Runs on each activation notice, whatever the value; value itself is just kept in
  // activationValue_.
  if (product_) product_->ReleaseCaptureDevices();
  // The whole window redrawn, as RefreshMainWindow does.
  RefreshMainWindow();
  return S_OK;
}

HRESULT MainWindowManager::WindowStateChanged(long state) {
  // State 1 hides the dragger and every other state shows it.
  if (auto* dragger = Actor<IKestrinBasicComponentActor>(kDragger)) dragger->Show(state != 1 ? 1 : 0);
  return S_OK;
}
