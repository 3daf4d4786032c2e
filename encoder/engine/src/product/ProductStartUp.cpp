// Start-up of the product and the windows it opens: the replaced steps of
// the default product, StartUp, the Show operations, help and the toggle.
#include <cstring>
#include <string>

#include "EngineLog.h"
#include "core/components/SiteLookups.h"
#include "core/dll/DllAccessPath.h"
#include "engine/EngineHelpers.h"
#include "engine/KestrinProduct.h"
#include "engine/ManagerOperations.h"
#include "foundation/UrlLauncher.h"
#include "interfaces/Buffer.h"
#include "interfaces/ComponentContainer.h"
#include "interfaces/HostServices.h"
#include "interfaces/HostWindowService.h"
#include "interfaces/PlayerFaces.h"
#include "interfaces/ProductServices.h"
#include "interfaces/PropertyList.h"
#include "interfaces/ServiceRegistry.h"
#include "jobmodel/CodecManagerFace.h"
#include "kestrin/AudienceManagerFaces.h"
#include "kestrin/CloseWarningManagerFace.h"
#include "kestrin/MainWindowManagerFace.h"
#include "kestrin/ManagerCallbackIds.h"
#include "kestrin/UpgradeNotificationFace.h"
#include "kestrin/WindowManager.h"
#include "startup/FactoryObjects.h"
#include "startup/LayoutWindowCreation.h"

namespace {

OSTREL_GUID(IID_IComponentContainerFace, 0x1F278782, 0xB3DB, 0x11D3, 0x88, 0x02, 0x00, 0x90, 0x27, 0x90, 0x29, 0x9C);
OSTREL_GUID(CLSID_CursorService, 0xF11C9830, 0xD1DA, 0x11D4, 0x82, 0xE0, 0x00, 0xD0, 0xB7, 0x4C, 0x2D, 0x25);

}  // namespace
namespace {

constexpr char kJobFileOption[] = "JOBFILE";


// The parent StartUp was given: a flag instead of a window means the root
// container (null).
IUnknown* ParentWindow(IUnknown* parent) {
  return reinterpret_cast<ULONG_PTR>(parent) <= 0xFFFF ? nullptr : parent;
}

}  // namespace

HRESULT CKestrinProduct::ValidateOptions(IKSOPropertyList* options) {
  InterfacePtr<IKSOBuffer> text;
  if (options && SUCCEEDED(options->GetPropertyCString(kJobFileOption, text.Receive())) && text.IsSet()) {
    jobFileName_ = BufferText(text.Get()).c_str();
  }
  return UIProduct::ValidateOptions(options);
}

HRESULT CKestrinProduct::PostLoadLayout(IKSOPropertyList* options) {
  if (sdkLoader_.Open("kvse3290.dll", DT_EncSDK) != DllLoader::kNoError) return E_FAIL;
  sdkEntry_ = reinterpret_cast<KSOCreateKVJobFactoryProc>(sdkLoader_.GetSymbol("KSOCreateKVJobFactory"));
  if (!sdkEntry_) return E_FAIL;
  return UIProduct::PostLoadLayout(options);
}

HRESULT CKestrinProduct::HandleMessage(ULONG messageId, ULONG_PTR parameter) {
  loadFailed_ = false;
  const HRESULT hr = UIProduct::HandleMessage(messageId, parameter);
  return SUCCEEDED(hr) && loadFailed_ ? E_FAIL : hr;
}

HRESULT CKestrinProduct::OnLayoutFileLoaded(HRESULT status, IUnknown* document) {
  const HRESULT hr = UIProduct::OnLayoutFileLoaded(status, document);
  loadFailed_ = FAILED(hr);
  return hr;
}

