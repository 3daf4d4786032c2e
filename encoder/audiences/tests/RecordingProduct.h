/*
 * Serves the job factory given at construction and files each kind of notice in its own vector.
 * Order is kept within one kind, but the vectors do not show how notices of different kinds were
 * interleaved. Once RefuseFactory has been called, the factory and codec requests fail with
 * E_FAIL, while registrations and notices are still recorded.
 */
#pragma once
// The product as the audience managers meet it: it hands out the encoder SDK
// stand-in's job factory and codec offers and records the registrations and
// the audience notices it is given.
#include <string>
#include <vector>

#include "kestrin/ProductFaces.h"
#include "core/com/AggregatableObject.h"
#include "jobmodel/CodecManagerFace.h"
#include "jobmodel/JobFactoryFace.h"
#include "kestrin/RegistrationOnlyManagerHost.h"

class RecordingProduct final
    : public MultiInterfaceObject<IKestrinAudiences, IKestrinAudienceTemplates, RegistrationOnlyManagerHost> {
 public:
  explicit RecordingProduct(IKVJobFactory* factory) : factory_(factory) {}

  std::vector<std::string> registered;
  std::vector<LONG> edited;
  // Holds the objects themselves, so a test can inspect what was saved.
  std::vector<InterfacePtr<IUnknown>> savedTemplates;
  std::vector<LONG> templatesChanged;

  // From now on the product has no job factory to give.
  void RefuseFactory() { factory_.Release(); }

  HRESULT STDMETHODCALLTYPE GetJobFactory(IKVJobFactory** factory) override {
    if (!factory) return E_POINTER;
    *factory = nullptr;
    // The caller's pointer is already null here, so a refused request does not leave an old
    // factory in it.
    return factory_.IsSet() ? factory_.CopyTo(factory) : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE ShowHelp() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OpenWindow(LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE QueryCodecs(IUnknown** entries) override {
    InterfacePtr<IUnknown> made;
    InterfacePtr<IKSOCodecManger> codecs;
    // Must come before the next line, which calls through the factory.
    if (!factory_.IsSet()) return E_FAIL;
    // Each query makes a new codec manager, so nothing carries over from one query to the next.
    HRESULT hr = factory_->CreateInstance(CLSID_KVCodecManager, made.Receive());
    if (SUCCEEDED(hr)) hr = codecs.QueryFrom(made.Get());
    return SUCCEEDED(hr) ? codecs->GetCodecs(0, entries) : hr;
  }
  HRESULT STDMETHODCALLTYPE PostCallback(IUnknown*) override { return E_NOTIMPL; }

  HRESULT STDMETHODCALLTYPE AudienceEdited(LONG index, IUnknown*) override {
    // The second argument is ignored; a test sees just which index was reported.
    edited.push_back(index);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE AudienceTemplateSaved(IUnknown* audienceTemplate) override {
    savedTemplates.emplace_back(audienceTemplate);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE AudienceTemplatesChanged(LONG index) override {
    templatesChanged.push_back(index);
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE RegisterManager(IUnknown* manager, const char* name) override {
    if (!manager || !name) return E_FAIL;
    // Names are added in call order, and a repeated registration appears twice.
    registered.emplace_back(name);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE UnregisterManager(const char*) override { return S_OK; }

 private:
  InterfacePtr<IKVJobFactory> factory_;
};
