/*
 * Owns the main dialog, its controls and the progress dialog, and runs the message boxes and file
 * dialogs above them. Init must come first: it creates the dialog, registers the controls by item
 * id and stores the end owner that the other methods use. That owner hears of the main window's
 * messages, of each question while it is open, and of work between OpenProgress and CloseProgress.
 * CMainDialog also draws the frame around the video area and answers the session end messages.
 */
#include "app/MainControls.h"

#include <iterator>
#include <new>

#include "core/util/AnsiPath.h"
#include "app/ProgramResource.h"
#include "media/EditorLog.h"
#include "qvgui/QVCommonDialogs.h"
#include "qvgui/QVDC.h"
#include "qvgui/QVDrawHelper.h"
#include "TrimdeskResources.h"

using editor::WriteLog;

namespace {

// The string ids of one file dialog: filter, extension and title.
struct FileDialogTexts {
  UINT filter;
  UINT extension;
  UINT title;
};
constexpr FileDialogTexts kFileDialogTexts[] = {
    {IDS_OPEN_FILTER, IDS_OPEN_EXTENSION, IDS_OPEN_TITLE},
    {IDS_SAVE_FILTER, IDS_SAVE_EXTENSION, IDS_SAVE_TITLE},
    {IDS_IMAGEMAP_FILTER, IDS_IMAGEMAP_EXTENSION, IDS_IMAGEMAP_TITLE},
    {IDS_EVENTS_FILTER, IDS_EVENTS_EXTENSION, IDS_EVENTS_TITLE},
};
constexpr UINT kSaveOptions = kQVFileSave | kQVFileOverwritePrompt | kQVFilePathMustExist;
// A change in one of the library's flags stops the build here instead of altering the save dialog
// unnoticed.
static_assert(kSaveOptions == 0x38);

// The two arrays run in parallel: the position of an id is the position of its control, and N
// holds their sizes equal.
template <typename Control, size_t N>
Control& ById(Control (&controls)[N], const int (&ids)[N], int id) {
  for (size_t i = 0; i < N; ++i) {
    if (ids[i] == id) return controls[i];
  }
  // Every caller names one of the dialog's own ids.
  return controls[0];
}
}  // namespace

BOOL CMainDialog::InitDialog() {
  const BOOL result = CDialogBase::InitDialog();
  if (!result) return result;
  if (HWND area = GetDlgItem(GetHWND(), IDC_VIDEO_AREA)) {
    GetWindowRect(area, &frame_);
    // Mapping from the null window turns screen coordinates into client ones, with the rectangle
    // taken as two points. The frame then grows by a pixel so that it lies just outside the video
    // area.
    MapWindowPoints(nullptr, GetHWND(), reinterpret_cast<POINT*>(&frame_), 2);
    InflateRect(&frame_, 1, 1);
  }
  return result;
}

int CMainDialog::OnEvent(CQVEvent& event) {
  const int answer = CDialogBase::OnEvent(event);
  if (event.type == kQVWindowEvent && event.code == kQVPaint && IsValid()) {
    // Drawn after the base class has handled the paint. Shadow on the left and top with highlight
    // on the right and bottom makes the area look sunken. A line leaves out its end point, so the
    // last one runs to left - 1 to cover the corner.
    CQVClientDC dc(*this);
    dc.SetPen(CQVDrawHelper::Get3dShadowPen());
    dc.MoveTo(frame_.left, frame_.bottom - 1);
    dc.LineTo(frame_.left, frame_.top);
    dc.LineTo(frame_.right - 1, frame_.top);
    dc.SetPen(CQVDrawHelper::Get3dHighlightPen());
    dc.LineTo(frame_.right - 1, frame_.bottom - 1);
    dc.LineTo(frame_.left - 1, frame_.bottom - 1);
  }
  return answer;
}

