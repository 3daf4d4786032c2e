#pragma once
// The reading side of the product's notification queue: the status records
// that encoding runs post, taken one at a time by the notification thread.
#include <string>

#include "core/com/Guid.h"
#include "core/com/InterfacePtr.h"
#include "jobmodel/StatusEventFaces.h"

// One status record; code 2000 marks a record that holds nothing yet.
struct StatusRecord {
  LONG code = 2000;
  bool hasValue = false;
  LONG value = 0;
  bool hasText = false;
  std::string text;
  InterfacePtr<IUnknown> object;
};

struct INotificationQueue : IUnknown {
  // 3: attaches the queue's sink to the source; the source's result.
  virtual HRESULT STDMETHODCALLTYPE AddSource(IStatusEventSource* source) = 0;
  // 4: detaches it again; E_FAIL for a source that is not attached.
  virtual HRESULT STDMETHODCALLTYPE RemoveSource(IStatusEventSource* source) = 0;
  // 5: waits for a record and copies the oldest into `record` (it stays
  // queued); E_FAIL once the queue is shut down.
  virtual HRESULT STDMETHODCALLTYPE WaitNext(StatusRecord* record) = 0;
  // 6: drops the oldest record; E_FAIL when shut down or empty.
  virtual HRESULT STDMETHODCALLTYPE PopHead() = 0;
  // 7: drops every record, detaches every source, wakes the reader.
  virtual HRESULT STDMETHODCALLTYPE Shutdown() = 0;
  // 8: returns once every record posted before it has been handled.
  virtual HRESULT STDMETHODCALLTYPE Flush() = 0;
};

OSTREL_GUID(IID_INotificationQueue, 0x0AE16B11, 0xDD43, 0x11D5, 0x93, 0x8B, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x43);
OSTREL_INTERFACE_ID(INotificationQueue, IID_INotificationQueue);