HRESULT CKestrinProduct::OpenLayout(IUnknown* document, const char* layoutName, IUnknown** window) {
  InterfacePtr<IServiceRegistry> registry;
  HRESULT hr = registry.QueryFrom(Context());
  if (FAILED(hr)) return hr;
  registry->Declare(CLSID_ManagerRegistry);
  registry->Declare(CLSID_LogReceiver);
  // The preferences handler is a shared service: declared before it is made.
  registry->Declare(CLSID_PreferencesHandler);
  hr = CreateSiteObject(Context(), CLSID_PreferencesHandler, preferences_.Receive());
  if (FAILED(hr)) return hr;
  preferences_->SetBool("Main", "firstRun", FALSE);
  hr = CreateSiteObject(Context(), CLSID_LogReceiver, logReceiver_.Receive());
  if (FAILED(hr)) return hr;
  logReceiver_->Initialize(static_cast<IKestrinWindowOpener*>(static_cast<IKestrinProduct*>(this)));
  registry->Declare(CLSID_PlayerRegistry);
  windows_.SetDocument(document);
  return UIProduct::OpenLayout(document, layoutName, window);
}

void CKestrinProduct::OnStop() {
  previews_.LetGoOfWindows();
  if (logReceiver_.IsSet()) logReceiver_->StopReceiving();
  logReceiver_.Release();
  // The session's end: the system ends the process once the host has let go,
  // and the handler writes its file at its last release, which a dialog's
  // caller still on the stack would hold until after that.
  if (sessionEnding_ && preferences_.IsSet()) preferences_->Save();
  preferences_.Release();
  InterfacePtr<IServiceRegistry> registry;
  if (SUCCEEDED(registry.QueryFrom(Context()))) {
    registry->Withdraw(CLSID_ManagerRegistry);
    managers_.Clear();
    registry->Withdraw(CLSID_LogReceiver);
    registry->Withdraw(CLSID_PreferencesHandler);
    registry->Withdraw(CLSID_PlayerRegistry);
  } else {
    managers_.Clear();
  }
  UIProduct::OnStop();
}

