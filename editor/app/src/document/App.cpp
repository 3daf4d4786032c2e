#include "app/App.h"

#include <shellapi.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <new>

#include "app/MainDialogNetwork.h"
#include "app/Propagation.h"
#include "app/ViewNetwork.h"
#include "media/BrowserLaunch.h"
#include "media/EditorLog.h"
#include "media/ResourceStrings.h"
#include "TrimdeskResources.h"

using editor::CFileSpec;
using editor::CRefString;
using editor::WriteLog;

namespace {
constexpr int kNavigationButtons[] = {IDC_PREVIOUS_EDIT_POINT, IDC_NEXT_EDIT_POINT, IDC_PREVIOUS_KEYFRAME,
                                      IDC_NEXT_KEYFRAME};
constexpr UINT kRatingStrings[] = {IDS_RATING_0, IDS_RATING_1, IDS_RATING_2, IDS_RATING_3,
                                   IDS_RATING_4, IDS_RATING_5, IDS_RATING_6};
}  // namespace

App::App() : preferences_("Morvane", "TaviMediaEditor", 9, 0) {
  WriteLog(0, "App::Constructor: starting");
  for (int i = 0; i < 4; ++i) {
    const int button = kNavigationButtons[i];
    navigation_[i] = std::make_unique<CComputedFlag>([this, button] { return IsNavigationEnabled(button); });
    for (CDataflowNode* input : std::initializer_list<CDataflowNode*>{&values_.position, &values_.playState,
                                                                      &values_.duration, &values_.currentFile})
      navigation_[i]->DependOn(input);
  }
  WriteLog(0, "App::Constructor: done");
}

App::~App() {
  elements_.reset();
  controls_.reset();
  previewer_.reset();
  table_.reset();
  tools_.Close();
  if (loop_) loop_->Term();
  loop_.reset();
}

CBooleanValue& App::NavigationEnabled(int buttonId) {
  for (int i = 0; i < 4; ++i) {
    if (kNavigationButtons[i] == buttonId) return *navigation_[i];
  }
  return *navigation_[0];
}

HRESULT App::Init() {
  WriteLog(0, "App::Init: starting");
  preferences_.Load();
  HRESULT hr = S_OK;
  loop_.reset(new (std::nothrow) CAppMainLoop);
  controls_.reset(new (std::nothrow) Controls);
  elements_.reset(new (std::nothrow) CDataflowElementList);
  if (!loop_ || !controls_ || !elements_) hr = E_OUTOFMEMORY;
  values_.accuratePreview.SetValue(preferences_.accuratePreview);
  if (SUCCEEDED(hr)) hr = loop_->Init();
  if (SUCCEEDED(hr)) hr = controls_->Init(this, end_);
  if (SUCCEEDED(hr)) controls_->GetMainDialog()->SetSessionEndSink(this);
  WriteLog(0, "App::Init: creating UI logic");
  if (SUCCEEDED(hr)) hr = BuildNetworks();
  WriteLog(0, "App::Init: creating kv file previewer");
  if (SUCCEEDED(hr)) {
    previewer_.reset(new (std::nothrow) CGuiEdPreviewer);
    if (!previewer_) hr = E_OUTOFMEMORY;
  }
  if (SUCCEEDED(hr)) {
    controls_->VideoWindow().SetPreviewer(previewer_.get());
    previewer_->SetListener(this);
    hr = previewer_->Init();
  }
  WriteLog(0, "App::Init: returning res = 0x%08lx", static_cast<unsigned long>(hr));
  return hr;
}

HRESULT App::BuildNetworks() {
  HRESULT hr = BuildMainDialogNetwork(*this, *elements_);
  if (SUCCEEDED(hr)) hr = BuildTimeLineNetwork();
  if (FAILED(hr)) return hr;
  FillRatings();
  for (CDataflowNode* clip : std::initializer_list<CDataflowNode*>{
           &values_.title, &values_.author, &values_.copyright, &values_.keywords, &values_.description,
           &values_.flagA, &values_.flagB, &values_.flagC, &values_.contentRating, &values_.markIn,
           &values_.markOut})
    values_.modified.Watch(*clip);
  return S_OK;
}

