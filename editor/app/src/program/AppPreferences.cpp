/*
 * Loads and saves the program's settings through a preferences table that the constructor opens.
 * If the table cannot be made or opened, table_ stays empty, and Load and Save return without
 * touching anything. The help path is read but not written back.
 */
#include "app/AppPreferences.h"

#include <iterator>
#include <new>

namespace {
enum PrefId : unsigned long { kProjectFolder = 4, kAccuratePreview = 6, kHelpPath = 7 };

// A row gives id, stored name, kind and default text; the ids run from 0 to 7 without a gap.
constexpr editor::PrefsRow kRows[] = {
    {0, "Unused1", editor::kPrefString, ""},
    {1, "Unused2", editor::kPrefString, ""},
    {2, "Unused3", editor::kPrefString, ""},
    {3, "Unused4", editor::kPrefString, ""},
    {kProjectFolder, "ProjectFileDir", editor::kPrefString, ""},
    {5, "Unused5", editor::kPrefString, ""},
    {kAccuratePreview, "AccuratePreview", editor::kPrefInteger, "1"},
    {kHelpPath, "Help Path", editor::kPrefString, "..\\..\\help\\kestrin.htm?startPage=htmfiles\\editing.htm"},
};
}  // namespace

AppPreferences::AppPreferences(const char* company, const char* product, int major, int minor) {
  table_.reset(new (std::nothrow) editor::CPrefsTable);
  if (table_ && FAILED(table_->Open(company, product, major, minor, kRows, std::size(kRows)))) table_.reset();
}

void AppPreferences::Load() {
  if (!table_) return;
  editor::CRefString text;
  if (SUCCEEDED(table_->ReadString(kProjectFolder, text))) projectFolder = editor::CFileSpec(text);
  // Starts from the current value, and a failed read leaves the member as it was.
  int flag = accuratePreview;
  if (SUCCEEDED(table_->ReadBool(kAccuratePreview, flag))) accuratePreview = flag;
  if (SUCCEEDED(table_->ReadString(kHelpPath, text))) helpPath = text;
}

void AppPreferences::Save() {
  if (!table_) return;
  // An invalid folder is skipped, so the stored one stays.
  if (projectFolder.IsValid()) table_->WriteString(kProjectFolder, projectFolder.GetPath());
  table_->WriteBool(kAccuratePreview, accuratePreview == 1 ? 1 : 0);
}
