// The document side of the application: opening and closing the media
// file, its clip information, saving it cut, the append and merge edits with
// their temporary files, the accurate "Play Selection" file and the error
// messages.
#include <cstdio>
#include <iterator>
#include <new>
#include <string>
#include <utility>

#include "app/App.h"
#include "app/ProgramResource.h"
#include "app/Propagation.h"
#include "core/util/AnsiPath.h"
#include "kvtools/KVToolsFaces.h"
#include "media/EditorLog.h"
#include "media/MessageTemplate.h"
#include "media/TempFiles.h"
#include "media/ToolsDll.h"
#include "TrimdeskResources.h"

using editor::CFileSpec;
using editor::CRefString;
using editor::WriteLog;

namespace {
constexpr UINT kStopIcon = MB_ICONSTOP;
constexpr UINT kSaveQuestion = MB_YESNOCANCEL | MB_ICONQUESTION;
constexpr UINT kCutQuestion = MB_YESNO | MB_ICONEXCLAMATION;

// Takes the pointer by reference and nulls it, so releasing the same pointer a second time does
// nothing.
template <typename Face>
void ReleaseAndClear(Face*& face) {
  if (face) face->Release();
  face = nullptr;
}

// The media-file object and its properties, released together.
struct KVFileObjects {
  IKVFile* file = nullptr;
  IKVFileProperties* properties = nullptr;
  // Covers the early returns; after an explicit Release() both pointers are null and this does
  // nothing more.
  ~KVFileObjects() { Release(); }
  void Release() {
    // The properties were obtained from the file object, so they are given up first.
    ReleaseAndClear(properties);
    ReleaseAndClear(file);
  }
};

// File codes 1-5 are the indexes 1-5, and 6-8 all read as the last index.
int RatingIndexOf(std::uint32_t code) {
  if (code >= 1 && code <= 5) return static_cast<int>(code);
  // Code 7 gives index 6; code 0 or 9 gives index 0, which WriteClipInfo does not write back.
  return code >= 6 && code <= 8 ? 6 : 0;
}

// The buffer starts out zeroed, so a getter that fails without writing yields an empty string.
// Callers that must tell a failure from an empty text pass ok.
CRefString ReadText(IKVFileProperties* properties,
                    HRESULT (STDMETHODCALLTYPE IKVFileProperties::*get)(char*, std::uint32_t), bool* ok = nullptr) {
  char buffer[1024] = {};
  const HRESULT hr = (properties->*get)(buffer, sizeof buffer);
  if (ok) *ok = SUCCEEDED(hr);
  return CRefString(buffer);
}

std::uint32_t ReadNumber(IKVFileProperties* properties,
                         HRESULT (STDMETHODCALLTYPE IKVFileProperties::*get)(std::uint32_t*), std::uint32_t fallback,
                         bool* ok = nullptr) {
  std::uint32_t value = fallback;
  const HRESULT hr = (properties->*get)(&value);
  // Set again after a failure, in case the getter wrote to the value before failing.
  if (FAILED(hr)) value = fallback;
  if (ok) *ok = SUCCEEDED(hr);
  return value;
}

}  // namespace

// On success the caller owns one reference to each of the two objects; KVFileObjects is there to
// hold them. If the properties cannot be had, the file object is released again, so the caller
// does not get one without the other.
HRESULT App::GetNewKVFileObj(const CFileSpec& spec, IKVFile** file, IKVFileProperties** properties) {
  *file = nullptr;
  *properties = nullptr;
  if (!spec.IsValid()) return kvtools::KV_E_NOTHING;
  CRefString dllName;
  unsigned dllType = 0;
  if (FAILED(editor::GetToolsDllName(editor::kEditingToolsId, dllName, dllType))) return editor::KV_E_TOOLS_MISSING;
  // An empty file name means the library is not loaded yet. It is opened on first use and stays in
  // tools_ for later calls.
  if (*tools_.GetFileName() == '\0' && tools_.Open(dllName.c_str(), dllType) != ::DllLoader::kNoError)
    return editor::KV_E_TOOLS_MISSING;
  const auto create = reinterpret_cast<KSOCreateKVFileProc>(tools_.GetSymbol("KSOCreateKVFile"));
  if (!create) return editor::KV_E_TOOLS_MISSING;
  IUnknown* object = nullptr;
  HRESULT hr = create(&object, spec.GetPath().c_str());
  if (FAILED(hr)) return hr;
  hr = object->QueryInterface(IID_IKVFile, reinterpret_cast<void**>(file));
  if (SUCCEEDED(hr)) {
    hr = (*file)->GetProperties(properties);
    if (FAILED(hr)) ReleaseAndClear(*file);
  }
  // Drops only the reference from the create call; the one taken by QueryInterface keeps the
  // object alive for the caller.
  object->Release();
  return hr;
}

