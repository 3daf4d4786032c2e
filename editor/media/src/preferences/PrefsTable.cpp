/*
 * Reads and writes preferences by numeric id, using a caller's table of rows that gives each id a
 * value name and possibly a default text. Numbers and flags are stored as decimal text, so
 * ReadBool goes through ReadInt and that through ReadString, and the writers are layered the same
 * way. The rows are not copied, so the table has to outlive the use of this object.
 */
#include "media/PrefsTable.h"

#include <cstdlib>
#include <cstring>

#include "media/EditorByteBuffer.h"

namespace editor {

HRESULT CPrefsTable::Open(const char* company, const char* product, int major, int minor, const PrefsRow* rows,
                          unsigned long rowCount) {
  if (rows == nullptr || rowCount == 0) return E_FAIL;
  rows_ = rows;
  rowCount_ = rowCount;
  store_ = CreatePreferenceStore(company, product, major, minor);
  return store_ ? S_OK : E_FAIL;
}

const PrefsRow* CPrefsTable::FindRow(unsigned long id) const {
  for (unsigned long i = 0; i < rowCount_; ++i) {
    if (rows_[i].id == id) return &rows_[i];
  }
  return nullptr;
}

// Index 0 means the bare name; other indexes are appended in decimal, so a row named "Size" gives
// "Size" for 0 and "Size2" for 2.
CRefString CPrefsTable::ValueName(const PrefsRow& row, unsigned long index) {
  if (index == 0) return row.name;
  CRefString name;
  name.Format("%s%lu", row.name, index);
  return name;
}

HRESULT CPrefsTable::ReadString(unsigned long id, CRefString& out, unsigned long index) {
  const PrefsRow* row = FindRow(id);
  if (row == nullptr) return E_FAIL;
  IKSOBuffer* buffer = nullptr;
  const HRESULT hr = store_ ? store_->Read(ValueName(*row, index).c_str(), &buffer) : KV_E_PREFERENCE_MISSING;
  if (SUCCEEDED(hr)) {
    BYTE* data = nullptr;
    ULONG size = 0;
    buffer->Get(&data, &size);
    const char* text = reinterpret_cast<const char*>(data);
    // The stored bytes need not end in a zero, so the text stops at the first zero or at the
    // buffer's size, whichever comes first.
    out = CRefString(text, static_cast<int>(strnlen(text, size)));
    buffer->Release();
    return hr;
  }
  // A default turns a failed read into S_OK, so the caller cannot tell it from a stored value.
  // Without one the store's error is passed on.
  if (row->defaultText == nullptr) return hr;
  out = row->defaultText;
  return S_OK;
}

HRESULT CPrefsTable::WriteString(unsigned long id, const CRefString& value, unsigned long index) {
  const PrefsRow* row = FindRow(id);
  if (row == nullptr) return E_FAIL;
  if (!store_) return KV_E_PREFERENCE_MISSING;
  IKSOBuffer* buffer = nullptr;
  // The extra byte stores the terminating zero along with the text.
  const HRESULT created = ByteBuffer::CreateCopy(reinterpret_cast<const BYTE*>(value.c_str()),
                                                 static_cast<ULONG>(value.GetLength() + 1), &buffer);
  if (FAILED(created)) return created;
  const HRESULT hr = store_->Write(ValueName(*row, index).c_str(), buffer);
  buffer->Release();
  return hr;
}

HRESULT CPrefsTable::ReadInt(unsigned long id, unsigned long& out, unsigned long index) {
  CRefString text;
  const HRESULT hr = ReadString(id, text, index);
  // Empty text counts as a failure and leaves out unchanged, while text with no leading number
  // reads as 0.
  if (FAILED(hr) || text.IsEmpty()) return E_FAIL;
  out = std::strtoul(text.c_str(), nullptr, 10);
  return hr;
}

HRESULT CPrefsTable::WriteInt(unsigned long id, const unsigned long& value, unsigned long index) {
  CRefString text;
  text.Format("%lu", value);
  return WriteString(id, text, index);
}

HRESULT CPrefsTable::ReadBool(unsigned long id, int& out, unsigned long index) {
  unsigned long value = 0;
  const HRESULT hr = ReadInt(id, value, index);
  out = value != 0 ? 1 : 0;
  return hr;
}

HRESULT CPrefsTable::WriteBool(unsigned long id, const int& value, unsigned long index) {
  return WriteInt(id, value == 1 ? 1ul : 0ul, index);
}

}  // namespace editor