HRESULT App::BuildTimeLineNetwork() {
  // The end of a drag on the ruler seeks as a committed time does.
  auto* valueChanged = MakeOwned<CCallbackAction>(*elements_, [this](int) { OnPositionCommitted(); });
  if (!valueChanged) return E_OUTOFMEMORY;
  ViewNetworkSources sources;
  sources.owner = elements_.get();
  sources.position = &values_.position;
  // Setting the position itself never seeks.
  sources.positionElement = &values_.position;
  sources.markIn = &values_.markIn;
  sources.markOut = &values_.markOut;
  sources.duration = &values_.duration;
  sources.viewScale = &values_.viewScale;
  sources.viewOrigin = &values_.viewOrigin;
  sources.playState = &values_.playState;
  sources.currentFile = &values_.currentFile;
  sources.valueChanged = valueChanged;
  sources.view = &controls_->TimeLine();
  sources.zoomIn = &controls_->Button(IDC_ZOOM_IN);
  sources.zoomOut = &controls_->Button(IDC_ZOOM_OUT);
  sources.loadBitmap = [this](CQVBitmapImage& image, UINT id) { return LoadAppBitmap(&image, id); };
  return BuildViewNetwork(sources);
}

void App::FillRatings() {
  CStringList& ratings = values_.ratings;
  while (ratings.GetFirstPosition() != 0) ratings.RemoveAt(0);
  for (UINT id : kRatingStrings) ratings.Add(LoadAppString(id).c_str());
}

void App::Start(const char* commandLine) {
  WriteLog(0, "App::Start");
  storedCommandLine_ = CFileSpec(commandLine ? commandLine : "");
  WriteLog(0, "App::Start configuring CAppMainLoop");
  loop_->SetAccelerators(IDR_ACCELERATORS);
  loop_->SetOwner(this);
  WriteLog(0, "App::Start calling DoModal");
  loop_->DoModelessDialogMainLoop(controls_->GetMainDialog());
}

void App::OnDialogEvent(int code) {
  if (code == 0) {
    ExitApplication();
  } else if (code == 3) {
    DragAcceptFiles(controls_->GetMainDialog()->GetHWND(), TRUE);
    ProcessStoredCommandLine();
  }
}

void App::ProcessStoredCommandLine() {
  if (!storedCommandLine_.IsValid()) {
    WriteLog(0, "App::ProcessStoredCommandLine - no command line, loading new file");
    NewDocument();
  } else if (FAILED(OpenFileCommand(storedCommandLine_))) {
    WriteLog(0, "App::ProcessStoredCommandLine - OpenFile failed, loading new file");
    NewDocument();
  }
}

void App::OnDroppedFiles(CFileSpecList& files) {
  if (files.size() > 1) {
    ShowMessageById(IDS_DROP_ONE_FILE, 0);
  } else if (files.size() == 1) {
    BeginPropagationBatch();
    OpenFileCommand(files.front());
    EndPropagationBatch();
  }
}

void App::ExitApplication() {
  if (!end_.BeginClose()) return;
  StopPreview();
  if (SUCCEEDED(QuerySaveChanges())) CloseAndShutDown();
  end_.FinishEnd();
}

void App::CloseAndShutDown() {
  if (SUCCEEDED(CloseDocument())) ShutdownApplication();
}

BOOL App::OnQueryEndSession(LPARAM flags) {
  switch (end_.BeginQuery(flags)) {
    case AppEndUnderWay::Verdict::kAllow: return TRUE;
    case AppEndUnderWay::Verdict::kRefuse: return FALSE;
    case AppEndUnderWay::Verdict::kAsk: break;
  }
  const BOOL answer = SUCCEEDED(QuerySaveChanges()) ? TRUE : FALSE;
  end_.FinishEnd();
  return answer;
}

namespace {
// A message box or file dialog owned by the main dialog, ended as declined:
// a message box returns the button, a file dialog returns FALSE for a
// cancel (any other result is taken for OK, and its name saved to).
BOOL CALLBACK EndQuestion(HWND window, LPARAM main) {
  char name[16] = {};
  GetClassNameA(window, name, sizeof name);
  if (GetWindow(window, GW_OWNER) != reinterpret_cast<HWND>(main) || std::strcmp(name, "#32770") != 0) return TRUE;
  // A message box's text is its item 0xFFFF.
  const bool messageBox = GetDlgItem(window, 0xFFFF) != nullptr;
  EndDialog(window, messageBox ? IDCANCEL : FALSE);
  return TRUE;
}
}  // namespace