// A property that cannot be read does not fail the call: it gets a fallback value, and the result
// is S_OK for any non-null argument. OpenFile relies on the duration alone to recognise an
// unusable file.
HRESULT App::ExtractKVFileInfo(IKVFileProperties* p) {
  if (!p) return kvtools::KV_E_NOTHING;
  DocumentValues& v = values_;
  v.title.SetValue(ReadText(p, &IKVFileProperties::GetTitle));
  v.author.SetValue(ReadText(p, &IKVFileProperties::GetAuthor));
  v.copyright.SetValue(ReadText(p, &IKVFileProperties::GetCopyright));
  v.flagA.SetValue(static_cast<int>(ReadNumber(p, &IKVFileProperties::GetFlagA, 1)));
  v.flagB.SetValue(static_cast<int>(ReadNumber(p, &IKVFileProperties::GetFlagB, 1)));
  v.markIn.SetValue(static_cast<int>(ReadNumber(p, &IKVFileProperties::GetStart, 0)));
  // One length sets both mark-out and duration, so the selection reaches to the end of the file.
  // If it cannot be read it is 0, which OpenFile turns into KV_E_DAMAGED.
  const int length = static_cast<int>(ReadNumber(p, &IKVFileProperties::GetLength, 0));
  v.markOut.SetValue(length);
  v.duration.SetValue(length);
  v.position.SetValue(0);
  bool ok = false;
  v.hasVideo.SetValue(static_cast<int>(ReadNumber(p, &IKVFileProperties::GetHasVideo, 0, &ok)));
  if (ok) {
    std::uint32_t width = 0, height = 0;
    if (SUCCEEDED(p->GetVideoSize(&width, &height))) {
      // Only the low 16 bits are kept: 0x00010280 would become 0x0280, a width of 640.
      v.videoWidth.SetValue(static_cast<int>(width & 0xFFFF));
      v.videoHeight.SetValue(static_cast<int>(height & 0xFFFF));
    }
  }
  v.furtherValue.SetValue(static_cast<int>(ReadNumber(p, &IKVFileProperties::GetFurtherValue, 0)));
  for (auto [value, get] : {std::pair{&v.keywords, &IKVFileProperties::GetKeywords},
                            std::pair{&v.description, &IKVFileProperties::GetDescription}}) {
    // Emptied first, so that after a failed read the value is empty and not whatever was left in
    // the buffer.
    value->SetValue(CRefString());
    const CRefString text = ReadText(p, get, &ok);
    if (ok) value->SetValue(text);
  }
  // The flag is held inverted: 0 in the file is true here, and the fallback of 1 makes an
  // unreadable flag false. WriteClipInfo inverts it back.
  v.flagC.SetValue(ReadNumber(p, &IKVFileProperties::GetFlagC, 1) == 0);
  const std::uint32_t rating = ReadNumber(p, &IKVFileProperties::GetRating, 0, &ok);
  v.contentRating.SetValue(ok ? RatingIndexOf(rating) : 0);
  return S_OK;
}

// Sets the values on the properties object and stops at the first failure; SaveDocument's later
// Write call is what produces the file. The marks are passed on only with writeSelection, which
// SaveDocument sets when the result is to be cut.
HRESULT App::WriteClipInfo(IKVFileProperties* p, bool writeSelection) {
  if (!p) return kvtools::KV_E_NOTHING;
  const DocumentValues& v = values_;
  HRESULT hr = p->SetTitle(v.title.GetValue().c_str());
  if (SUCCEEDED(hr)) hr = p->SetAuthor(v.author.GetValue().c_str());
  if (SUCCEEDED(hr)) hr = p->SetCopyright(v.copyright.GetValue().c_str());
  if (SUCCEEDED(hr)) hr = p->SetFlagA(static_cast<std::uint32_t>(v.flagA.GetValue()));
  if (SUCCEEDED(hr)) hr = p->SetFlagB(static_cast<std::uint32_t>(v.flagB.GetValue()));
  if (SUCCEEDED(hr) && writeSelection) {
    hr = p->SetSelectionStart(static_cast<std::uint32_t>(v.markIn.GetValue()));
    if (SUCCEEDED(hr)) hr = p->SetSelectionEnd(static_cast<std::uint32_t>(v.markOut.GetValue()));
  }
  if (SUCCEEDED(hr)) hr = p->SetKeywords(v.keywords.GetValue().c_str());
  if (SUCCEEDED(hr)) hr = p->SetDescription(v.description.GetValue().c_str());
  if (SUCCEEDED(hr)) hr = p->SetFlagC(v.flagC.GetValue() ? 0 : 1);
  const int rating = v.contentRating.GetValue();
  // Index 0 stands for no usable rating, so the file object's own rating is not touched. As codes
  // 6 to 8 all read as index 6, a file with code 8 is saved with 6.
  if (SUCCEEDED(hr) && rating >= 1 && rating <= 6) hr = p->SetRating(static_cast<std::uint32_t>(rating));
  return hr;
}

