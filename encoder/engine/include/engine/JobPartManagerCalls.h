#pragma once
// The operations the job parts call on the server window managers, each by
// its slot.
#include <unknwn.h>

#include "jobmodel/MediaProfileFace.h"

// "ServerDestinationWindowManager"
struct IServerDestinationWindowCalls : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;
  // 4: the destination at the index of the profile, with the caller's value.
  virtual HRESULT STDMETHODCALLTYPE EditDestination(IKVMediaProfile* profile, LONG index, LONG_PTR data) = 0;
  virtual HRESULT STDMETHODCALLTYPE EnableForm(LONG enabled) = 0;                                         // 5
  virtual HRESULT STDMETHODCALLTYPE QueryWindow(LONG_PTR query) = 0;                                      // 6
  virtual LONG STDMETHODCALLTYPE IsEditing() = 0;                                                         // 7
  virtual HRESULT STDMETHODCALLTYPE AppendTemplateName(const char* name) = 0;                             // 8
  virtual HRESULT STDMETHODCALLTYPE InsertTemplateName(const char* name, LONG position) = 0;              // 9
  virtual HRESULT STDMETHODCALLTYPE RemoveTemplateItem(LONG position) = 0;                                // 10
};

// "ServerTemplateWindowManager"
struct IServerTemplateWindowCalls : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Reserved3(LONG_PTR) = 0;
  virtual HRESULT STDMETHODCALLTYPE FindServerTemplate(const char* name, IUnknown** found) = 0;        // 4
  virtual HRESULT STDMETHODCALLTYPE AddServerTemplate(const char* name, IUnknown* serverTemplate) = 0;  // 5
  virtual LONG STDMETHODCALLTYPE IsServerTemplateNameInUse(const char* name) = 0;                      // 6
};
