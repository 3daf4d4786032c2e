/*
 * Puts one object behind three faces: a property bag whose setters ask a hook first, a format
 * negotiator and a sample stream. SetConfiguration passes the context to Bind, which makes the
 * bag, so it has to succeed before a property can be stored or read. Of the stream's state calls
 * only StartStream reaches stream_, which also gets the samples given to ProcessSample. Property
 * kinds other than bool, unsigned and string are refused by their hooks, so they do not enter the
 * bag through a setter.
 */
#pragma once
// The noise-reduction prefilter component of dnsf3290: the typed properties
// "enabled", "level" and "FrameRate", I420 format negotiation, and the
// stream of samples it filters in place through its kernel.
#include "core/com/AggregatableObject.h"
#include "prefilter/ConfigAgent.h"
#include "prefilter/NoiseFilterStream.h"
#include "prefilter/PrefilterSdk.h"

class VideoNoiseFilter;
OSTREL_INTERFACE_ID(ConfigAgent, IID_IPrefilterConfig);

class VideoNoiseFilter final : public MultiInterfaceObject<ConfigAgent, IPrefilterFormat, IPrefilterStream> {
 public:
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;

  // IPrefilterFormat
  HRESULT STDMETHODCALLTYPE GetFormatCount() override { return 1; }
  HRESULT STDMETHODCALLTYPE GetInputFormats(ITypedPropertyBag** formats) override;
  // Fails without writing the out pointer, so a caller must test the result before using it.
  HRESULT STDMETHODCALLTYPE GetInputFormat(ITypedPropertyBag**) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE CheckInputFormat(ITypedPropertyBag*) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE SetInputFormat(ITypedPropertyBag* format) override;
  HRESULT STDMETHODCALLTYPE GetOutputFormatCount() override { return 1; }
  HRESULT STDMETHODCALLTYPE GetOutputFormat(ITypedPropertyBag** format) override;
  HRESULT STDMETHODCALLTYPE GetOutputFormats(ITypedPropertyBag**) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE CheckOutputFormat(ITypedPropertyBag*) override { return E_FAIL; }
  // Succeeds for whatever bag it is given, null included, without reading it; success says nothing
  // about the format in use.
  HRESULT STDMETHODCALLTYPE SetOutputFormat(ITypedPropertyBag*) override { return S_OK; }

  // IPrefilterStream
  HRESULT STDMETHODCALLTYPE SetConfiguration(IUnknown* context) override { return Bind(context); }
  HRESULT STDMETHODCALLTYPE PrepareStream() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE StartStream() override { return stream_.StartStream(); }
  // stream_ is not told of a pause or a stop: what it holds outlives both.
  HRESULT STDMETHODCALLTYPE PauseStream() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE StopStream() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetSink(IPrefilterSampleReceiver* receiver) override;
  HRESULT STDMETHODCALLTYPE SetAllocator(IPrefilterSampleAllocator* allocator) override;
  HRESULT STDMETHODCALLTYPE ProcessSample(IPrefilterSample* sample) override {
    return stream_.ProcessSample(sample);
  }

 protected:
  // Apply passes its source on unchecked, so source may be null here. What goes into defaults is
  // stored past the hooks, and source entries of the same name are then skipped.
  HRESULT WriteDefaults(ITypedPropertyBag* source, ITypedPropertyBag* defaults, ITypedPropertyBag* rejects) override;
  // Runs before the store, so a failure keeps the value out: SetInt32("level", 1) returns E_FAIL
  // and the bag is unchanged.
  HRESULT OnSetInt(const char*, LONG) override { return E_FAIL; }
  HRESULT OnSetBool(const char* name, BOOL value) override;
  HRESULT OnSetUInt(const char* name, ULONG value) override;
  HRESULT OnSetInt64(const char*, LONGLONG) override { return E_FAIL; }
  HRESULT OnSetDouble(const char*, double) override { return E_FAIL; }
  HRESULT OnSetInt32Set(const char*, IInt32Set*) override { return E_FAIL; }
  HRESULT OnSetUInt32Set(const char*, IUInt32Set*) override { return E_FAIL; }
  HRESULT OnSetValue9(const char*, ULONG) override { return E_FAIL; }
  HRESULT OnSetDoubleSet(const char*, IDoubleSet*) override { return E_FAIL; }
  HRESULT OnSetInt32Range(const char*, IInt32Range*) override { return E_FAIL; }
  HRESULT OnSetUInt32Range(const char*, IUInt32Range*) override { return E_FAIL; }
  HRESULT OnSetValue13(const char*, ULONG) override { return E_FAIL; }
  HRESULT OnSetDoubleRange(const char*, IDoubleRange*) override { return E_FAIL; }
  HRESULT OnSetString(const char* name, const char* value) override;
  HRESULT OnSetObject(const char*, IUnknown*) override { return E_FAIL; }
  // Also turns away the kinds SetFromSource has no typed case for, which makes Apply fail when its
  // source holds one that the defaults do not name.
  HRESULT OnSetProperty(ITypedProperty*) override { return E_FAIL; }
  HRESULT OnSetPropertyBag(const char*, ITypedPropertyBag*) override { return E_FAIL; }
  HRESULT OnRemoveObject(const char*) override { return E_FAIL; }

 private:
  template <class T>
  friend HRESULT CreateAggregatable(IUnknown* outer, IUnknown** out);
  VideoNoiseFilter() = default;
  ~VideoNoiseFilter() override = default;

  // Logs the samples too short for their frame.
  class Stream final : public NoiseFilterStream {
   protected:
    void ReportShortSample(unsigned long size, unsigned long long needed) override;
  };

  HRESULT NewFormatBag(InterfacePtr<ITypedPropertyBag>& bag);

  Stream stream_;
  ULONG frameRate_ = 0;
  double rate_ = 0;
};
