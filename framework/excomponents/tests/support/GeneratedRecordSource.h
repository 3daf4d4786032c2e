#pragma once
// Test tooling: a record source of a given number of generated rows. It
// answers the grid's requests and counts them; the rows it is asked for are
// recorded as "rows <first>-<last>" (and "reset" before a reset), so that a
// test or a benchmark sees which rows the grid fetched. Given a site, it
// also hands each fetched row to the views registered with it (cell
// channels), one field per view name, valued "<name> <row>".
#include <string>
#include <utility>
#include <vector>

#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "core/components/SiteLookups.h"
#include "core/text/TextFunctions.h"
#include "interfaces/Events.h"
#include "interfaces/GridFamily.h"
#include "RecordViews.h"

class GeneratedRecordSource final : public MultiInterfaceObject<IKestrinLogRecordSource, IEventSource> {
 public:
  long rows = 0;
  std::vector<std::string> requests;
  std::vector<IUnknown*> listeners;  // not held: the grid removes itself
  IUnknown* site = nullptr;          // not held: makes the rows' elements
  RecordViews views;

  HRESULT STDMETHODCALLTYPE Reserved1(long) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved2(long) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved3(long) override { return E_NOTIMPL; }
  long STDMETHODCALLTYPE GetRowCount() override { return rows; }
  HRESULT STDMETHODCALLTYPE GetRows(GridRowRange* range) override {
    if (!range) return E_INVALIDARG;
    requests.push_back("rows " + std::to_string(range->first) + "-" + std::to_string(range->last));
    for (long row = range->first; row <= range->last && site && !views.empty(); ++row) {
      InterfacePtr<IKSOXmlElement> element;
      if (FAILED(CreateSiteObject(site, IID_IKSOXmlElement, element.Receive()))) return E_FAIL;
      for (const auto& [name, view] : views) {
        element->SetAttributeString(name.c_str(), (name + " " + std::to_string(row)).c_str());
      }
      for (const auto& [name, view] : views) view->OnRowField(row, name.c_str(), element.Get());
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ResetRows() override {
    requests.push_back("reset");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE RegisterView(ITextObject* name, IUnknown* view) override {
    return AddRecordView(views, name, view);
  }
  HRESULT STDMETHODCALLTYPE WriteRow(long, IKSOXmlElement*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved9(long, long, long, long) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved10(long, long, long, long) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved11(long, long, long, long) override { return E_NOTIMPL; }

  HRESULT STDMETHODCALLTYPE AddListener(IUnknown* listener) override {
    listeners.push_back(listener);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE RemoveListener(IUnknown* listener) override {
    std::erase(listeners, listener);
    return S_OK;
  }
};
