#pragma once
// hstt3201, the host's test plug-in: components that record what the host's
// builder does to them, one line per call, into the file named by the
// environment variable OSTREL_HOST_TEST_RECORD:
//   "SetSite #n", "SetParent #n <#m | host | none>", "Configure #n <id>",
//   "Children #n <count>", "Show #n <command>"
// ("InitPlugin" too, see kHostTestInitVariable), where #n numbers the
// component instances of the process and <id> is the element's "id"
// attribute. "recorder" components are containers that build
// their children while they are configured; Configure fails when the element
// says fail="true", and with failingpart="<local name>" builds after its
// children a part of that tag made in memory with fail="true" and fails with
// the part's failure; Show quits the application when it says quit="true".
// "plain" components answer only ISiteInit and IXmlConfigurable, so the
// builder appends them to their parent itself. "menubar" and "popup" are
// plain components that record the owner the builder gives them:
//   "SetOwner #n <#m | other | none>"; a recorder is a menu-bar holder.
// "probeactor" is an actor and window-creation hook that records
//   "SetSite #n", "Prepare #n <#window> <id>", "ListenTo #n <#control | other>
//   <id>" (failing when the element says refuse="true") and "StopListening #n
//   <#control | other>", <id> being the element's passed. "button" is an
// activatable event source: "Configure #n <id>", "AddListener #n",
// "RemoveListener #n", "Activate #n" and, once its listeners were told,
// "Activated #n"; "Released #n" when its last reference goes.
#include <windows.h>

#include "core/com/Guid.h"

OSTREL_GUID(CLSID_HostTestRecorder, 0x73CC7B01, 0x3D37, 0x46D7, 0x89, 0xE6, 0xC0, 0xF9, 0x5A, 0x57, 0x0B, 0xBB);
OSTREL_GUID(CLSID_HostTestPlain, 0xB89780A4, 0x9B26, 0x4E12, 0x92, 0xE5, 0xD3, 0x7E, 0xB1, 0x83, 0x12, 0x2E);
OSTREL_GUID(CLSID_HostTestMenuBar, 0x5C1D2E48, 0x7A31, 0x4B0E, 0x9D, 0x62, 0x1F, 0x84, 0xC3, 0x27, 0x50, 0xA9);
OSTREL_GUID(CLSID_HostTestPopup, 0x6E2F3A59, 0x8B42, 0x4C1F, 0xAE, 0x73, 0x20, 0x95, 0xD4, 0x38, 0x61, 0xBA);
OSTREL_GUID(CLSID_HostTestActor, 0x7F304B6A, 0x9C53, 0x4D20, 0xBF, 0x84, 0x31, 0xA6, 0xE5, 0x49, 0x72, 0xCB);
OSTREL_GUID(CLSID_HostTestButton, 0x80415C7B, 0xAD64, 0x4E31, 0xC0, 0x95, 0x42, 0xB7, 0xF6, 0x5A, 0x83, 0xDC);
OSTREL_GUID(IID_IHostTestRecorder, 0x0F4ADF61, 0x60C0, 0x4706, 0x8F, 0x12, 0x24, 0xA8, 0xAF, 0x4C, 0x2C, 0x4E);

inline constexpr char kHostTestRecordVariable[] = "OSTREL_HOST_TEST_RECORD";
// While set, InitPlugin records "InitPlugin", and fails with E_ACCESSDENIED
// when the value is "fail".
inline constexpr char kHostTestInitVariable[] = "OSTREL_HOST_TEST_INIT";

// The recording components' own face.
struct IHostTestRecorder : IUnknown {
  virtual long STDMETHODCALLTYPE Serial() = 0;
  // Takes a child out of the recorder's children (a child leaving its parent).
  virtual HRESULT STDMETHODCALLTYPE RemoveChild(IUnknown* child) = 0;
};
OSTREL_INTERFACE_ID(IHostTestRecorder, IID_IHostTestRecorder);