// Fills the document values from the file object, then reads the edit points and hands the file to
// the player. A non-null table_ is the mark of an open document, so the failure path must leave it
// null. Asking about unsaved changes is left to the callers.
HRESULT App::OpenFile(const CFileSpec& spec, bool temporary) {
  WriteLog(0, "CGuiEditor::OpenFile(fspecProjectFile=\"%s\", bFileIsTemporary=%d)", spec.GetPath().c_str(),
           temporary ? 1 : 0);
  // Only one document at a time: the caller closes the last one first.
  if (table_ || !spec.IsValid()) {
    WriteLog(0, "CGuiEditor::OpenFile() failed, res = 0x%08lx", static_cast<unsigned long>(E_FAIL));
    return E_FAIL;
  }
  WriteLog(0, "CGuiEditor::OpenFile(): calling GetNewKVFileObj()");
  KVFileObjects objects;
  HRESULT hr = GetNewKVFileObj(spec, &objects.file, &objects.properties);
  if (SUCCEEDED(hr)) {
    // Set only once the file object exists; the failure branch below compares this path to see
    // whether there is anything to undo.
    values_.currentFile.SetSpec(spec);
    WriteLog(0, "CGuiEditor::OpenFile(): calling ExtractKVFileInfo()");
    ExtractKVFileInfo(objects.properties);
    // Given up before the table reader and the player open the same path.
    objects.Release();
    if (values_.duration.GetValue() == 0) hr = kvtools::KV_E_DAMAGED;
  }
  if (SUCCEEDED(hr)) {
    values_.temporary.SetValue(temporary);
    // The file now open is no longer a leftover to delete.
    if (values_.temporaryDocument.GetSpec().IsSamePath(spec)) values_.temporaryDocument.SetValue(CRefString());
    // The values written while extracting mark the document modified, so the flag is cleared after
    // them.
    values_.modified.SetValue(false);
    // With nothrow a failed allocation gives null, which becomes an ordinary error code instead of
    // an exception that would skip the cleanup below.
    table_.reset(new (std::nothrow) editor::CKVEditPointTable);
    if (!table_) hr = E_OUTOFMEMORY;
  }
  if (SUCCEEDED(hr)) {
    WriteLog(0, "CGuiEditor::OpenFile(): reading edit points");
    hr = table_->Read(spec.GetPath().c_str());
    if (FAILED(hr)) table_.reset();
  }
  if (FAILED(hr)) {
    // No half-open document: what was read of the file goes again, and the
    // file is not taken for a temporary one to delete.
    if (values_.currentFile.GetSpec().IsSamePath(spec)) {
      values_.temporary.SetValue(false);
      CloseDocument();
    }
    WriteLog(0, "CGuiEditor::OpenFile() failed, res = 0x%08lx", static_cast<unsigned long>(hr));
    return hr;
  }
  values_.viewScale.SetValue(1.0);
  values_.viewOrigin.SetValue(0.0);
  WriteLog(0, "CGuiEditor::OpenFile(): configuring player window");
  if (values_.hasVideo.GetValue()) {
    ShowVideo();
  } else {
    ShowPicture(IDB_NO_VIDEO);
  }
  WriteLog(0, "CGuiEditor::OpenFile(): calling SetFile()");
  if (previewer_) previewer_->SetFile(spec.GetPath().c_str(), static_cast<ULONG>(values_.duration.GetValue()));
  WriteLog(0, "CGuiEditor::OpenFile(): calling HandleSeek()");
  // What was set so far propagates before the seek.
  BetweenBatches([this] { SeekTo(0); });
  WriteLog(0, "CGuiEditor::OpenFile() succeeded, res = 0x%08lx", 0ul);
  return S_OK;
}

void App::ShowVideo() {
  if (!controls_) return;
  controls_->Picture().Show(FALSE);
  controls_->VideoWindow().Show(TRUE);
}

void App::ShowPicture(UINT bitmapId) {
  if (!controls_) return;
  // The bitmap is replaced before the picture is shown, so the previous one does not appear first.
  controls_->Picture().SetImageResource(ProgramResource(bitmapId));
  controls_->VideoWindow().Show(FALSE);
  controls_->Picture().Show(TRUE);
}

void App::HidePlayerWindows() {
  if (!controls_) return;
  controls_->VideoWindow().Show(FALSE);
  controls_->Picture().Show(FALSE);
}

