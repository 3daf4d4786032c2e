#include "app/ProgressDialog.h"

#include <chrono>
#include <new>

#include "TrimdeskResources.h"

CProgressDialog::CProgressDialog(UINT templateId, CQVWindow* parent) : CQVDialog(templateId, parent) {}

CProgressDialog::~CProgressDialog() {
  // Left up, the dialog would leave its parent disabled.
  if (IsValid()) EndDialog(0);
  cancelled_ = true;
  if (worker_.joinable()) worker_.join();
  if (sink_) {
    sink_->SetDialog(nullptr);
    sink_->Release();
  }
}

BOOL CProgressDialog::Create() {
  if (!sink_) {
    sink_ = new (std::nothrow) CProgressSink;
    if (!sink_) return FALSE;
    sink_->AddRef();
    sink_->SetDialog(this);
  }
  return XQVDialog::Create(GetTemplateId(), GetParent());
}

int CProgressDialog::SetProgress(UINT position) {
  reported_ = position;
  // Wakes the dialog's thread waiting in RunAside; a window already gone
  // takes nothing.
  if (running_) PostMessageA(GetHWND(), WM_NULL, 0, 0);
  return cancelled_ ? 0 : 1;
}

int CProgressDialog::SetCaption(const char* text) {
  if (caption_) {
    caption_->SetTitle(text);
  } else {
    pendingCaption_ = editor::CRefString(text ? text : "");
  }
  return 1;
}

HRESULT CProgressDialog::PumpMessages() {
  if (progress_) progress_->SetProgress(static_cast<WORD>(reported_.load()));
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // Not ours to take: the program's own loop must still see it.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (!IsValid() || !IsDialogMessageA(GetHWND(), &msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  return cancelled_ ? E_PROGRESS_CANCELLED : S_OK;
}

HRESULT CProgressDialog::RunAside(const std::function<HRESULT()>& work) {
  HRESULT result = E_FAIL;
  running_ = true;
  worker_ = std::thread([&] {
    result = work();
    {
      std::lock_guard<std::mutex> lock(workerLock_);
      running_ = false;
    }
    workerEnded_.notify_all();
    PostMessageA(GetHWND(), WM_NULL, 0, 0);
  });
  // The worker posts after each report and once it has ended, so that the
  // wait never outlasts it.
  while (running_) {
    PumpMessages();
    if (running_) WaitMessage();
  }
  PumpMessages();
  if (worker_.joinable()) worker_.join();
  return result;
}

void CProgressDialog::StopAside(DWORD bound) {
  cancelled_ = true;
  if (!worker_.joinable()) return;
  std::unique_lock<std::mutex> lock(workerLock_);
  // Past the bound the work is left running: RunAside, below on this
  // thread's stack, joins it once it ends, unless the process ends first.
  if (!workerEnded_.wait_for(lock, std::chrono::milliseconds(bound), [this] { return !running_; })) return;
  lock.unlock();
  worker_.join();
}

void CProgressDialog::SetRange(UINT low, UINT high) {
  if (sink_) sink_->SetRange(low, high);
}

int CProgressDialog::HandleEvent(CQVEvent& event) {
  if (event.type == kQVControlEvent) cancelled_ = true;
  return 1;
}

int CProgressDialog::OnEvent(CQVEvent& event) {
  if (event.type == kQVWindowEvent && event.code == kQVCloseRequest) {
    cancelled_ = true;
    return 1;
  }
  return XQVDialog::OnEvent(event);
}

BOOL CProgressDialog::InitDialog() {
  if (CQVWindow* parent = GetParent()) parent->Enable(FALSE);
  progress_.reset(new (std::nothrow) CQVProgress);
  cancel_.reset(new (std::nothrow) CQVButton);
  caption_.reset(new (std::nothrow) CQVText);
  if (!progress_ || !cancel_ || !caption_) {
    progress_.reset();
    cancel_.reset();
    caption_.reset();
    return 0;
  }
  progress_->AttachWindowItem(IDC_PROGRESS_BAR, this);
  cancel_->AttachWindowItem(IDCANCEL, this);
  caption_->AttachWindowItem(IDC_PROGRESS_CAPTION, this);
  cancel_->AddObserver(this, kQVControlEvent, 1);
  SetProgress(0);
  SetCaption(pendingCaption_.c_str());
  Center();
  return 1;
}

void CProgressDialog::EndDialog(INT_PTR result) {
  if (ended_) return;
  if (CQVWindow* parent = GetParent()) parent->Enable(TRUE);
  const auto release = [](auto& control) {
    if (!control) return;
    control->DetachWindowItem();
    control.reset();
  };
  release(progress_);
  release(cancel_);
  release(caption_);
  CQVDialog::EndDialog(result);
  ended_ = true;
}