LRESULT CMainDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam) {
  if (endOwner_) endOwner_->OnWindowMessage(message);
  if (!sessionEnd_ || (message != WM_QUERYENDSESSION && message != WM_ENDSESSION))
    return CDialogBase::OnWndMsg(message, wParam, lParam);
  // A dialog's answer to the system goes through its result slot.
  const BOOL answer = message == WM_QUERYENDSESSION ? sessionEnd_->OnQueryEndSession(lParam) : 0;
  if (message == WM_ENDSESSION) sessionEnd_->OnEndSession(static_cast<BOOL>(wParam));
  SetWindowLongPtrA(GetHWND(), DWLP_MSGRESULT, answer);
  return 1;
}

Controls::Controls() {
  WriteLog(0, "Controls: constructing");
  WriteLog(0, "Controls: done constructing");
}

Controls::~Controls() {
  // The progress dialog has the main dialog as its parent and goes first. The main dialog follows
  // here, while the member controls it points to still exist.
  progress_.reset();
  dialog_.reset();
}

HRESULT Controls::Init(IAppStrings* strings, AppEndUnderWay& endOwner) {
  WriteLog(0, "Controls: initializing");
  strings_ = strings;
  endOwner_ = &endOwner;
  dialog_.reset(new (std::nothrow) CMainDialog(ProgramResource(IDD_MAIN)));
  if (!dialog_) return E_OUTOFMEMORY;
  dialog_->SetEndOwner(&endOwner);
  endOwner.SetWindow(dialog_.get());
  // Menu and icon ids are just noted here; the dialog applies them when it opens.
  dialog_->SetMenuId(ProgramResource(IDM_MAIN));
  dialog_->SetIconId(ProgramResource(IDI_TRIMDESK));
  WriteLog(0, "Controls: calling AddControl() on main dialog");
  // The order in which the dialog base attaches them.
  for (int id : {1205, 1206, 1024, 1025, 1027, 1095, 1130, 1215, 1216, 1220, 1221, 1222, 1223, 1228, 1230}) {
    // In this list the ids from 1200 up are buttons and the lower ones edits. The rule does not
    // hold beyond it: 1229, 1231 and 1225 below are edits too.
    CQVWindow* control = id >= 1200 ? static_cast<CQVWindow*>(&Button(id)) : &Edit(id);
    dialog_->AddControl(control, id);
  }
  for (int id : {1229, 1231}) dialog_->AddControl(&Edit(id), id);
  for (int id : kPlainIds) dialog_->AddControl(&Plain(id), id);
  dialog_->AddControl(&Edit(1225), 1225);
  dialog_->AddControl(&Button(1224), 1224);
  timeLine_.AddCreationFlags(CTimeLineHost::kCreationFlags);
  dialog_->AddControl(&timeLine_, IDC_TIMELINE_AREA);
  for (int id : {1275, 1276}) dialog_->AddControl(&Button(id), id);
  dialog_->AddControl(&video_, IDC_VIDEO_AREA);
  // Shares its dialog item with the video and is attached after it.
  dialog_->AddControl(&picture_, IDC_VIDEO_AREA);
  WriteLog(0, "Controls: done initializing");
  return S_OK;
}

CQVButton& Controls::Button(int id) { return ById(buttons_, kButtonIds, id); }
CQVEdit& Controls::Edit(int id) { return ById(edits_, kEditIds, id); }
CQVControl& Controls::Plain(int id) { return ById(plains_, kPlainIds, id); }

int Controls::ShowMessage(const char* text, UINT flags) {
  const editor::CRefString caption = strings_ ? strings_->LoadAppString(IDS_WARNING_CAPTION) : editor::CRefString();
  CQVMessageBox box(dialog_.get(), text, caption.c_str(), flags);
  // Lives until the function returns, so the owner knows the question for as long as the box is
  // open.
  AppEndUnderWay::Question asking(*endOwner_, WidenAnsi(text ? text : ""));
  return box.DoModal();
}

int Controls::ShowMessageById(UINT id, UINT flags) {
  const editor::CRefString text = strings_ ? strings_->LoadAppString(id) : editor::CRefString();
  return ShowMessage(text.c_str(), flags);
}

