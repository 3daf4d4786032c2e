#pragma once
// The base of the cell channels: an actor placed in a subcolumn's "actors"
// that registers with the record source (CLSID_LogReceiver, made through
// the site) once per bound field and is handed each delivered row's fields;
// it writes each value into the cell that shows that row, or into the
// component of the cell whose "id" is the channel's "componentid".
//
// XML: "componentid" (text, empty: the cell itself); "field" children, each
// "name" and "table" (the table is required with a name); children named
// without regard to case, the framework's namespace prefix cut.
#include <map>
#include <string>

#include "core/com/FaceOf.h"
#include "interfaces/GridFamily.h"
#include "startup/ActorBase.h"

// The record source's class: the log receiver of the encoder UI (another
// deliverable), known here by its id alone.
OSTREL_GUID(CLSID_GridRecordSource, 0xDA0131BB, 0x3EA6, 0x43F1, 0x8C, 0xC8, 0xB3, 0x9B, 0x91, 0x80, 0xC1, 0x52);

class GridChannel : public ActorWith<IKestrinProductActor> {
 public:
  HRESULT STDMETHODCALLTYPE ListenTo(IUnknown* control, IKSOXmlElement* element) override;
  HRESULT STDMETHODCALLTYPE StopListening(IUnknown* control) override;

  // The bound field names in byte order, joined by ";".
  HRESULT STDMETHODCALLTYPE GetFieldNames(ITextObject** names) override;
  HRESULT STDMETHODCALLTYPE GetFieldTable(ITextObject* field, ITextObject** table) override;

  // The first component below `cell`, depth first with each child before
  // its own children, whose element's "id" equals `id` in any case.
  static HRESULT FindComponentById(IUnknown* cell, const char* id, IUnknown** component);

 protected:
  // The attach of a channel class that reads further children: E_INVALIDARG
  // for a null control (or a null element when it needs one), else
  // GridChannel's attach.
  HRESULT AttachChannel(IUnknown* control, IKSOXmlElement* element, bool needsElement);

  // The checks every OnRowField starts with: E_INVALIDARG for a null row
  // element or a null or empty field name.
  static HRESULT CheckRowField(const char* field, IKSOXmlElement* rowElement);

  bool HasField(const char* field) const { return field && fields_.count(field) > 0; }
  IGridElement* Subcolumn() const { return subcolumn_.Get(); }
  IKestrinLogRecordSource* RecordSource() const { return source_.Get(); }

  // The cell of the row and the component the value goes to; E_FAIL for a
  // field not bound, no subcolumn or no cell.
  HRESULT ResolveCell(long row, const char* field, InterfacePtr<IUnknown>* cell, InterfacePtr<IUnknown>* target);
  template <class Face>
  HRESULT ResolveTarget(long row, const char* field, InterfacePtr<Face>* face) {
    InterfacePtr<IUnknown> cell;
    InterfacePtr<IUnknown> target;
    const HRESULT hr = ResolveCell(row, field, &cell, &target);
    if (FAILED(hr)) return hr;
    *face = FaceOf<Face>(target.Get());
    return face->IsSet() ? S_OK : E_FAIL;
  }

  // Sets the text of the row's target (its ITextProperty).
  HRESULT WriteText(long row, const char* field, const std::string& text);

  // Sends an edited value of the row back to the record source as a
  // "databaserecord" element of one attribute.
  HRESULT WriteField(const char* field, long row, const char* value);

 private:
  // The field map and the names to register (a repeated name twice).
  HRESULT ReadFields(IKSOXmlElement* element, std::string* joined);

  InterfacePtr<IKestrinLogRecordSource> source_;
  InterfacePtr<IGridElement> subcolumn_;
  std::map<std::string, std::string> fields_;  // name -> table, byte order
  std::string componentId_;
};

// The batch rule of channels that take several fields of a row at once: the
// source calls once per bound field, and only the first call of a row counts.
class RowBatch {
 public:
  // True on the first of the row's `fields` calls; after the last of them
  // the next call for the same row is a first one again.
  bool FirstCallOf(long row, long fields);

 private:
  long lastRow_ = -1;
  long calls_ = 0;
};