// Discards the document without asking; callers that must protect changes call QuerySaveChanges
// first. The result is S_OK in every case.
HRESULT App::CloseDocument() {
  // The player lets go of its file before any file is removed below, since Windows may refuse to
  // delete one that is open.
  if (previewer_) previewer_->CloseFile();
  awaitingStopTime_ = false;
  DocumentValues& v = values_;
  // A temporary document is not deleted on closing but remembered, because OpenFileCommand may
  // have to reopen it when the next file fails to open. There is room for one, so an earlier
  // remembered file is deleted first. OpenFile empties the slot if that path is opened again.
  if (v.temporary.GetValue()) {
    if (v.temporaryDocument.IsSet()) DeleteTemporaryDocument();
    v.temporaryDocument.SetValue(v.currentFile.GetValue());
    v.temporary.SetValue(false);
  }
  for (CFileValue* file : {&v.currentFile, &v.fileToAppend, &v.imageMapToMerge, &v.eventsToMerge})
    file->SetValue(CRefString());
  for (auto* text : {&v.title, &v.author, &v.copyright, &v.keywords, &v.description, &v.videoInfo})
    text->SetValue(CRefString());
  for (auto* time : {&v.markIn, &v.markOut, &v.position, &v.duration}) time->SetValue(0);
  // Comes after the resets above, as writing those values marks the document modified.
  v.modified.SetValue(false);
  DeleteAccuratePreviewFile();
  table_.reset();
  HidePlayerWindows();
  return S_OK;
}

void App::NewDocument() {
  CloseDocument();
  // CloseDocument hides both player windows, so the logo can be shown only after it.
  ShowPicture(IDB_LOGO);
}

// The slot is emptied even if the file could not be removed or was spared as the held original; in
// the latter case RunEditOperation removes the file at its end.
HRESULT App::DeleteTemporaryDocument() {
  CFileValue& slot = values_.temporaryDocument;
  if (!slot.IsSet()) return S_OK;
  HRESULT hr = S_OK;
  // The original of a running edit stays until the edit has succeeded.
  if (!slot.GetSpec().IsSamePath(heldOriginal_) && std::remove(slot.GetValue().c_str()) != 0) hr = E_FAIL;
  slot.SetValue(CRefString());
  return hr;
}

void App::DeleteAccuratePreviewFile() {
  if (!accurateFile_.IsValid()) return;
  // The player may have this file open, so it is stopped before the removal.
  StopPreview();
  std::remove(accurateFile_.GetPath().c_str());
  accurateFile_ = CFileSpec();
  accurateIn_ = accurateOut_ = 0;
}

void App::StopPreview() {
  if (previewer_) previewer_->Stop();
  SetPlayState(1);
}

// Writes the open document with its clip information and pending edits to the target, which may be
// the source itself. With cut the marks are passed on as the selection; with reopen the target
// becomes the open document. The sink may be null. controls_ must not be null: SaveWithProgress
// and RunEditOperation test it before they call.
HRESULT App::SaveDocument(const CFileSpec& target, bool cut, bool reopen, IEditorProgressSink* sink) {
  // Both are copied now because CloseDocument clears the values, and they are needed to go back to
  // the source if the target cannot be opened.
  const bool wasTemporary = values_.temporary.GetValue();
  const CFileSpec source = values_.currentFile.GetSpec();
  // The source is not held open while it is rewritten.
  if (previewer_) previewer_->CloseFile();
  KVFileObjects objects;
  HRESULT hr = GetNewKVFileObj(source, &objects.file, &objects.properties);
  if (FAILED(hr)) {
    RestorePreview();
    return hr;
  }
  bool attached = false;
  if (sink) {
    sink->AddRef();
    attached = SUCCEEDED(objects.file->AttachProgress(sink));
  }
  hr = WriteClipInfo(objects.properties, cut);
  const std::pair<CFileValue*, HRESULT (STDMETHODCALLTYPE IKVFile::*)(const char*)> edits[] = {
      {&values_.fileToAppend, &IKVFile::Append},
      {&values_.eventsToMerge, &IKVFile::MergeEvents},
      {&values_.imageMapToMerge, &IKVFile::MergeImageMap}};
  // Applied in the order append, events, image map. Values not set are skipped, and the first
  // failure keeps the remaining ones and the write from running.
  for (const auto& [pending, apply] : edits) {
    if (FAILED(hr) || !pending->IsSet()) continue;
    hr = (objects.file->*apply)(pending->GetValue().c_str());
  }
  if (SUCCEEDED(hr)) {
    // Saving onto the source is passed to Write as a null name, which is told apart here by an
    // empty string.
    const CRefString written = target.IsSamePath(source) ? CRefString() : target.GetPath();
    IKVFile* file = objects.file;
    hr = controls_->RunWithProgress([&] { return file->Write(written.IsEmpty() ? nullptr : written.c_str()); });
  }
  if (sink) {
    // Detached only if attaching succeeded, and before our own reference to the sink is dropped.
    if (attached) objects.file->DetachProgress();
    sink->Release();
  }
  // The file objects must be gone before the target or the source is opened again below.
  objects.Release();
  if (SUCCEEDED(hr) && reopen) {
    CloseDocument();
    hr = OpenFile(target, false);
    // Going back to the source does not turn the result into a success: the caller still gets the
    // error from opening the target.
    if (FAILED(hr)) OpenFile(source, wasTemporary);
    return hr;
  }
  // The document stays open: its file goes back to the preview.
  RestorePreview();
  return hr;
}

