#pragma once
// A plain file object inside a reference-counted, aggregatable object, so one
// open file can be shared between holders and dies with its last reference.
#include <windows.h>

#include <memory>

#include "core/com/AggregatableObject.h"
#include "foundation/FileObject.h"

namespace editor {

class WrappedFile final : public MultiInterfaceObject<> {
 public:
  // The wrapped file; it exists for the object's whole life.
  FileObject& File() { return *file_; }

  // Makes the plain file it wraps; E_OUTOFMEMORY when that cannot be had.
  HRESULT STDMETHODCALLTYPE FinalConstruct() override;

 private:
  template <class T>
  friend HRESULT ::CreateAggregatable(IUnknown* outer, IUnknown** out);

  WrappedFile() = default;
  ~WrappedFile() override = default;

  std::unique_ptr<FileObject> file_;
};

// A new wrapped file, closed, with one reference for the caller; E_OUTOFMEMORY
// when it cannot be made (out null).
HRESULT CreateWrappedFile(WrappedFile** out);

}  // namespace editor
