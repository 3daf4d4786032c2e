#pragma once
// A listener for event tests: answers a few event interfaces, logs every call
// as "<name>.<method>" into a shared log, and can run a hook inside a call
// (to add or remove listeners mid-notification).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/com/AggregatableObject.h"
#include "interfaces/Events.h"

namespace testsupport {

class RecordingListener final
    : public MultiInterfaceObject<IActivateListener, IFocusListener, IToggleListener, IScrollListener,
                                  IDragListener, IWindowListener> {
 public:
  // A new listener with one reference for the caller.
  static RecordingListener* Create(std::string name, std::vector<std::string>* log) {
    auto* listener = new RecordingListener(std::move(name), log);
    listener->AddRef();
    return listener;
  }

  IUnknown* AsUnknown() { return static_cast<AggregatableObject*>(this); }

  // Runs inside each call, after it is logged.
  std::function<void()> onCall;
  // What WindowCloseQuery writes into the flag; -1 leaves it alone.
  long vote = -1;
  // The last sender and arguments seen.
  IUnknown* lastSender = nullptr;
  long lastState = 0;
  double lastValue = 0;
  MouseEvent lastEvent{};
  POINT lastOffset{};
  // Outlives the listener, so a test can see that it was destroyed.
  std::shared_ptr<bool> destroyedFlag() const { return destroyed_; }

  HRESULT STDMETHODCALLTYPE Activated(IUnknown* sender) override { return Log("Activated", sender); }
  HRESULT STDMETHODCALLTYPE FocusGained(IFocusable* sender) override { return Log("FocusGained", sender); }
  HRESULT STDMETHODCALLTYPE FocusLost(IFocusable* sender) override { return Log("FocusLost", sender); }
  HRESULT STDMETHODCALLTYPE StateChanged(IToggleState* sender, long state) override {
    lastState = state;
    return Log("StateChanged", sender);
  }
  HRESULT STDMETHODCALLTYPE ThumbDragStarted(IValueControl* sender) override { return Log("ThumbDragStarted", sender); }
  HRESULT STDMETHODCALLTYPE ValueChanged(IValueControl* sender, double value) override {
    lastValue = value;
    return Log("ValueChanged", sender);
  }
  HRESULT STDMETHODCALLTYPE ThumbDragEnded(IValueControl* sender) override { return Log("ThumbDragEnded", sender); }
  HRESULT STDMETHODCALLTYPE DragStarted(IUnknown* handle, const MouseEvent* at) override {
    lastEvent = *at;
    return Log("DragStarted", handle);
  }
  HRESULT STDMETHODCALLTYPE DragEnded(IUnknown* handle, const MouseEvent* at) override {
    lastEvent = *at;
    return Log("DragEnded", handle);
  }
  HRESULT STDMETHODCALLTYPE DragMoved(IUnknown* handle, const MouseEvent* at, const POINT* offset) override {
    lastEvent = *at;
    lastOffset = *offset;
    return Log("DragMoved", handle);
  }
  HRESULT STDMETHODCALLTYPE WindowActivated(IUnknown* window, long) override { return Log("WindowActivated", window); }
  HRESULT STDMETHODCALLTYPE WindowShowStateChanged(IUnknown* window, long) override {
    return Log("WindowShowStateChanged", window);
  }
  HRESULT STDMETHODCALLTYPE WindowCloseQuery(IUnknown* window, long* proceed) override {
    if (vote >= 0) *proceed = vote;
    return Log("WindowCloseQuery", window);
  }

 private:
  RecordingListener(std::string name, std::vector<std::string>* log)
      : name_(std::move(name)), log_(log), destroyed_(std::make_shared<bool>(false)) {}
  ~RecordingListener() override { *destroyed_ = true; }

  HRESULT Log(const char* method, IUnknown* sender) {
    log_->push_back(name_ + "." + method);
    lastSender = sender;
    if (onCall) {
      auto hook = onCall;  // the hook may replace itself
      hook();
    }
    return S_OK;
  }

  std::string name_;
  std::vector<std::string>* log_;
  std::shared_ptr<bool> destroyed_;
};

}  // namespace testsupport
