#pragma once
// A product's part in the end of the user's session (a log-off or shutdown),
// which the host asks once for all its windows. The system ends the process
// once the session's end has been told, so nothing of a close may be left
// for later.
#include <unknwn.h>

#include "core/com/Guid.h"

OSTREL_GUID(IID_ISessionEnd, 0x5E0D7A31, 0x2C4B, 0x4F86, 0x9A, 0x1E, 0x63, 0xB8, 0x0F, 0x27, 0xD4, 0x95);

struct ISessionEnd : IUnknown {
  // 3: may the session end? Asks the close's questions (changed work) and
  // closes nothing; *allow FALSE when the user keeps the work. A close
  // already under way answers for itself. The host asks only when no other
  // question is up, and keeps the answer for that end alone.
  virtual HRESULT STDMETHODCALLTYPE QueryEndSession(BOOL* allow) = 0;
  // 4: the session's fate. TRUE, also unasked: nothing is asked any more,
  // and the product's shutdown starts here, as a close whose user declined
  // to save (a close whose questions wait goes on so), saving nothing
  // unasked. FALSE: the session goes on and a later close asks again.
  virtual HRESULT STDMETHODCALLTYPE EndSession(BOOL ending) = 0;
  // 5: *changed TRUE when the work QueryEndSession asks about changed since
  // its last answer that let the session end (a job edited, opened, closed,
  // begun or ended encoding): the user has not been asked about it, and that
  // answer no longer stands.
  virtual HRESULT STDMETHODCALLTYPE ChangedSinceAllowed(BOOL* changed) = 0;
};

OSTREL_INTERFACE_ID(ISessionEnd, IID_ISessionEnd);