HRESULT Controls::RunFileDialog(FileDialog kind, editor::CFileSpec& chosen, editor::CFileSpec& folder,
                                const wchar_t* proposedName, bool* placeholder) {
  // Cleared first, so that it is defined on the failing ways out as well.
  if (placeholder) *placeholder = false;
  // The kind is the index, so the table must keep the order of the FileDialog values.
  const FileDialogTexts& texts = kFileDialogTexts[kind];
  auto text = [this](UINT id) { return strings_ ? strings_->LoadAppString(id) : editor::CRefString(); };
  const editor::CRefString filter = text(texts.filter), extension = text(texts.extension), title = text(texts.title);
  CQVOpenFileDialog dialog(dialog_.get());
  dialog.SetFilter(filter.c_str());
  dialog.SetDefaultExtension(extension.c_str());
  dialog.SetTitle(title.c_str());
  dialog.SetInitialFolder(folder.GetPath().c_str());
  if (kind == kSaveMediaFile) {
    dialog.SetOptions(kSaveOptions);
    const editor::CRefString untitled = text(IDS_UNTITLED_NAME);
    // The widened fallback is a temporary that lasts to the end of this statement, long enough for
    // the call.
    dialog.SetFileName(proposedName && *proposedName ? proposedName : WidenAnsi(untitled.c_str()).c_str());
  }
  INT_PTR answer = IDCANCEL;
  {
    // The inner block ends the question as soon as the dialog closes, before the path is worked
    // out.
    AppEndUnderWay::Question asking(*endOwner_, WidenAnsi(title.c_str()));
    answer = dialog.DoModal();
  }
  // A cancel comes back as E_FAIL, with chosen and folder unchanged.
  if (answer != IDOK) return E_FAIL;
  const std::wstring wide = dialog.GetPathName();
  bool made = false;
  std::string path;
  // Only a save may create a file at the chosen path, and made tells whether it did. Such a file
  // is deleted again if the save is refused, and reported through placeholder if not.
  const bool exact = kind == kSaveMediaFile ? ExactAnsiPathToWrite(wide, path, made) : ExactAnsiPath(wide, path);
  // Both are set even when the save is refused below.
  chosen = editor::CFileSpec(path.c_str());
  folder = chosen.GetFolder();
  // A save through a short name that is another file's would write over that file.
  if (kind == kSaveMediaFile && !exact) {
    if (made) DeleteFileW(wide.c_str());
    return HRESULT_FROM_WIN32(ERROR_FILE_EXISTS);
  }
  if (placeholder) *placeholder = made;
  return S_OK;
}

HRESULT Controls::OpenProgress() {
  progress_.reset(new (std::nothrow) CProgressDialog(ProgramResource(IDD_PROGRESS), dialog_.get()));
  if (!progress_) return E_OUTOFMEMORY;
  progress_->Create();
  progress_->Show(TRUE);
  progress_->Enable(TRUE);
  // Matched by EndWork in CloseProgress.
  endOwner_->BeginWork();
  return S_OK;
}

void Controls::SetProgressRange(UINT from, UINT to) {
  if (progress_) progress_->SetRange(from, to);
}

void Controls::SetProgressText(const char* text) {
  if (!progress_) return;
  progress_->SetCaption(text);
  endOwner_->SetWorkText(WidenAnsi(text ? text : ""));
}

HRESULT Controls::RunWithProgress(const std::function<HRESULT()>& work) {
  // Without a progress dialog the work simply runs as a direct call.
  return progress_ ? progress_->RunAside(work) : work();
}

void Controls::StopProgressWork(DWORD bound) {
  if (progress_) progress_->StopAside(bound);
}

// Null while no progress dialog is open, so callers must allow for that.
IEditorProgressSink* Controls::GetProgressSink() const { return progress_ ? progress_->GetSink() : nullptr; }

void Controls::CloseProgress() {
  // Closing with no dialog open does nothing, so EndWork is not called without a BeginWork.
  if (!progress_) return;
  progress_->EndDialog(0);
  progress_.reset();
  endOwner_->EndWork();
}
