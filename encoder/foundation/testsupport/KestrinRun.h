#pragma once
// The encoder run whole on the real host, as the tests and benchmarks that
// drive it with real input find it: its main window, its running product,
// the clip and jobs it opens, and the end of a run that hangs.
#include <windows.h>

#include <initializer_list>
#include <string>

#include "TemporaryFolder.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/ObjectFactory.h"
#include "kestrin/ProductFaces.h"

namespace testsupport {

// The encoder's main window once it shows (the splash and the close
// warning are narrower); its title names the selected job after the
// product's own.
HWND KestrinMainWindow();

// A run that hangs is ended, so that its caller can fail, not wait.
void EndHungKestrinRun();
// How long a session's step of the encoder may take before its run counts
// as hung (a SessionDriver's stall limit).
constexpr DWORD kKestrinStepLimitMs = 60000;

// The running product's face, held only for the call.
template <class Face>
InterfacePtr<Face> RunningKestrinProduct(IKSOObjectFactory* factory) {
  InterfacePtr<IUnknown> made;
  InterfacePtr<Face> face;
  if (SUCCEEDED(factory->CreateInstance(CLSID_KestrinProduct, made.Receive()))) face.QueryFrom(made.Get());
  return face;
}

// A four-second 320x240 video clip, "clip.avi" in the folder, and a job of
// it under each name, written by kvgen and kvjob as a user writes them; each
// job encodes to its own name followed by ".kv". False with the tool's
// output when a tool fails.
bool MakeClipAndJobs(const TemporaryFolder& folder, std::initializer_list<const char*> jobs, std::string& output);

}  // namespace testsupport