HRESULT CKestrinProduct::StartUp(IUnknown*, IUnknown* parent) {
  // The host argument's geometry face gives no values: the four stay 0.
  if (started_) return S_OK;
  started_ = true;
  windows_.SetParent(ParentWindow(parent));
  if (sdkEntry_) {
    HRESULT hr = sdkEntry_(jobFactory_.Receive());
    if (FAILED(hr)) return hr;
    jobFactory_->CreateInstance(IID_IPropertyBagTools, sdkDeviceObject_.Receive());
    if (FAILED(jobFactory_->CreateInstance(CLSID_KVCodecManager, codecManager_.Receive()))) {
      ENGINE_LOG(kLogDiagnostic1, "CreateInstance(IKSOCodecManger) failed");
    }
  }

  InterfacePtr<IComponentContainer> root;
  if (auto parentWindow = windows_.Parent()) root.QueryFrom(parentWindow);
  InterfacePtr<IUnknown> mainWindow;
  HRESULT hr = CreateLayoutWindow(Context(), windows_.Document(), "MainWindow", 0, root.Get(), nullptr, 0,
                                  mainWindow.Receive());
  if (FAILED(hr)) return hr;
  InterfacePtr<IUnknown> container;
  mainWindow->QueryInterface(IID_IComponentContainerFace, reinterpret_cast<void**>(container.Receive()));
  windows_.SetMainWindow(container.IsSet() ? container.Get() : mainWindow.Get());
  InterfacePtr<IHostServices> host;
  InterfacePtr<IHostWindowService> hostWindows;
  if (SUCCEEDED(CreateSiteObject(Context(), IID_IHostServices, host.Receive())) &&
      SUCCEEDED(hostWindows.QueryFrom(host.Get()))) {
    hostWindows->RegisterMainWindow(windows_.MainWindow());
  }

  InterfacePtr<IManagerRegistry> registry;
  if (SUCCEEDED(CreateSiteObject(Context(), CLSID_ManagerRegistry, registry.Receive()))) {
    InterfacePtr<IUnknown> closeWarn;
    if (FAILED(registry->FindManager("CloseWarn", closeWarn.Receive()))) {
      ENGINE_LOG(kLogWarning1, "Manager %s not found at start-up", "CloseWarn");
    } else {
      managers_.Register(ManagerSlot::kCloseWarn, closeWarn.Get());
      // Its question is a window of the main window's document, over it.
      if (auto warning = managers_.Get<IKestrinCloseWarningWindowManager>(ManagerSlot::kCloseWarn); warning.IsSet()) {
        warning->SetOwner(windows_.MainWindow());
      }
    }
    InterfacePtr<IUnknown> main;
    InterfacePtr<IKestrinMainWindowManager> mainManager;
    if (FAILED(registry->FindManager("Main", main.Receive())) || FAILED(mainManager.QueryFrom(main.Get()))) {
      ENGINE_LOG(kLogWarning1, "Manager %s not found at start-up", "Main");
    } else {
      mainManager->SetMainWindow(windows_.MainWindow());
      // Its menu bar is built now: the manager shows the preferences it
      // hands to the product as the menu's checks, and the recent jobs.
      mainManager->MainWindowReady();
    }
  }
  OpenUpgradeWindow();
  // The automatic update check closes the window unless it has news.
  if (auto upgrade = managers_.Get<IKestrinUpgradeNotificationWindowManager>(ManagerSlot::kUpgrade); upgrade.IsSet()) {
    upgrade->CheckNow();
  }

  InterfacePtr<IWindowCycling> cycling;
  if (SUCCEEDED(CreateSiteObject(Context(), CLSID_WindowCycling, cycling.Receive()))) {
    cycling->SetProduct(static_cast<IKestrinWindowCycler*>(this));
  }
  CreateSiteObject(Context(), CLSID_CursorService, cursorService_.Receive());
  std::string audiences = ".\\audiences\\";
  if (preferences_.IsSet()) preferences_->GetString("paths", "audiences", &audiences);
  audienceTemplates_ =
      std::make_unique<EngineAudienceTemplates>(jobFactory_.Get(), audiences, ".\\backup\\audiences\\");
  audienceTemplates_->LoadAudienceTemplates();
  previews_.FindWindows();

  OpenWindow(kWindowInputs);
  views_->ConnectLevelMeters(nullptr);
  if (!jobFileName_.empty()) {
    LONG index = -1;
    OpenJobFile(jobFileName_.c_str(), &index, 1, nullptr);
  }
  if (auto component = InterfacePtr<IOstrelComponent>(); SUCCEEDED(component.QueryFrom(mainWindow.Get()))) {
    component->SetVisible(TRUE);
  }
  return S_OK;
}

HRESULT CKestrinProduct::OpenWindow(LONG type) {
  const bool opened = windows_.IsOpened(type);
  const HRESULT hr = windows_.Open(Context(), type);
  // The video filters, gain and source windows show the selected job's
  // settings from the start; the gain stays off until the selection sets it.
  if (type == kWindowInputs && !opened) PublishVideoFilterSettings();
  if (type == kWindowAudioLimiter && !opened) {
    if (auto limiter = managers_.Get<IKestrinAudioLimiterWindowManager>(ManagerSlot::kAudioLimiter); limiter.IsSet()) {
      limiter->DisableGain();
    }
  }
  if (type == kWindowSourceProperties && !opened) ShowSelectedSource();
  // The server destination window reaches the templates through the
  // template window's manager, which lists them only once its window exists.
  if (type == kWindowServerDestination && !opened) OpenWindow(kWindowServerTemplate);
  if (opened || !audienceTemplates_) return hr;
  // Both template lists work on the product's one collection of the user's
  // templates.
  AudienceTemplateCollection* templates = &audienceTemplates_->Collection();
  auto output = managers_.Get<IOutputWindowCalls>(ManagerSlot::kOutput);
  if (type == kWindowOutputs && output.IsSet()) {
    output->SetTemplateCollection(templates);
    output->TemplatesChanged(0);
  }
  auto settings = managers_.Get<IKestrinAudienceTemplateSettingsWindowManager>(ManagerSlot::kAudienceTemplateSettings);
  if (type == kWindowAudienceTemplateSettings && settings.IsSet()) settings->SetTemplates(templates);
  return hr;
}