void App::RestorePreview() {
  // Without a table no document is open and there is nothing to give back to the player.
  if (!previewer_ || !table_) return;
  previewer_->SetFile(values_.currentFile.GetValue().c_str(), static_cast<ULONG>(values_.duration.GetValue()));
  // The picture at the time shown again, not the start the close left.
  ShowInPreview(values_.position.GetValue());
}

// Wraps SaveDocument in the progress display. The accurate flag only selects the text: a fixed one
// for the preview file, otherwise one with the target's file name.
HRESULT App::SaveWithProgress(const CFileSpec& target, bool cut, bool reopen, bool accurate) {
  if (!controls_) return kvtools::KV_E_NOTHING;
  controls_->OpenProgress();
  CRefString text;
  if (accurate) {
    text = LoadAppString(IDS_CREATING_ACCURATE);
  } else {
    editor::CMessageTemplate message;
    message.SetTemplate(LoadAppString(IDS_SAVING));
    message.SetArgument(1, target.GetFileName());
    text = message.Format();
  }
  controls_->SetProgressText(text.c_str());
  const HRESULT hr = SaveDocument(target, cut, reopen, controls_->GetProgressSink());
  controls_->CloseProgress();
  return hr;
}

// Success means the caller may go on: nothing was modified, the answer was No, or the save worked.
// Cancel and a failed save both come back as failures. A temporary document goes to SaveFileAs,
// since saving in place would only update the temporary file.
HRESULT App::QuerySaveChanges() {
  if (!values_.modified.GetValue()) return S_OK;
  switch (ShowMessageById(IDS_SAVE_CHANGES, kSaveQuestion)) {
    case IDNO: return S_OK;
    case IDYES: return values_.temporary.GetValue() ? SaveFileAs() : SaveFile();
    default: return E_FAIL;
  }
}

// An unmodified document counts as saved and is not written. Otherwise the selection is checked
// before any dialog appears.
HRESULT App::SaveFile() {
  if (!values_.modified.GetValue()) return S_OK;
  if (!HasValidSelection()) {
    ShowSaveError(values_.currentFile.GetSpec(), kvtools::KV_E_BAD_SELECTION);
    return kvtools::KV_E_BAD_SELECTION;
  }
  CFileSpec file = values_.currentFile.GetSpec();
  bool placeholder = false;
  if (!file.IsValid()) {
    const HRESULT chosen = ChooseSaveTarget(file, nullptr, placeholder);
    // Saving in place drops what lies outside the marks, so it is confirmed first: marks 0 to 4000
    // of 5000 ask, 0 to 5000 do not. Any answer but Yes fails, which also stops a caller such as
    // QuerySaveChanges.
    if (FAILED(chosen)) return chosen;
  } else if (values_.markIn.GetValue() != 0 || values_.markOut.GetValue() != values_.duration.GetValue()) {
    if (ShowMessageById(IDS_CUT_QUESTION, kCutQuestion) != IDYES) return E_FAIL;
  }
  preferences_.projectFolder = file.GetFolder();
  return SaveAndReopen(file, placeholder);
}

// Unlike SaveFile it does not look at the modified flag, so an unchanged document can be written
// under another name.
HRESULT App::SaveFileAs() {
  ClampMarks();
  if (!HasValidSelection()) {
    ShowSaveError(values_.currentFile.GetSpec(), kvtools::KV_E_BAD_SELECTION);
    return kvtools::KV_E_BAD_SELECTION;
  }
  // A temporary document has only a generated file name, which is not proposed to the user.
  const bool named = values_.currentFile.IsSet() && !values_.temporary.GetValue();
  // By the name the user knows, never its 8.3 alias; none proposes "untitled.kv".
  const std::wstring proposed = named ? LongFileName(values_.currentFile.GetValue().c_str()) : std::wstring();
  CFileSpec chosen;
  bool placeholder = false;
  const HRESULT hr = ChooseSaveTarget(chosen, proposed.c_str(), placeholder);
  if (FAILED(hr)) return hr;
  return SaveAndReopen(chosen, placeholder);
}

