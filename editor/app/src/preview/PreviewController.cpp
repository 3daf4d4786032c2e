/*
 * Controls previewing for the editor on top of CTKVFilePreviewer, with two ways to open media. The
 * current file, set by SetFile, is opened whole on demand and can be sought; a temp file is opened
 * with a time range in its URL and its positions start at 0. One of them is open at a time, and
 * Internal_CloseFile ends either. Engine events come back through the callback methods, which turn
 * positions into absolute times with offset_ and pass them to listener_.
 */
#include "app/PreviewController.h"

#include <cstdio>

#include "media/EditorLog.h"
#include "preview/PreviewTrace.h"

namespace {

using previewtrace::Hex;
using previewtrace::kTrace;

int Dec(HRESULT hr) { return static_cast<int>(hr); }

}  // namespace

CGuiEdPreviewer::~CGuiEdPreviewer() { Release(); }

void CGuiEdPreviewer::Release() {
  if (previewer_ == nullptr) return;
  // Close has to come before Release: it takes down the player and the context, which hold
  // references to the previewer, so Release alone would not free it.
  previewer_->Close();
  previewer_->Release();
  previewer_ = nullptr;
}

HRESULT CGuiEdPreviewer::Init() {
  editor::WriteLog(kTrace, "CGuiEdPreviewer::Init()");
  if (previewer_ != nullptr) return S_OK;
  previewer_ = CreateOwnedObject<CTKVFilePreviewer>();
  HRESULT hr = previewer_ != nullptr ? S_OK : E_OUTOFMEMORY;
  editor::WriteLog(kTrace, "CGuiEdPreviewer::Init(): allocating previewer (res = %d (0x%08x))", Dec(hr), Hex(hr));
  if (SUCCEEDED(hr)) {
    hr = previewer_->Init();
    editor::WriteLog(kTrace, "CGuiEdPreviewer::Init(): initializing previewer (res = %d (0x%08x))", Dec(hr), Hex(hr));
  }
  if (SUCCEEDED(hr)) {
    hr = previewer_->SetCallback(this);
    editor::WriteLog(kTrace, "CGuiEdPreviewer::Init(): registering callback (res = %d (0x%08x))", Dec(hr), Hex(hr));
  }
  if (FAILED(hr)) {
    editor::WriteLog(kTrace, "CGuiEdPreviewer::Init(): failed (res = %d (0x%08x)), Destroying...", Dec(hr), Hex(hr));
    Release();
    editor::WriteLog(kTrace, "CGuiEdPreviewer::Init(): Destroyed");
  }
  editor::WriteLog(kTrace, "CGuiEdPreviewer::Init(): Done, res = %d (0x%08x)", Dec(hr), Hex(hr));
  return hr;
}

HRESULT CGuiEdPreviewer::AttachWindow(HWND window) {
  if (previewer_ == nullptr) return PREVIEW_E_NOT_READY;
  return previewer_->AttachWindow(window);
}

// Closes what is open and just notes the new file; opening waits for Play or Seek. The duration
// becomes the end for a Play that names none, and a duration of 0 makes such a Play open the whole
// file.
HRESULT CGuiEdPreviewer::SetFile(const char* fileSpec, ULONG duration) {
  editor::WriteLog(kTrace, "CGuiEdPreviewer::SetFile(fspec=\"%s\", nDuration=%d)", fileSpec != nullptr ? fileSpec : "",
                   static_cast<int>(duration));
  Internal_CloseFile();
  currentSpec_ = fileSpec != nullptr ? fileSpec : "";
  currentOpen_ = false;
  defaultEnd_ = duration;
  editor::WriteLog(kTrace, "CGuiEdPreviewer::SetFile: done");
  return S_OK;
}

HRESULT CGuiEdPreviewer::CloseFile() {
  editor::WriteLog(kTrace, "CGuiEdPreviewer::CloseFile()");
  Internal_CloseFile();
  currentSpec_.clear();
  editor::WriteLog(kTrace, "CGuiEdPreviewer::CloseFile: done");
  return S_OK;
}

