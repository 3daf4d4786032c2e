#pragma once
// The log system's file writer (file3290.dll in the encoder SDK's folder,
// entry "CreateFileObserver"): an observer of the log system that writes the
// messages passing its level mask and functional areas to a file. Texts are
// framework text objects; the getters hand out a new one.
#include <unknwn.h>

#include "core/com/Guid.h"
#include "interfaces/TextObject.h"

OSTREL_GUID(IID_IKSOLogFileObserver, 0x3E8B5C21, 0x6A47, 0x4F1D, 0x9C, 0x52, 0x7B, 0x1E, 0x08, 0xD4, 0x33, 0xA6);

// Roll intervals of SetRollTime.
enum LogRollInterval : LONG { kRollMonthly = 0, kRollDaily = 1, kRollWeekly = 2, kRollHourly = 3 };

struct IKSOLogFileObserver : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetFileName(ITextObject* name) = 0;      // 3
  virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0;                         // 4
  virtual HRESULT STDMETHODCALLTYPE SetLevelMask(ULONG mask) = 0;            // 5
  // 6: "all", or "source:code" pairs joined by ",".
  virtual HRESULT STDMETHODCALLTYPE SetFunctionalAreas(ITextObject* areas) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved7() = 0;                         // 7
  virtual HRESULT STDMETHODCALLTYPE SetShortFormat(LONG on) = 0;             // 8
  virtual HRESULT STDMETHODCALLTYPE SetSeparator(char separator) = 0;        // 9
  virtual HRESULT STDMETHODCALLTYPE SetRollSize(LONG megabytes) = 0;         // 10
  // 11: (interval, 0, 1, 0); (0, 0, 0, 0) for none.
  virtual HRESULT STDMETHODCALLTYPE SetRollTime(LONG interval, LONG reserved1, LONG enable, LONG reserved2) = 0;
  // 12: a running writer goes on in the new file.
  virtual HRESULT STDMETHODCALLTYPE SwitchFile(ITextObject* name) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetPreviousFileName(ITextObject* name) = 0;  // 13
  virtual HRESULT STDMETHODCALLTYPE GetFileName(ITextObject** name) = 0;         // 14
  virtual HRESULT STDMETHODCALLTYPE GetPreviousFileName(ITextObject** name) = 0; // 15
  virtual HRESULT STDMETHODCALLTYPE Stop() = 0;                                  // 16
  virtual HRESULT STDMETHODCALLTYPE SetDebug(LONG on) = 0;                       // 17
};

OSTREL_INTERFACE_ID(IKSOLogFileObserver, IID_IKSOLogFileObserver);

using CreateFileObserverProc = HRESULT(__cdecl*)(IKSOLogFileObserver** observer);