HRESULT App::ChooseSaveTarget(CFileSpec& chosen, const wchar_t* proposed, bool& placeholder) {
  const HRESULT hr =
      controls_->RunFileDialog(Controls::kSaveMediaFile, chosen, preferences_.projectFolder, proposed, &placeholder);
  // E_FAIL passes without a message; any other failure is shown here, so callers simply return the
  // code.
  if (FAILED(hr) && hr != E_FAIL) ShowSaveError(chosen, hr);
  return hr;
}

// The target is noted in placeholder_ only if the dialog created it, so that a failed save can
// take the empty file away while a file that was there before is left alone. A cancelled save
// cleans up in the same way but shows no error.
HRESULT App::SaveAndReopen(const CFileSpec& target, bool placeholder) {
  placeholder_ = placeholder ? target : CFileSpec();
  const HRESULT hr = SaveWithProgress(target, true, true, false);
  if (SUCCEEDED(hr)) {
    placeholder_ = CFileSpec();
    values_.modified.SetValue(false);
    return hr;
  }
  RemovePlaceholder();
  if (hr != kvtools::KV_E_CANCELLED) ShowSaveError(target, hr);
  return hr;
}

void App::RemovePlaceholder() {
  if (!placeholder_.IsValid()) return;
  // Still empty, the file is the dialog's: a write that ended replaced it
  // whole.
  const std::string path = placeholder_.GetPath().c_str();
  WIN32_FILE_ATTRIBUTE_DATA data;
  // Both halves of the size must be 0: a file of exactly 4 GiB has a low half of 0 and a high half
  // of 1. If the attributes cannot be read, nothing is deleted.
  if (GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) && data.nFileSizeLow == 0 &&
      data.nFileSizeHigh == 0)
    DeleteFileA(path.c_str());
  placeholder_ = CFileSpec();
}

// An invalid spec asks for the file in a dialog; a valid one is opened directly. The old document
// is closed only after the save question and the dialog are through, and it is reopened if the new
// file fails to open.
HRESULT App::OpenFileCommand(const CFileSpec& requested) {
  StopPreview();
  const CFileSpec previous = values_.currentFile.GetSpec();
  const bool previousTemporary = values_.temporary.GetValue();
  HRESULT hr = QuerySaveChanges();
  if (FAILED(hr)) return hr;
  CFileSpec spec = requested;
  if (!spec.IsValid()) {
    // The dialog works on a copy, so the remembered folder changes only once a file has been
    // opened from it.
    CFileSpec folder = preferences_.projectFolder;
    if (FAILED(controls_->RunFileDialog(Controls::kOpenMediaFile, spec, folder))) return E_FAIL;
  }
  CloseDocument();
  hr = OpenFile(spec, false);
  if (SUCCEEDED(hr)) {
    preferences_.projectFolder = spec.GetFolder();
    return S_OK;
  }
  ShowOpenError(spec, hr);
  // If the previous document cannot be restored either, an empty one is shown. The result is still
  // the error of the requested file.
  if (!previous.IsValid() || FAILED(OpenFile(previous, previousTemporary))) NewDocument();
  return hr;
}

