#pragma once
// The output window manager as the product drives it (registered as
// "OutputWindowManager"): the selected job's output settings and audiences.
// Slot order after IUnknown's.
#include <unknwn.h>

#include "foundation/AudienceTemplateCollection.h"
#include "kestrin/ManagerCallbackIds.h"

OSTREL_GUID(CLSID_OutputWindowManager, 0xBBB549CE, 0x430B, 0x4BB8, 0xA1, 0x87, 0xC8, 0x46, 0xC0, 0xCF, 0xB1, 0x3A);

struct IKestrinOutputWindowManager : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE ShowAudiences(LONG show) = 0;        // 3
  virtual HRESULT STDMETHODCALLTYPE AddVideoCodec(IUnknown* codec) = 0;  // 4
  virtual HRESULT STDMETHODCALLTYPE ClearVideoCodecs() = 0;              // 5
  // 6: the product's collection, borrowed for the manager's life.
  virtual HRESULT STDMETHODCALLTYPE SetTemplateCollection(AudienceTemplateCollection* collection) = 0;
  // 7: `outputs` is the job's audience collection (its output bag); the
  // input's size, whether it has video, its second flag, and the lock.
  virtual HRESULT STDMETHODCALLTYPE SetJob(IUnknown* outputs, LONG width, LONG height, LONG video, LONG input,
                                           LONG locked) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetJobName(const char* name, LONG selected) = 0;  // 8
  virtual HRESULT STDMETHODCALLTYPE ClearJob() = 0;                                   // 9
  virtual HRESULT STDMETHODCALLTYPE SetInputSize(LONG width, LONG height, LONG video, LONG input) = 0;  // 10
  virtual HRESULT STDMETHODCALLTYPE ResetOutputSize() = 0;                            // 11
  // 12: the template list reloads; the row (negative: 0) is selected.
  virtual HRESULT STDMETHODCALLTYPE TemplatesChanged(LONG index) = 0;
  virtual HRESULT STDMETHODCALLTYPE AudienceReplaced(LONG index, IUnknown* audience, LONG selection) = 0;  // 13
  virtual HRESULT STDMETHODCALLTYPE SetLocked(LONG locked) = 0;                       // 14
  // 15, 16, 18: an output was added or removed; the window is opened when
  // it was not.
  virtual HRESULT STDMETHODCALLTYPE OutputAdded(const char* name) = 0;
  virtual HRESULT STDMETHODCALLTYPE OutputRemoved(LONG index) = 0;
  virtual HRESULT STDMETHODCALLTYPE ShowAudiencesNow() = 0;  // 17
  virtual HRESULT STDMETHODCALLTYPE OutputChanged() = 0;     // 18
  // 19, 20: several outputs added, all cleared.
  virtual HRESULT STDMETHODCALLTYPE OutputsAdded() = 0;
  virtual HRESULT STDMETHODCALLTYPE OutputsCleared() = 0;
  virtual LONG STDMETHODCALLTYPE IsWindowVisible() = 0;  // 21
};

OSTREL_INTERFACE_ID(IKestrinOutputWindowManager, IID_IKestrinOutputWindowManager);
