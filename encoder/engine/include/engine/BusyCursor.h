#pragma once
// The host's busy cursor (cursor id 1) while an operation runs; the
// caller's cursor again (-1) when it ends.
#include "core/com/InterfacePtr.h"
#include "interfaces/Cursor.h"

class BusyCursor {
 public:
  explicit BusyCursor(IUnknown* service) {
    if (service) cursor_.QueryFrom(service);
    if (cursor_.IsSet()) cursor_->SetOverrideCursor(1);
  }
  ~BusyCursor() {
    if (cursor_.IsSet()) cursor_->SetOverrideCursor(-1);
  }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;

 private:
  InterfacePtr<ICursorService> cursor_;
};