// Opens the current file whole, or returns at once if it is open already. A temp file in use is
// closed first.
HRESULT CGuiEdPreviewer::Internal_OpenCurrentFile() {
  editor::WriteLog(kTrace, "CGuiEdPreviewer::Internal_OpenCurrentFile()");
  if (currentOpen_) return S_OK;
  HRESULT hr = PREVIEW_E_NOT_READY;
  if (!currentSpec_.empty() && previewer_ != nullptr) {
    Internal_CloseFile();
    editor::WriteLog(kTrace, "CGuiEdPreviewer::Internal_OpenCurrentFile(): calling OpenURL");
    hr = previewer_->OpenURL(currentSpec_.c_str());
    if (SUCCEEDED(hr)) {
      currentOpen_ = true;
      editor::WriteLog(kTrace, "CGuiEdPreviewer::Internal_OpenCurrentFile(): success, calling pause");
      previewer_->Pause();
      // Until OnPresentationOpened arrives, Seek stores its target instead of sending it.
      waitingForOpen_ = true;
    }
  }
  editor::WriteLog(kTrace, "CGuiEdPreviewer::Internal_OpenCurrentFile(): Done, res = %d (0x%08x)", Dec(hr), Hex(hr));
  return hr;
}

// Opens a file limited to a range written into the URL: start 1500 and end 4000 give
// "?start=1.500&end=4.000". With end 0 only the start is written, and with both 0 nothing is
// added. offset is what Report later adds to each position.
HRESULT CGuiEdPreviewer::Internal_OpenTempFile(const std::string& fileSpec, ULONG start, ULONG end, ULONG offset) {
  editor::WriteLog(kTrace, "CGuiEdPreviewer::Internal_OpenTempFile(fspec=\"%s\", nStart=%d, nEnd=%d, nOffset=%d)",
                   fileSpec.c_str(), static_cast<int>(start), static_cast<int>(end), static_cast<int>(offset));
  if (previewer_ == nullptr) return PREVIEW_E_NOT_READY;
  editor::WriteLog(kTrace, "CGuiEdPreviewer::Internal_OpenTempFile: closing files");
  Internal_CloseFile();
  // Times in seconds, to the millisecond.
  char range[80] = "";
  if (end != 0) {
    std::snprintf(range, sizeof range, "?start=%0.3lf&end=%0.3lf", start * 0.001, end * 0.001);
  } else if (start != 0) {
    std::snprintf(range, sizeof range, "?start=%0.3lf", start * 0.001);
  }
  const std::string url = fileSpec + range;
  editor::WriteLog(kTrace, "CGuiEdPreviewer::Internal_OpenTempFile: calling OpenURL");
  const HRESULT hr = previewer_->OpenURL(url.c_str());
  if (SUCCEEDED(hr)) {
    editor::WriteLog(kTrace, "CGuiEdPreviewer::Internal_OpenTempFile: success, setting up state");
    // Kept without the range, because CloseFile later needs the plain path.
    tempSpec_ = fileSpec;
    offset_ = offset;
  }
  editor::WriteLog(kTrace, "CGuiEdPreviewer::Internal_OpenTempFile(): Done, res = %d (0x%08x)", Dec(hr), Hex(hr));
  return hr;
}

// Ends whichever file is open and drops a waiting seek. The current file is only stopped; a temp
// file is also closed inside the engine. currentSpec_ stays, so the current file can be opened
// again.
void CGuiEdPreviewer::Internal_CloseFile() {
  editor::WriteLog(kTrace, "CGuiEdPreviewer::Internal_CloseFile()");
  if (previewer_ != nullptr) {
    if (currentOpen_ || !tempSpec_.empty()) {
      editor::WriteLog(kTrace, "CGuiEdPreviewer::Internal_CloseFile(): calling Stop");
      previewer_->Stop();
    }
    waitingForOpen_ = false;
    delayedSeekPending_ = false;
    if (!tempSpec_.empty()) {
      editor::WriteLog(kTrace, "CGuiEdPreviewer::Internal_CloseFile(): calling CloseFile");
      // Cleared first: the stop above may have come back here already.
      const std::string closing = std::move(tempSpec_);
      tempSpec_.clear();
      previewer_->CloseFile(closing.c_str());
      offset_ = 0;
    }
  }
  editor::WriteLog(kTrace, "CGuiEdPreviewer::Internal_CloseFile(): resetting 'current' file: it is now closed");
  currentOpen_ = false;
  editor::WriteLog(kTrace, "CGuiEdPreviewer::Internal_CloseFile(): done");
}

