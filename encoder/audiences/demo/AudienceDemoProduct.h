#pragma once
// The audience demo's stand-in for the encoder's product: it keeps the
// audience template collection over the folder named by the option
// "audiences" and, once its layout file is open, opens the audience template
// window on it and, when the folder holds templates, the audience window on a
// copy of the first one (as if it were a job's audience). The managers'
// notices are written one a line to the file named by "demolog". Its class
// id is the encoder product's, so that the managers find it. Its primary
// window stands for the encoder's main window: once that closes, so do the
// two windows, which only hide on OK or Cancel.
#include <fstream>
#include <string>

#include "kestrin/ProductFaces.h"
#include "core/dll/DllLoader.h"
#include "foundation/AudienceTemplateCollection.h"
#include "kestrin/AudienceManagerFaces.h"
#include "kestrin/RegistrationOnlyManagerHost.h"
#include "startup/UIProduct.h"
#include "WindowCloseWatch.h"

class AudienceDemoProduct final
    : public AddFaces<UIProduct, IKestrinAudiences, IKestrinAudienceTemplates, RegistrationOnlyManagerHost> {
 public:
  // IKestrinWindowOpener, through both audience faces.
  HRESULT STDMETHODCALLTYPE GetJobFactory(IKVJobFactory** factory) override;
  HRESULT STDMETHODCALLTYPE ShowHelp() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OpenWindow(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryCodecs(IUnknown** entries) override;
  HRESULT STDMETHODCALLTYPE PostCallback(IUnknown*) override { return E_NOTIMPL; }

  HRESULT STDMETHODCALLTYPE AudienceEdited(LONG index, IUnknown* audience) override;
  HRESULT STDMETHODCALLTYPE AudienceTemplateSaved(IUnknown* audienceTemplate) override;
  HRESULT STDMETHODCALLTYPE AudienceTemplatesChanged(LONG index) override;

  // IKestrinManagerHost: the two audience managers; the deferred
  // notifications are the encoder product's own.
  HRESULT STDMETHODCALLTYPE RegisterManager(IUnknown* manager, const char* name) override;
  HRESULT STDMETHODCALLTYPE UnregisterManager(const char*) override { return S_OK; }

 protected:
  HRESULT ValidateOptions(IKSOPropertyList* options) override;
  HRESULT PostLoadLayout(IKSOPropertyList* options) override;
  HRESULT OpenLayout(IUnknown* document, const char* layoutName, IUnknown** window) override;
  void OnStop() override;
  void STDMETHODCALLTYPE Shutdown() override;

 private:
  HRESULT OpenSdk();
  void Log(const std::string& line);
  void CloseOpenedWindows();

  DllLoader sdkLoader_;
  InterfacePtr<IKVJobFactory> factory_;
  std::string folder_;
  std::string logPath_;
  AudienceTemplateCollection templates_;
  AudienceList audiences_;  // the demo job's: a copy of the first template and one more
  InterfacePtr<IUnknown> document_;
  InterfacePtr<IKestrinAudienceWindowManager> audienceManager_;
  InterfacePtr<IKestrinAudienceTemplateSettingsWindowManager> templateManager_;
  InterfacePtr<IUnknown> templateWindow_;
  InterfacePtr<IUnknown> audienceWindow_;
  InterfacePtr<WindowCloseWatch> primaryWatch_;
};
