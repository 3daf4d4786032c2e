/*
 * Turns the calls worth checking into lines of text in one list, so a test can check both their
 * content and their order. Record builds most lines, adding a number after a space where there is
 * one, and Last searches them from the newest back. The job factory given at construction is
 * handed out on request and is also used to make a codec manager for each codec query. Calls that
 * return E_NOTIMPL leave no line.
 */
#pragma once
// The product as the output window manager meets it: the encoder SDK
// stand-in's job factory and codec offers, a two-pass flag, and a log of the
// calls the manager makes ("JobOutputsChanged 1000,752,320,240",
// "EditAudience 1", "SetTwoPass 1", ...).
#include <string>
#include <vector>

#include "core/com/AggregatableObject.h"
#include "jobmodel/CodecManagerFace.h"
#include "jobmodel/JobFactoryFace.h"
#include "kestrin/ProductFaces.h"
#include "kestrin/RegistrationOnlyManagerHost.h"

class RecordingJobOutputs final : public MultiInterfaceObject<IKestrinJobOutputs, RegistrationOnlyManagerHost> {
 public:
  explicit RecordingJobOutputs(IKVJobFactory* factory) : factory_(factory) {}

  std::vector<std::string> calls;
  // A test may preset this, since GetTwoPass returns whatever is here.
  LONG twoPass = 0;

  // The last call whose text starts with `name`, or "".
  std::string Last(const std::string& name) const {
    for (auto call = calls.rbegin(); call != calls.rend(); ++call) {
      // Searching at position 0 alone makes this a prefix test. "JobSettingsChanged" therefore
      // also finds a later "JobSettingsChangedAgain", and "EditAudience 1" also finds
      // "EditAudience 12".
      if (call->rfind(name, 0) == 0) return *call;
    }
    return {};
  }

  HRESULT STDMETHODCALLTYPE GetJobFactory(IKVJobFactory** factory) override {
    if (!factory) return E_POINTER;
    *factory = nullptr;
    // The caller's pointer was cleared first, so a failed copy cannot leave an old value in it.
    return factory_.CopyTo(factory);
  }
  HRESULT STDMETHODCALLTYPE ShowHelp() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OpenWindow(LONG type) override { return Record("OpenWindow", type); }
  HRESULT STDMETHODCALLTYPE QueryCodecs(IUnknown** entries) override {
    InterfacePtr<IUnknown> made;
    InterfacePtr<IKSOCodecManger> codecs;
    // Uses the factory without a check, so the constructor must have been given one.
    HRESULT hr = factory_->CreateInstance(CLSID_KVCodecManager, made.Receive());
    if (SUCCEEDED(hr)) hr = codecs.QueryFrom(made.Get());
    // If either step above failed, its error is returned and entries is not written.
    return SUCCEEDED(hr) ? codecs->GetCodecs(0, entries) : hr;
  }
  HRESULT STDMETHODCALLTYPE PostCallback(IUnknown*) override { return E_NOTIMPL; }

  HRESULT STDMETHODCALLTYPE ShowOutputs() override { return Record("ShowOutputs"); }
  HRESULT STDMETHODCALLTYPE EditAudience(LONG index, LONG_PTR, IUnknown*) override {
    // Only the index reaches the log; the other two arguments are dropped.
    return Record("EditAudience", index);
  }
  HRESULT STDMETHODCALLTYPE EditTemplate(LONG_PTR value, LONG_PTR) override {
    // The cast keeps 32 bits, so on 64-bit Windows a value of 0x100000005 is logged as
    // "EditTemplate 5".
    return Record("EditTemplate", static_cast<LONG>(value));
  }
  HRESULT STDMETHODCALLTYPE CheckBroadcastAudiences() override { return Record("CheckBroadcastAudiences"); }
  HRESULT STDMETHODCALLTYPE JobOutputsChanged(LONG outputWidth, LONG outputHeight, LONG inputWidth,
                                              LONG inputHeight) override {
    // The output size comes before the input size, with no spaces after the commas. A test that
    // compares the whole line depends on this exact form.
    calls.push_back("JobOutputsChanged " + std::to_string(outputWidth) + "," + std::to_string(outputHeight) + "," +
                    std::to_string(inputWidth) + "," + std::to_string(inputHeight));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE JobSettingsChanged() override { return Record("JobSettingsChanged"); }
  HRESULT STDMETHODCALLTYPE JobChanged() override { return Record("JobChanged"); }
  HRESULT STDMETHODCALLTYPE JobSettingsChangedAgain() override { return Record("JobSettingsChangedAgain"); }
  HRESULT STDMETHODCALLTYPE JobSettingsChangedOnceMore() override { return Record("JobSettingsChangedOnceMore"); }
  HRESULT STDMETHODCALLTYPE SetTwoPass(LONG on) override {
    // The value is stored as passed, not reduced to 0 or 1, so GetTwoPass and the log line agree.
    twoPass = on;
    return Record("SetTwoPass", on);
  }
  LONG STDMETHODCALLTYPE GetTwoPass() override { return twoPass; }
  LONG STDMETHODCALLTYPE HasServerDestination() override { return 0; }
  HRESULT STDMETHODCALLTYPE ReservedOutputs20(LONG_PTR, LONG_PTR, LONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE AddDestinationFile(const char*, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ShowServerDestinationWindow() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RemoveOutput(LONG) override { return E_NOTIMPL; }

  HRESULT STDMETHODCALLTYPE RegisterManager(IUnknown* manager, const char* name) override {
    // The null test must come first, because building a string from a null name is undefined. A
    // refused registration leaves no line, and the manager pointer itself is not kept.
    return manager && name ? Record(std::string("RegisterManager ") + name) : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE UnregisterManager(const char*) override { return S_OK; }

 private:
  HRESULT Record(const std::string& call) {
    calls.push_back(call);
    return S_OK;
  }
  // Joins name and number with one space, so "OpenWindow" with 3 gives "OpenWindow 3".
  HRESULT Record(const std::string& call, LONG value) { return Record(call + " " + std::to_string(value)); }

  InterfacePtr<IKVJobFactory> factory_;
};