HRESULT CGuiEdPreviewer::Play(ULONG start, ULONG end) {
  editor::WriteLog(kTrace, "CGuiEdPreviewer::Play(nStart=%d, nEnd=%d)", static_cast<int>(start), static_cast<int>(end));
  HRESULT hr = PREVIEW_E_NOT_READY;
  if (previewer_ != nullptr && !currentSpec_.empty()) {
    // The whole file is opened only when neither the call nor SetFile gives an end.
    if (end == 0 && defaultEnd_ == 0) {
      editor::WriteLog(kTrace, "CGuiEdPreviewer::Play(): opening entire file");
      hr = Internal_OpenCurrentFile();
      if (SUCCEEDED(hr)) {
        editor::WriteLog(kTrace, "CGuiEdPreviewer::Play(): calling seek");
        // Seek and Play are queued behind the Pause from a fresh open, so they run in the order
        // pause, seek, play.
        hr = previewer_->Seek(start);
      }
      if (SUCCEEDED(hr)) {
        editor::WriteLog(kTrace, "CGuiEdPreviewer::Play(): calling play");
        hr = previewer_->Play();
      }
      if (SUCCEEDED(hr)) rangePlaying_ = false;
    } else {
      // With a duration of 10000, Play(2000, 0) plays 2000 to 10000: offset_ is 2000, rangeEnd_ is
      // 8000, and the final report is 10000.
      const ULONG rangeEnd = end != 0 ? end : defaultEnd_;
      editor::WriteLog(kTrace, "CGuiEdPreviewer::Play(): opening partial file");
      // Positions inside the range count from its start.
      hr = Internal_OpenTempFile(currentSpec_, start, rangeEnd, start);
      if (SUCCEEDED(hr)) {
        editor::WriteLog(kTrace, "CGuiEdPreviewer::Play(): calling play");
        hr = previewer_->Play();
      }
      if (SUCCEEDED(hr)) {
        rangePlaying_ = true;
        // Reported plus the offset: the range's absolute end.
        rangeEnd_ = rangeEnd - start;
      }
    }
  }
  editor::WriteLog(kTrace, "CGuiEdPreviewer::Play(): done (res = %d (0x%08x)", Dec(hr), Hex(hr));
  return hr;
}

// Works on the whole current file, so a temp file or range that is playing gets closed first.
HRESULT CGuiEdPreviewer::Seek(ULONG milliseconds) {
  editor::WriteLog(kTrace, "CGuiEdPreviewer::Seek(nMilliseconds=%d)", static_cast<int>(milliseconds));
  HRESULT hr = Internal_OpenCurrentFile();
  if (SUCCEEDED(hr)) {
    if (waitingForOpen_) {
      editor::WriteLog(kTrace, "CGuiEdPreviewer::Seek(): scheduling delayed seek");
      delayedSeekPending_ = true;
      // Only the last target is kept: Seek(1000) and then Seek(3000) before the file has opened
      // lead to one seek to 3000.
      delayedSeek_ = milliseconds;
    } else {
      editor::WriteLog(kTrace, "CGuiEdPreviewer::Seek(): calling seek");
      hr = previewer_->Seek(milliseconds);
    }
  }
  editor::WriteLog(kTrace, "CGuiEdPreviewer::Seek(): done (res = %d (0x%08x)", Dec(hr), Hex(hr));
  return hr;
}

