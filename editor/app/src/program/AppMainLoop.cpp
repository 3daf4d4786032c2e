/*
 * Runs a modeless dialog as the program's main loop, until done_ is set. A wait of 100 ms drains
 * the thread's message queue and then pauses on an event made by Init, so Init comes first. A
 * message is offered in turn to the file drop handler, the accelerator table, the dialog's
 * keyboard handling and ordinary dispatch. Dropped files are gathered into a list and handed to
 * the owner.
 */
#include "app/AppMainLoop.h"

#include <shellapi.h>

#include <string>

#include "core/util/AnsiPath.h"
#include "media/EditorLog.h"

using editor::WriteLog;

CAppMainLoop::CAppMainLoop() {
  WriteLog(0, "CAppMainLoop::Constructor: starting");
  WriteLog(0, "CAppMainLoop::Constructor: done");
}

HRESULT CAppMainLoop::Init() {
  WriteLog(0, "CAppMainLoop::Init: starting");
  editor::CSyncEvent* event = nullptr;
  HRESULT hr = editor::CSyncEvent::Create(&event, nullptr, false);
  wait_.reset(event);
  // Creation may report success and still leave no event; callers then see a failure.
  if (SUCCEEDED(hr) && !wait_) hr = E_OUTOFMEMORY;
  WriteLog(0, "CAppMainLoop::Init: returning res = 0x%08lx", static_cast<unsigned long>(hr));
  return hr;
}

HRESULT CAppMainLoop::SetAccelerators(UINT id) {
  // The id is only noted here. The table is loaded when the main loop starts, so a call made later
  // than that has no effect on the running loop.
  useAccelerators_ = true;
  acceleratorId_ = id;
  return S_OK;
}

HRESULT CAppMainLoop::SetOwner(IDroppedFilesSink* owner) {
  owner_ = owner;
  return S_OK;
}

void CAppMainLoop::Term() {
  wait_.reset();
  owner_ = nullptr;
}

void CAppMainLoop::DoModelessDialogMainLoop(CQVDialog* dialog) {
  WriteLog(0, "CAppMainLoop::DoModelessDialogMainLoop");
  WriteLog(0, "CAppMainLoop::DoModelessDialogMainLoop calling DoModal");
  dialog_ = dialog;
  dialog_->DoModeless();
  dialog_->Show(TRUE);
  // Loaded once the dialog is shown and before the first message is pumped. The mask keeps the id
  // within the 16 bits that an integer resource name can hold.
  if (useAccelerators_)
    accelerators_ = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(acceleratorId_ & 0xFFFF));
  while (!done_) ModelessDialogLoopWait(100);
  // done_ is tested only between waits, so the loop ends after the current wait has run out, not
  // at the moment the flag is set.
  if (accelerators_) DestroyAcceleratorTable(accelerators_);
  accelerators_ = nullptr;
  dialog_->Destroy();
  dialog_ = nullptr;
}

void CAppMainLoop::ModelessDialogLoopWait(DWORD milliseconds) {
  WriteLog(2, "CAppMainLoop::ModelessDialogLoopWait");
  // Zero means one pass over the queue with no pause.
  if (milliseconds == 0) {
    ProcessMessage();
    WriteLog(2, "CAppMainLoop::ModelessDialogLoopWait: done");
    return;
  }
  // The loop test subtracts unsigned ticks, so it holds when the counter wraps: start 0xFFFFFFF0
  // and now 0x00000054 give 100.
  const DWORD start = GetTickCount();
  DWORD now = start;
  WriteLog(2, "CAppMainLoop::ModelessDialogLoopWait: nMilliseconds > 0, waiting");
  do {
    WriteLog(2, "CAppMainLoop::ModelessDialogLoopWait: still waiting (now=%lu, start=%lu, timeout=%lu)",
             static_cast<unsigned long>(now), static_cast<unsigned long>(start),
             static_cast<unsigned long>(milliseconds));
    ProcessMessage();
    WriteLog(2, "CAppMainLoop::ModelessDialogLoopWait: sleeping for %d ms", 100);
    // The event is never set: the wait is a pause that input does not cut.
    if (wait_) wait_->Wait(100);
    now = GetTickCount();
    WriteLog(2, "CAppMainLoop::ModelessDialogLoopWait: after sleep, now=%lu", static_cast<unsigned long>(now));
  } while (now - start < milliseconds);
  WriteLog(2, "CAppMainLoop::ModelessDialogLoopWait: timeout reached");
  WriteLog(2, "CAppMainLoop::ModelessDialogLoopWait: done");
}

void CAppMainLoop::ProcessMessage() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    WriteLog(2, "CAppMainLoop::ProcessMessage(): msg.message=0x%08x, msg.wParam=%llu (0x%p), msg.lParam=%lld (0x%p)",
             msg.message, static_cast<unsigned long long>(msg.wParam), reinterpret_cast<void*>(msg.wParam),
             static_cast<long long>(msg.lParam), reinterpret_cast<void*>(msg.lParam));
    // Asked again for each message, because dispatching the one before may have changed the
    // dialog's window.
    const HWND main = dialog_ ? dialog_->GetHWND() : nullptr;
    // Tested before IsDialogMessageA, which would send the message on to the dialog itself. A drop
    // on another window falls through to the later branches.
    if (msg.message == WM_DROPFILES && main && msg.hwnd == main) {
      OnDroppedFiles(reinterpret_cast<HDROP>(msg.wParam));
      WriteLog(2, "CAppMainLoop::ProcessMessage(): Dropped Files: Done");
    } else if (main && accelerators_ && TranslateAcceleratorA(main, accelerators_, &msg)) {
      WriteLog(2, "CAppMainLoop::ProcessMessage(): message dispatched via accelerator table");
    } else if (main && IsDialogMessageA(main, &msg)) {
      WriteLog(2, "CAppMainLoop::ProcessMessage(): message dispatched via IsDialogMessage()");
    } else {
      TranslateMessage(&msg);
      WriteLog(2, "CAppMainLoop::ProcessMessage(): Dispatching message...");
      DispatchMessageA(&msg);
      WriteLog(2, "CAppMainLoop::ProcessMessage(): Done dispatching message");
    }
  }
}

void CAppMainLoop::OnDroppedFiles(HDROP drop) {
  WriteLog(2, "CAppMainLoop::ProcessMessage(): WM_DROPFILES on main dialog");
  // With no owner the names are not read, but the drop is still released below.
  if (owner_) {
    CFileSpecList files;
    // The index 0xFFFFFFFF asks for the number of files instead of a name.
    const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    WriteLog(2, "CAppMainLoop::ProcessMessage(): %u dropped file%s", count, count == 1 ? "" : "s");
    for (UINT i = 0; i < count; ++i) {
      // The queried length leaves out the terminator. For "C:\a.txt" it is 8, so the buffer gets 9
      // characters and is cut back to 8 after the read.
      std::wstring wide(DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
      DragQueryFileW(drop, i, wide.data(), static_cast<UINT>(wide.size()));
      wide.resize(wide.size() - 1);
      const std::string name = AnsiPath(wide);
      WriteLog(2, "CAppMainLoop::ProcessMessage(): Dropped file: \"%s\"", name.c_str());
      files.emplace_back(name.c_str());
    }
    WriteLog(2, "CAppMainLoop::ProcessMessage(): Passing list of dropped files to app...");
    owner_->OnDroppedFiles(files);
  }
  // The shell's block is ours to free once read.
  DragFinish(drop);
}
