#pragma once
// Typed registry settings through a constant table of rows: a caller names a
// setting by id, the row gives its value name, kind and default text. An
// index other than 0 makes a row stand for a numbered series (name + index).
#include <windows.h>

#include <memory>

#include "media/EditorPreferenceStore.h"
#include "media/RefString.h"

namespace editor {

struct PrefsRow {
  unsigned long id;
  const char* name;
  unsigned long type;         // kPrefInteger or kPrefString; both are stored as text
  const char* defaultText;    // null: no default; integers as decimal text
};

inline constexpr unsigned long kPrefInteger = 1;
inline constexpr unsigned long kPrefString = 2;

// Every operation gives E_FAIL for an id no row has.
class CPrefsTable {
 public:
  virtual ~CPrefsTable() = default;

  // E_FAIL for no rows or when no store can be made. The rows are not owned.
  HRESULT Open(const char* company, const char* product, int major, int minor, const PrefsRow* rows,
               unsigned long rowCount);

  // The stored text, else the row's default (S_OK), else the store's error
  // with `out` unchanged.
  HRESULT ReadString(unsigned long id, CRefString& out, unsigned long index = 0);
  HRESULT WriteString(unsigned long id, const CRefString& value, unsigned long index = 0);
  // Decimal text as a number (text not starting with digits reads as 0);
  // E_FAIL with `out` unchanged for an empty or unreadable text.
  HRESULT ReadInt(unsigned long id, unsigned long& out, unsigned long index = 0);
  HRESULT WriteInt(unsigned long id, const unsigned long& value, unsigned long index = 0);
  // 1 for a non-zero number, else 0 (also when the read failed).
  HRESULT ReadBool(unsigned long id, int& out, unsigned long index = 0);
  // Stores 1 for exactly 1, else 0.
  HRESULT WriteBool(unsigned long id, const int& value, unsigned long index = 0);

 private:
  const PrefsRow* FindRow(unsigned long id) const;
  static CRefString ValueName(const PrefsRow& row, unsigned long index);

  std::unique_ptr<RegistryPreferenceStore> store_;
  const PrefsRow* rows_ = nullptr;
  unsigned long rowCount_ = 0;
};

}  // namespace editor
