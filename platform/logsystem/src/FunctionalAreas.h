#pragma once
// The functional areas the system logs under, and the enumerator that lists
// them for a language. Only "english" names exist; another language gets
// the same names.
#include <string>

#include "core/com/AggregatableObject.h"
#include "encoder/LogSystemFaces.h"

struct FunctionalArea {
  const char* source;
  unsigned long code;
  const char* name;
};

// The name of the area, or "" for one the system does not know.
const char* FunctionalAreaName(const char* source, long code);

class FunctionalAreaList final : public MultiInterfaceObject<IKSOFunctionalAreas> {
 public:
  HRESULT STDMETHODCALLTYPE First(const char** source, unsigned long* code, const char** name) override;
  HRESULT STDMETHODCALLTYPE Next(const char** source, unsigned long* code, const char** name) override;

 private:
  HRESULT At(size_t index, const char** source, unsigned long* code, const char** name);

  size_t next_ = 0;
};
