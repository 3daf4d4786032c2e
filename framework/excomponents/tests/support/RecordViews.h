#pragma once
// Test tooling: the views (cell channels) a test's record source holds, by
// the name each registered under, in registration order.
#include <string>
#include <utility>
#include <vector>

#include "core/com/InterfacePtr.h"
#include "core/text/TextFunctions.h"
#include "interfaces/GridFamily.h"

using RecordViews = std::vector<std::pair<std::string, InterfacePtr<IKestrinProductActor>>>;

// Appends the view under the name; E_FAIL when either is unusable.
inline HRESULT AddRecordView(RecordViews& views, ITextObject* name, IUnknown* view) {
  ShortString text;
  InterfacePtr<IKestrinProductActor> actor;
  if (FAILED(TextToShortString(name, text)) || FAILED(actor.QueryFrom(view))) return E_FAIL;
  views.emplace_back(text.c_str(), actor);
  return S_OK;
}
