/*
 * Offers three preview windows by name through a registry and writes each mode set on them to the
 * shared journal. A test hands the registry to the code under test, then uses Window to reach the
 * same objects and script or inspect them. The journal is held by reference and must outlive both
 * classes.
 */
#pragma once
// The host's named components with recording preview windows ("pre",
// "post", "crop"): each journals the modes it is set to and is its own sink.
#include <map>
#include <string>

#include "Journal.h"
#include "interfaces/PlayerFaces.h"
#include "interfaces/PreviewWindowFaces.h"
#include "foundation/RefObject.h"

class RecordingPreviewWindow final : public RefObject<IKestrinPreviewWindow> {
 public:
  RecordingPreviewWindow(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
  HRESULT STDMETHODCALLTYPE SetMode(long mode) override {
    mode_ = mode;
    journal_.Add(name_ + ".SetMode " + std::to_string(mode));
    return S_OK;
  }
  // Checks are counted rather than journalled, so polling does not fill the journal. After
  // SetMode(2) this reports 2; with reportedMode at 0 it reports 0, while Mode() still gives 2.
  HRESULT STDMETHODCALLTYPE GetMode(long* mode) override {
    ++modeChecks;
    *mode = reportedMode >= 0 ? reportedMode : mode_;
    return S_OK;
  }
  // The window hands itself out with a reference added, which the caller has to release.
  HRESULT STDMETHODCALLTYPE GetSink(IUnknown** sink) override {
    if (!sink) return E_POINTER;
    *sink = static_cast<IKestrinPreviewWindow*>(this);
    AddRef();
    return S_OK;
  }
  LONG Mode() const { return mode_; }
  // What GetMode reports when not negative (else the mode last set).
  LONG reportedMode = -1;
  int modeChecks = 0;

 private:
  Journal& journal_;
  std::string name_;
  LONG mode_ = 0;
};

class RecordingNamedComponents final : public RefObject<IPlayerRegistry> {
 public:
  explicit RecordingNamedComponents(Journal& journal) {
    for (const char* name : {"pre", "post", "crop"}) {
      windows_[name] = MakeRef<IKestrinPreviewWindow, RecordingPreviewWindow>(journal, name);
    }
  }
  RecordingPreviewWindow& Window(const std::string& name) {
    // The downcast holds because the constructor stores nothing but RecordingPreviewWindow
    // objects. A name other than the three makes at() throw.
    return *static_cast<RecordingPreviewWindow*>(windows_.at(name).Get());
  }
  HRESULT STDMETHODCALLTYPE Find(const char* name, IUnknown** component) override {
    // The null check keeps a std::string from being built from a null pointer, which is undefined.
    // An unknown name gets E_FAIL and leaves *component as it was.
    auto found = windows_.find(name ? name : "");
    if (found == windows_.end()) return E_FAIL;
    *component = found->second.Get();
    (*component)->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ConfigurePlayer(IUnknown*, IKSOXmlElement*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Register(const char*, IUnknown*) override { return E_NOTIMPL; }

 private:
  std::map<std::string, InterfacePtr<IKestrinPreviewWindow>> windows_;
};