HRESULT CKestrinProduct::OpenNextWindow() {
  // One type per call for the whole process, 0 to 12, then nothing.
  static LONG next = 0;
  const LONG type = next;
  if (type >= kWindowTypeCount) return S_OK;
  next = type + 1;
  return OpenWindow(type);
}

HRESULT CKestrinProduct::ShowHelp() {
  const char* folder = GetDllAccessPath().GetPathForType(DT_EncSDK);
  const std::string page = HelpPagePath(folder ? folder : "");
  OpenInDefaultBrowser(page.c_str());
  return S_OK;
}

HRESULT CKestrinProduct::ShowDialog(LONG type, LONG_PTR argument) {
  OpenWindow(type);
  return windows_.RunDialog(type, argument);
}

HRESULT CKestrinProduct::ShowManager(LONG type, ManagerSlot slot) {
  OpenWindow(type);
  InterfacePtr<IUnknown> manager = managers_.Get<IUnknown>(slot);
  InterfacePtr<IKestrinWindowManager> windowManager;
  if (!manager.IsSet() || FAILED(windowManager.QueryFrom(manager.Get()))) return E_FAIL;
  return reinterpret_cast<IShownWindowManager*>(windowManager.Get())->Show(1);
}

HRESULT CKestrinProduct::ShowPreferences(LONG_PTR argument) { return ShowDialog(kWindowPreferences, argument); }
HRESULT CKestrinProduct::ShowServerDestination(LONG_PTR argument) {
  // A new destination: an edit's spared name is not spared any more.
  editedDestination_ = -1;
  return ShowDialog(kWindowServerDestination, argument);
}
HRESULT CKestrinProduct::ShowAbout(LONG_PTR argument) { return ShowDialog(kWindowAbout, argument); }
HRESULT CKestrinProduct::ShowServerTemplates(LONG_PTR argument) { return ShowDialog(kWindowServerTemplate, argument); }
HRESULT CKestrinProduct::ShowAudienceTemplates(LONG_PTR argument) { return RunAudienceTemplates(0, argument); }

HRESULT CKestrinProduct::LaunchAudioMixer() {
  ENGINE_LOG(kLogInformational, "Launching Audio Mixer");
  return static_cast<HRESULT>(WinExec("sndvol32 /r", SW_SHOWNORMAL));
}

HRESULT CKestrinProduct::ShowAudioLimiter() { return ShowManager(kWindowAudioLimiter, ManagerSlot::kAudioLimiter); }
HRESULT CKestrinProduct::ShowSourceProperties() {
  return ShowManager(kWindowSourceProperties, ManagerSlot::kSourceProperties);
}
HRESULT CKestrinProduct::ShowLog() { return ShowManager(kWindowLog, ManagerSlot::kLog); }
HRESULT CKestrinProduct::ShowStatistics() { return ShowManager(kWindowStatistics, ManagerSlot::kStatistics); }
HRESULT CKestrinProduct::ShowOutputs() { return ShowManager(kWindowOutputs, ManagerSlot::kOutput); }
HRESULT CKestrinProduct::ShowPreferencesWindow() {
  ShowManager(kWindowPreferences, ManagerSlot::kPreferences);
  return S_OK;
}

HRESULT CKestrinProduct::ToggleToolWindows() { return windows_.ToggleToolWindows(Context()); }

HRESULT CKestrinProduct::ShowUpgradeNotification() {
  // The window made next runs a user check.
  if (auto upgrade = managers_.Get<IKestrinUpgradeNotificationWindowManager>(ManagerSlot::kUpgrade); upgrade.IsSet()) {
    upgrade->RequestCheck();
  }
  return OpenUpgradeWindow();
}

HRESULT CKestrinProduct::OpenUpgradeWindow() {
  InterfacePtr<IComponentContainer> owner;
  if (windows_.MainWindow()) owner.QueryFrom(windows_.MainWindow());
  InterfacePtr<IUnknown> window;
  return CreateLayoutWindow(Context(), windows_.Document(), "UpgradeNot", 0, owner.Get(), nullptr, 0,
                            window.Receive());
}