HRESULT CGuiEdPreviewer::PlayTemp(const char* fileSpec, ULONG start, ULONG end, ULONG offset) {
  editor::WriteLog(kTrace, "CGuiEdPreviewer::PlayTemp(fspec=\"%s\", nStart=%d, nEnd=%d, nOffset=%d)",
                   fileSpec != nullptr ? fileSpec : "", static_cast<int>(start), static_cast<int>(end),
                   static_cast<int>(offset));
  if (fileSpec == nullptr || *fileSpec == '\0') return E_INVALIDARG;
  // Positions inside the range count from its start.
  HRESULT hr = Internal_OpenTempFile(fileSpec, start, end, offset + start);
  if (SUCCEEDED(hr)) {
    editor::WriteLog(kTrace, "CGuiEdPreviewer::PlayTemp(): calling play");
    hr = previewer_->Play();
  }
  if (SUCCEEDED(hr)) {
    rangePlaying_ = end != 0;
    rangeEnd_ = end > start ? end - start : 0;
  }
  editor::WriteLog(kTrace, "CGuiEdPreviewer::PlayTemp(): done (res = %d (0x%08x)", Dec(hr), Hex(hr));
  return hr;
}

// Pauses instead of stopping, so the file stays open. Clearing rangePlaying_ keeps a later OnStop
// from reporting the end of the range as reached.
HRESULT CGuiEdPreviewer::Stop() {
  editor::WriteLog(kTrace, "CGuiEdPreviewer::Stop()");
  rangePlaying_ = false;
  if (previewer_ == nullptr) return PREVIEW_E_NOT_READY;
  editor::WriteLog(kTrace, "CGuiEdPreviewer::Stop(): calling pause");
  const HRESULT hr = previewer_->Pause();
  editor::WriteLog(kTrace, "CGuiEdPreviewer::Stop(): done (res = %d (0x%08x)", Dec(hr), Hex(hr));
  return hr;
}

void CGuiEdPreviewer::Report(ULONG time) {
  // offset_ is 0 for the whole file, so its positions pass unchanged.
  if (listener_ != nullptr) listener_->OnPreviewPosition(offset_ + time);
}

HRESULT CGuiEdPreviewer::OnPosLength(ULONG position, ULONG) {
  Report(position);
  return S_OK;
}

HRESULT CGuiEdPreviewer::OnPostSeek(ULONG, ULONG newTime) {
  Report(newTime);
  return S_OK;
}

HRESULT CGuiEdPreviewer::OnPause(ULONG time) {
  Report(time);
  return S_OK;
}

HRESULT CGuiEdPreviewer::OnBegin(ULONG time) {
  Report(time);
  return S_OK;
}

HRESULT CGuiEdPreviewer::OnStop() {
  if (rangePlaying_) {
    // The last tick may fall short of the end, so the exact end is reported here. This has to come
    // before Internal_CloseFile, which sets offset_ back to 0.
    Report(rangeEnd_);
    rangePlaying_ = false;
  }
  Internal_CloseFile();
  if (listener_ != nullptr) listener_->OnPreviewStopped();
  return S_OK;
}

HRESULT CGuiEdPreviewer::OnPresentationOpened() {
  // The flag is set for the whole current file only; when a temp file opens, nothing is done here.
  if (waitingForOpen_) {
    waitingForOpen_ = false;
    if (delayedSeekPending_) {
      editor::WriteLog(kTrace, "CGuiEdPreviewer::OnPresentationOpened(): performing delayed Seek(%d)",
                       static_cast<int>(delayedSeek_));
      previewer_->Seek(delayedSeek_);
      delayedSeekPending_ = false;
    }
  }
  return S_OK;
}

HRESULT CGuiEdPreviewer::ChangingSize(LONG oldWidth, LONG oldHeight, const SIZE* newSize) {
  if (listener_ != nullptr) listener_->OnPreviewVideoSize(oldWidth, oldHeight, newSize);
  return S_OK;
}
