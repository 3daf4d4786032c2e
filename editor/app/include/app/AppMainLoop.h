#pragma once
// The editor's one message loop: it runs the main dialog modelessly, drains
// the queue, then pauses 100 ms, until told to quit, and hands files dropped
// on the main dialog to its owner.
#include <windows.h>
#include <shellapi.h>

#include <memory>
#include <vector>

#include "media/FileSpec.h"
#include "media/SyncEvent.h"
#include "qvgui/QVDialog.h"

// The dropped files, in the order the shell gave them.
using CFileSpecList = std::vector<editor::CFileSpec>;

class IDroppedFilesSink {
 public:
  virtual void OnDroppedFiles(CFileSpecList& files) = 0;

 protected:
  ~IDroppedFilesSink() = default;
};

class CAppMainLoop {
 public:
  CAppMainLoop();
  CAppMainLoop(const CAppMainLoop&) = delete;
  CAppMainLoop& operator=(const CAppMainLoop&) = delete;
  ~CAppMainLoop() { Term(); }

  // Makes the pause's event; E_OUTOFMEMORY without it.
  HRESULT Init();
  HRESULT SetAccelerators(UINT id);
  // Without an owner dropped files are dropped.
  HRESULT SetOwner(IDroppedFilesSink* owner);
  // The loop ends after the pass in which this was called.
  void Quit() { done_ = 1; }
  int IsDone() const { return done_; }
  // Creates and shows the dialog, loops until Quit, then destroys it.
  void DoModelessDialogMainLoop(CQVDialog* dialog);
  // Passes of message handling and 100 ms pauses until `milliseconds` are
  // up; 0 drains the queue once.
  void ModelessDialogLoopWait(DWORD milliseconds);
  void ProcessMessage();
  void Term();

 private:
  void OnDroppedFiles(HDROP drop);

  int done_ = 0;
  IDroppedFilesSink* owner_ = nullptr;
  std::unique_ptr<editor::CSyncEvent> wait_;
  CQVDialog* dialog_ = nullptr;
  bool useAccelerators_ = false;
  UINT acceleratorId_ = 0;
  HACCEL accelerators_ = nullptr;
};
