#pragma once
// What the file previewer tells its owner: the engine's playback events and
// errors, and the video's size changes. Times are milliseconds.
#include <windows.h>

class IPreviewCallback {
 public:
  virtual HRESULT OnPosLength(ULONG position, ULONG length) = 0;
  virtual HRESULT OnPresentationOpened() = 0;
  virtual HRESULT OnPresentationClosed() = 0;
  virtual HRESULT OnStatisticsChanged() = 0;
  virtual HRESULT OnPreSeek(ULONG oldTime, ULONG newTime) = 0;
  virtual HRESULT OnPostSeek(ULONG oldTime, ULONG newTime) = 0;
  virtual HRESULT OnStop() = 0;
  virtual HRESULT OnPause(ULONG time) = 0;
  virtual HRESULT OnBegin(ULONG time) = 0;
  virtual HRESULT OnBuffering(ULONG flags, UINT16 percentComplete) = 0;
  virtual HRESULT OnContacting(const char* hostName) = 0;
  virtual HRESULT ErrorOccurred(UINT8 severity, ULONG code, ULONG userCode, const char* userText,
                                const char* moreInfoUrl) = 0;
  virtual HRESULT ChangingSize(LONG oldWidth, LONG oldHeight, const SIZE* newSize) = 0;

 protected:
  ~IPreviewCallback() = default;
};
