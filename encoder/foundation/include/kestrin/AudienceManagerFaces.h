#pragma once
// The audience window managers as the product drives them: the editor of one
// audience of a job and the editor of the user's audience templates. Both take
// the layout document their advanced sub-window is built from in slot 6.
#include <unknwn.h>

#include "foundation/AudienceTemplateCollection.h"
#include "foundation/EncodingSettings.h"
#include "kestrin/ManagerCallbackIds.h"

OSTREL_GUID(CLSID_AudienceWindowManager, 0x696DA9B1, 0x83DD, 0x41BE, 0xB8, 0x04, 0x07, 0x34, 0x14, 0x91, 0xF3, 0xB6);
OSTREL_GUID(CLSID_AudienceTemplateSettingsWindowManager, 0x4F59D6A2, 0x54CD, 0x494A, 0x92, 0xD5, 0x0D, 0x5F, 0xBC, 0x44,
            0x66, 0x93);

struct IKestrinAudienceWindowManager : IUnknown {
  // 3: edits `audience` (referenced until OK, Cancel or close); `templates`
  // and `siblings` (the caller's other audiences, for the name check) are
  // borrowed for the edit. `index` is handed back when the edit is accepted.
  virtual HRESULT STDMETHODCALLTYPE ShowAudience(LONG index, IKVAudience* audience,
                                                 AudienceTemplateCollection* templates, const AudienceList* siblings,
                                                 LONG readOnly) = 0;
  // 4: one codec offer (an audio stream bag) appended to the codec lists;
  // the result of reading its "CodecSpecificInfo".
  virtual HRESULT STDMETHODCALLTYPE AddCodec(IUnknown* audioStream) = 0;
  virtual HRESULT STDMETHODCALLTYPE ClearCodecs() = 0;                          // 5
  virtual HRESULT STDMETHODCALLTYPE SetLayoutDocument(IUnknown* document) = 0;  // 6
};

struct IKestrinAudienceTemplateSettingsWindowManager : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE AddCodec(IUnknown* audioStream) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE ClearCodecs() = 0;                    // 4
  // 5: the product's collection, borrowed for the manager's life.
  virtual HRESULT STDMETHODCALLTYPE SetTemplates(AudienceTemplateCollection* templates) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetLayoutDocument(IUnknown* document) = 0;  // 6
  // 7: rebuilds the list from the collection.
  virtual HRESULT STDMETHODCALLTYPE Open() = 0;
  // 8: opens the list first when it was not, then selects the row.
  virtual HRESULT STDMETHODCALLTYPE SelectTemplate(LONG index) = 0;
};

OSTREL_INTERFACE_ID(IKestrinAudienceWindowManager, IID_IKestrinAudienceWindowManager);
OSTREL_INTERFACE_ID(IKestrinAudienceTemplateSettingsWindowManager, IID_IKestrinAudienceTemplateSettingsWindowManager);
