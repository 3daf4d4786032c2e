#pragma once
// Test tooling: a record source that records the views registered with it
// (holding them, so that a test can hand them rows) and the rows written
// back to it, which it does not take, as the log receiver does not.
#include <string>
#include <utility>
#include <vector>

#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "core/text/TextFunctions.h"
#include "interfaces/GridFamily.h"
#include "RecordViews.h"

class RecordingRecordSource final : public MultiInterfaceObject<IKestrinLogRecordSource> {
 public:
  RecordViews views;
  std::vector<std::string> writes;  // "<row> <field>=<value>"

  HRESULT STDMETHODCALLTYPE Reserved1(long) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE Reserved2(long) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE Reserved3(long) override { return E_FAIL; }
  long STDMETHODCALLTYPE GetRowCount() override { return 0; }
  HRESULT STDMETHODCALLTYPE GetRows(GridRowRange*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE ResetRows() override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE RegisterView(ITextObject* name, IUnknown* view) override {
    return AddRecordView(views, name, view);
  }
  HRESULT STDMETHODCALLTYPE WriteRow(long row, IKSOXmlElement* record) override {
    InterfacePtr<IKSOBuffer> name;
    std::string entry = std::to_string(row);
    if (record && SUCCEEDED(record->GetAttributeName(0, name.Receive()))) {
      const std::string field(reinterpret_cast<const char*>(name->GetBuffer()));
      InterfacePtr<ITextObject> text;
      record->GetAttributeText(field.c_str(), text.Receive());
      entry += " " + field + "=" + NarrowText(text.Get());
    }
    writes.push_back(entry);
    return E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE Reserved9(long, long, long, long) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE Reserved10(long, long, long, long) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE Reserved11(long, long, long, long) override { return E_FAIL; }

  // The view registered last under the name.
  IKestrinProductActor* View(const std::string& name) const {
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
      if (it->first == name) return it->second.Get();
    }
    return nullptr;
  }
};
