/*
 * Two fakes each keep their own log in call order, so the order within one object can be checked,
 * but not the order between the two. No timer ever fires from here.
 */
#pragma once
// The host's idle timer and its companion as the control library sees them,
// recording every call ("program 2000 1", "start", "stop", "init <name>").
#include <string>
#include <vector>

#include "core/com/AggregatableObject.h"
#include "interfaces/TimerService.h"

class RecordingTimer final : public MultiInterfaceObject<ITimerService> {
 public:
  std::vector<std::string> calls;

  HRESULT STDMETHODCALLTYPE SetPeriod(ULONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Program(ULONG intervalMs, ULONG count) override {
    calls.push_back("program " + std::to_string(intervalMs) + " " + std::to_string(count));
    return S_OK;
  }
  // Answers FALSE even after Start, so a test must read the log to learn whether the timer was
  // started.
  BOOL STDMETHODCALLTYPE IsRunning() override { return FALSE; }
  HRESULT STDMETHODCALLTYPE Reset() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetPeriod(ULONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Start() override {
    calls.push_back("start");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Stop() override {
    calls.push_back("stop");
    return S_OK;
  }
};

class RecordingCompanion final : public MultiInterfaceObject<IIdleCompanion> {
 public:
  std::vector<std::string> calls;
  // A plain pointer without a reference of its own: compare it only while the timer is known to be
  // alive.
  ITimerService* lastTimer = nullptr;

  HRESULT STDMETHODCALLTYPE Init(ITimerService* idleService, const char* libraryName) override {
    lastTimer = idleService;
    // A null name is logged as "(null)", because building a std::string from a null pointer is
    // undefined.
    calls.push_back(std::string("init ") + (libraryName ? libraryName : "(null)"));
    return S_OK;
  }
};