void App::OnEndSession(BOOL ending) {
  const bool questionUp = end_.QuestionUp();
  end_.Outcome(ending);
  // Asked already: the system ends the process once this returns.
  if (!ending || loop_->IsDone()) return;
  // Nothing may be left half done: a save under way stops first (its
  // temporary file removed, the user's file as it was), and a save question
  // still up counts as declined. A write that does not stop in time is left
  // to the system, which ends the process once this returns.
  constexpr DWORD kWorkStopBound = 4000;
  controls_->StopProgressWork(kWorkStopBound);
  // The stopped save returns to its caller only after the process has gone:
  // the empty file it was to write over goes now.
  RemovePlaceholder();
  // The stopped edit will not reopen its temporary original: that goes with
  // the document's other temporary files, before the process does.
  heldOriginal_ = CFileSpec();
  StopPreview();
  CloseAndShutDown();
  // Answered Cancel, the question returns to its caller, which then does
  // nothing more.
  if (questionUp) EnumThreadWindows(GetCurrentThreadId(), &EndQuestion,
                                 reinterpret_cast<LPARAM>(controls_->GetMainDialog()->GetHWND()));
}

void App::ShutdownApplication() {
  // The controller goes once; the destructor finds nothing left to delete.
  previewer_.reset();
  if (controls_) controls_->VideoWindow().SetPreviewer(nullptr);
  loop_->Quit();
  preferences_.accuratePreview = values_.accuratePreview.GetValue();
  preferences_.Save();
  DeleteTemporaryDocument();
}

void App::OnPreviewPosition(ULONG milliseconds) {
  if (values_.playState.GetValue() != 2 && !awaitingStopTime_) return;
  BeginPropagationBatch();
  values_.position.SetValue(static_cast<int>(milliseconds));
  EndPropagationBatch();
}

void App::OnPreviewStopped() {
  BeginPropagationBatch();
  SetPlayState(1);
  EndPropagationBatch();
}

void App::OnPreviewVideoSize(LONG, LONG, const SIZE* newSize) {
  if (!controls_ || !newSize) return;
  CQVPlayerClientWindow& video = controls_->VideoWindow();
  video.CalcAndSetNewSize(newSize->cx, newSize->cy);
  // The engine learns the size the window took.
  *const_cast<SIZE*>(newSize) = video.GetSize();
}

void App::SetPlayState(int state) {
  awaitingStopTime_ = false;
  values_.playState.SetValue(state);
}

CRefString App::LoadAppString(UINT id, const char* fallback, int module) {
  const UINT owner = module == -1 ? editor::kEditorStringModule : static_cast<UINT>(module);
  char buffer[2000] = {};
  CRefString text = editor::LoadResString((owner << 16) | (id & 0xFFFF), buffer, sizeof buffer) > 0
                        ? CRefString(buffer)
                        : CRefString(fallback ? fallback : "");
  if (text.Find("%PRODUCT%") >= 0) text.Replace("%PRODUCT%", GetDisplayName().c_str(), 1);
  return text;
}

HRESULT App::LoadAppBitmap(CQVBitmapImage* image, UINT id, int module) {
  if (!image) return E_POINTER;
  const UINT owner = module == -1 ? kQVProgramModule : static_cast<UINT>(module);
  return image->Load(QVResourceId(owner, id)) ? S_OK : E_FAIL;
}

int App::LoadAppNumber(UINT id, int fallback, int module) {
  long number = 0;
  const CRefString text = LoadAppString(id, nullptr, module);
  return std::sscanf(text.c_str(), "%ld", &number) == 1 ? static_cast<int>(number) : fallback;
}

int App::ShowMessage(const char* text, UINT flags) { return controls_ ? controls_->ShowMessage(text, flags) : 0; }

int App::ShowMessageById(UINT id, UINT flags) { return controls_ ? controls_->ShowMessageById(id, flags) : 0; }

HRESULT App::ShowHelp(int topic) {
  CRefString url;
  switch (topic) {
    case 103: {
      const char* plugins = editor::GetDllAccessPath().GetPathForType(1);
      url = CRefString("file:///") + (plugins ? plugins : "") + preferences_.helpPath;
      break;
    }
    case 100: url = LoadAppString(IDS_HELP_ADDRESS); break;
    case 101:
    case 102: url = LoadAppString(IDS_SUPPORT_ADDRESS); break;
    default: return E_INVALIDARG;
  }
  if (!editor::ShowHtmlFile(url.c_str())) ShowMessageById(IDS_NO_BROWSER, 0);
  return S_OK;
}