// Applies the pending values by saving into a temporary file and opening that as the document.
// With an append and marks inside the file there are two passes: with marks 2000 and 6000 of
// 10000, the first file holds only the cut selection, and the second is that file with the append
// and merges applied. Otherwise only the second pass runs. After a failure the original is opened
// again.
HRESULT App::RunEditOperation(const char* title, const char* fileName) {
  if (!controls_) return kvtools::KV_E_NOTHING;
  DocumentValues& v = values_;
  const bool wasTemporary = v.temporary.GetValue();
  const bool wasModified = v.modified.GetValue();
  const CFileSpec original = v.currentFile.GetSpec();
  // A temporary original holds the user's only copy of earlier edits: no
  // close may delete it before this edit has succeeded.
  heldOriginal_ = wasTemporary ? original : CFileSpec();
  controls_->OpenProgress();
  editor::CMessageTemplate message;
  message.SetTemplate(LoadAppString(IDS_EDIT_PROGRESS));
  message.SetArgument(1, title);
  message.SetArgument(2, fileName);
  controls_->SetProgressText(message.Format().c_str());

  HRESULT hr = S_OK;
  CRefString firstName, secondName;
  const bool partial = v.markIn.GetValue() > 0 || v.markOut.GetValue() < v.duration.GetValue();
  if (partial && v.fileToAppend.IsSet()) {
    // Copied and then cleared so that the first SaveDocument makes only the cut. They are set
    // again after OpenFile, because CloseDocument would have emptied them.
    const CRefString pending[] = {v.fileToAppend.GetValue(), v.imageMapToMerge.GetValue(), v.eventsToMerge.GetValue()};
    for (CFileValue* file : {&v.fileToAppend, &v.imageMapToMerge, &v.eventsToMerge}) file->SetValue(CRefString());
    // The first pass takes 0 to 35 of the progress display and the second 35 to 100, so the bar
    // does not start over between them.
    controls_->SetProgressRange(0, 35);
    editor::MakeTempFileName(firstName, ".kv", nullptr);
    hr = firstName.IsEmpty() ? E_FAIL : SaveDocument(CFileSpec(firstName), true, false, controls_->GetProgressSink());
    if (FAILED(hr)) {
      firstName.Empty();
    } else {
      CloseDocument();
      hr = OpenFile(CFileSpec(firstName), true);
      if (SUCCEEDED(hr)) {
        v.fileToAppend.SetValue(pending[0]);
        v.imageMapToMerge.SetValue(pending[1]);
        v.eventsToMerge.SetValue(pending[2]);
      }
    }
    controls_->SetProgressRange(35, 100);
  }
  if (SUCCEEDED(hr)) {
    editor::MakeTempFileName(secondName, ".kv", nullptr);
    // Saved without a cut: a selection that matters to an append was already cut in the first
    // pass. SaveDocument applies the pending values here.
    hr = secondName.IsEmpty() ? E_FAIL : SaveDocument(CFileSpec(secondName), false, false, controls_->GetProgressSink());
    if (SUCCEEDED(hr)) {
      CloseDocument();
      hr = OpenFile(CFileSpec(secondName), true);
    }
    // The result exists only in a temporary file, so the user must be asked to save it. OpenFile
    // has just cleared the flag, hence the order.
    if (SUCCEEDED(hr)) v.modified.SetValue(true);
  }
  if (FAILED(hr)) {
    // Reopens the original with the temporary and modified flags it had before, as OpenFile would
    // otherwise leave it unmodified.
    if (SUCCEEDED(CloseDocument()) && SUCCEEDED(OpenFile(original, wasTemporary))) v.modified.SetValue(wasModified);
    if (!secondName.IsEmpty()) std::remove(secondName.c_str());
  }
  if (!firstName.IsEmpty()) {
    std::remove(firstName.c_str());
    // The second CloseDocument remembered the first pass's file for deletion; it is gone now, so
    // the slot must not name it any longer.
    if (v.temporaryDocument.GetSpec().IsSamePathAs(firstName.c_str())) v.temporaryDocument.SetValue(CRefString());
  }
  // The edit is done: a temporary original that is no longer open or
  // remembered for deletion has served its turn.
  const bool originalKept = v.currentFile.GetSpec().IsSamePath(original) ||
                            v.temporaryDocument.GetSpec().IsSamePath(original);
  // After one pass the original is still in the temporaryDocument slot and is left for a later
  // close to delete. After two passes the first pass's file has pushed it out of the slot, where
  // it was spared as the held original, so it is deleted here.
  if (heldOriginal_.IsValid() && !originalKept) std::remove(original.GetPath().c_str());
  heldOriginal_ = CFileSpec();
  controls_->CloseProgress();
  return hr;
}

// Cuts the selection into a temporary file and plays that. The file is kept with the marks it was
// made for and is played again until they change; CloseDocument removes it.
HRESULT App::PlaySelectionAccurate() {
  if (!previewer_) return S_OK;
  const int in = values_.markIn.GetValue(), out = values_.markOut.GetValue();
  auto play = [this] {
    // The cut begins at the keyframe at or after mark-in, the picture the
    // preview shows there: its time 0 is that keyframe's.
    double keyframe = accurateIn_;
    // Compared with S_OK itself, since KV_S_NO_POINT also counts as success; without a keyframe
    // the mark-in time is used.
    if (!table_ || table_->SearchKeyframes(accurateIn_, &keyframe, editor::kSearchAtOrAfter) != S_OK)
      keyframe = accurateIn_;
    const ULONG start = static_cast<ULONG>(keyframe);
    // The file's own times start at 0, so the end is counted from the keyframe. With mark-in 1000,
    // its keyframe at 1200 and mark-out 5000, it plays 0 to 3800 and passes 1200 as the start
    // within the document.
    const HRESULT played = previewer_->PlayTemp(accurateFile_.GetPath().c_str(), 0, accurateOut_ - start, start);
    if (SUCCEEDED(played)) SetPlayState(2);
    return played;
  };
  if (accurateFile_.IsValid() && accurateIn_ == in && accurateOut_ == out) return play();
  // Remains the result, and is shown below, when the selection is not valid.
  HRESULT hr = kvtools::KV_E_BAD_SELECTION;
  if (HasValidSelection()) {
    DeleteAccuratePreviewFile();
    CRefString name;
    editor::MakeTempFileName(name, ".kv", nullptr);
    // Cut but not reopened, so the document on screen stays the open one.
    hr = name.IsEmpty() ? E_FAIL : SaveWithProgress(CFileSpec(name), true, false, true);
    if (SUCCEEDED(hr)) {
      accurateFile_ = CFileSpec(name);
      accurateIn_ = values_.markIn.GetValue();
      accurateOut_ = values_.markOut.GetValue();
      play();
      return S_OK;
    }
    // A cancelled save is the user's own choice and gets no message.
    if (hr == kvtools::KV_E_CANCELLED) return hr;
  }
  ShowSaveError(values_.currentFile.GetSpec(), hr);
  return hr;
}

