#pragma once
// The editor's preview controller: plays the open file whole, or a range of
// it through an address with start and end times, holds back a seek until
// the file is open, and reports positions (offset to the file's time), the
// video's size and the end of playback to one listener, the application.
#include <windows.h>

#include <string>

#include "app/FilePreviewer.h"
#include "app/PreviewCallback.h"

// The application's side. Times are milliseconds in the file.
class IPreviewListener {
 public:
  virtual void OnPreviewPosition(ULONG milliseconds) = 0;
  virtual void OnPreviewVideoSize(LONG oldWidth, LONG oldHeight, const SIZE* newSize) = 0;
  virtual void OnPreviewStopped() = 0;

 protected:
  ~IPreviewListener() = default;
};

class CGuiEdPreviewer final : public IPreviewCallback {
 public:
  CGuiEdPreviewer() = default;
  CGuiEdPreviewer(const CGuiEdPreviewer&) = delete;
  CGuiEdPreviewer& operator=(const CGuiEdPreviewer&) = delete;
  // Closes the previewer (the engine holds it through its sinks until then)
  // and releases it.
  ~CGuiEdPreviewer();

  // Makes and starts the previewer; on failure nothing is kept.
  HRESULT Init();
  // Not held.
  void SetListener(IPreviewListener* listener) { listener_ = listener; }
  HRESULT AttachWindow(HWND window);
  // Closes what is open and takes `fileSpec`, whose duration is the
  // default end of a range.
  HRESULT SetFile(const char* fileSpec, ULONG duration);
  HRESULT CloseFile();
  // The whole file from `start` when neither `end` nor the default end is
  // set; else the range from `start` to `end` (or the default end).
  HRESULT Play(ULONG start, ULONG end);
  HRESULT Seek(ULONG milliseconds);
  // Plays a range of another file whose time 0 lies at `offset` on the time
  // line shown; positions are reported on that time line.
  HRESULT PlayTemp(const char* fileSpec, ULONG start, ULONG end, ULONG offset);
  // Pauses where it is.
  HRESULT Stop();

  // The previewer, while there is one (not referenced).
  CTKVFilePreviewer* GetPreviewer() const { return previewer_; }

  HRESULT OnPosLength(ULONG position, ULONG length) override;
  HRESULT OnPresentationOpened() override;
  HRESULT OnPresentationClosed() override { return S_OK; }
  HRESULT OnStatisticsChanged() override { return S_OK; }
  HRESULT OnPreSeek(ULONG, ULONG) override { return S_OK; }
  HRESULT OnPostSeek(ULONG oldTime, ULONG newTime) override;
  HRESULT OnStop() override;
  HRESULT OnPause(ULONG time) override;
  HRESULT OnBegin(ULONG time) override;
  HRESULT OnBuffering(ULONG, UINT16) override { return S_OK; }
  HRESULT OnContacting(const char*) override { return S_OK; }
  HRESULT ErrorOccurred(UINT8, ULONG, ULONG, const char*, const char*) override { return S_OK; }
  HRESULT ChangingSize(LONG oldWidth, LONG oldHeight, const SIZE* newSize) override;

 private:
  HRESULT Internal_OpenCurrentFile();
  HRESULT Internal_OpenTempFile(const std::string& fileSpec, ULONG start, ULONG end, ULONG offset);
  void Internal_CloseFile();
  void Report(ULONG time);
  void Release();

  CTKVFilePreviewer* previewer_ = nullptr;  // one reference held
  IPreviewListener* listener_ = nullptr;
  std::string currentSpec_;
  bool currentOpen_ = false;
  ULONG defaultEnd_ = 0;
  bool rangePlaying_ = false;
  ULONG rangeEnd_ = 0;
  bool waitingForOpen_ = false;
  bool delayedSeekPending_ = false;
  ULONG delayedSeek_ = 0;
  std::string tempSpec_;
  ULONG offset_ = 0;
};