// On failure the buffer may hold nothing useful, so callers must check the result before showing
// it, as RunPendingEdit does.
HRESULT App::GetEditErrorText(HRESULT code, char* buffer, int size) {
  IUnknown* object = nullptr;
  HRESULT hr = editor::CreateToolsDllObject(tools_, editor::kEditingToolsId, "KSOCreateKVEdit",
                                            reinterpret_cast<void**>(&object));
  if (FAILED(hr)) return hr;
  IKVEdit* edit = nullptr;
  hr = object->QueryInterface(IID_IKVEdit, reinterpret_cast<void**>(&edit));
  if (SUCCEEDED(hr)) {
    hr = edit->GetErrorText(code, buffer, static_cast<std::uint32_t>(size));
    edit->Release();
  }
  object->Release();
  return hr;
}

namespace {
struct ErrorText {
  HRESULT code;
  UINT string;
};

// The first matching row wins; a code without a row gets the general fallback text.
UINT StringFor(const ErrorText* table, size_t count, HRESULT code, UINT fallback) {
  for (size_t i = 0; i < count; ++i) {
    if (table[i].code == code) return table[i].string;
  }
  return fallback;
}
}  // namespace

// Two codes, KV_E_FILE and KV_E_NOT_FOUND, share the text for a missing file. The path fills
// argument 1 of the chosen template.
void App::ShowOpenError(const CFileSpec& spec, HRESULT code) {
  static constexpr ErrorText kTexts[] = {{kvtools::KV_E_FILE, IDS_OPEN_MISSING},
                                         {kvtools::KV_E_NOT_FOUND, IDS_OPEN_MISSING},
                                         {kvtools::KV_E_DAMAGED, IDS_OPEN_NOT_EDITABLE},
                                         {kvtools::KV_E_TOO_LARGE, IDS_OPEN_TOO_LARGE},
                                         {E_OUTOFMEMORY, IDS_OPEN_NO_MEMORY}};
  editor::CMessageTemplate message;
  message.SetTemplate(LoadAppString(StringFor(kTexts, std::size(kTexts), code, IDS_OPEN_FAILED)));
  message.SetArgument(1, spec.GetPath());
  ShowMessage(message.Format().c_str(), kStopIcon);
}

void App::ShowSaveError(const CFileSpec& spec, HRESULT code) {
  // What is missing is the file saved from, not the one written.
  if (code == kvtools::KV_E_NOT_FOUND) return ShowOpenError(values_.currentFile.GetSpec(), code);
  // KV_E_FILE means a failed write here, while ShowOpenError reports the same code as a missing
  // file, so the two tables cannot be merged.
  static constexpr ErrorText kTexts[] = {{kvtools::KV_E_EMPTY_SELECTION, IDS_SAVE_TOO_SHORT},
                                         {kvtools::KV_E_FILE, IDS_SAVE_WRITE_FAILED},
                                         {kvtools::KV_E_DISK_FULL, IDS_SAVE_DISK_FULL},
                                         {kvtools::KV_E_BAD_SELECTION, IDS_SAVE_BAD_MARKS},
                                         {kvtools::KV_E_IN_USE, IDS_SAVE_LOCKED},
                                         {kvtools::KV_E_TOO_LARGE, IDS_SAVE_TOO_LARGE},
                                         {E_OUTOFMEMORY, IDS_SAVE_NO_MEMORY}};
  editor::CMessageTemplate message;
  message.SetTemplate(LoadAppString(StringFor(kTexts, std::size(kTexts), code, IDS_SAVE_FAILED)));
  message.SetArgument(1, spec.GetPath());
  ShowMessage(message.Format().c_str(), kStopIcon);
}
