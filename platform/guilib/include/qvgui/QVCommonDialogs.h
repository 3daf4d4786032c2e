#pragma once
// The system's message box and file dialogs, modal over a library window.
#include <string>

#include "qvgui/QVWindow.h"

class QVGUI_API CQVMessageBox {
 public:
  // `flags` are the system's message-box flags (buttons and icon).
  CQVMessageBox(CQVWindow* parent, const char* text, const char* caption, UINT flags);
  // The button pressed (IDOK, IDCANCEL, IDYES, IDNO, ...).
  int DoModal();

 private:
  CQVWindow* parent_;
  std::string text_;
  std::string caption_;
  UINT flags_;
};

// Options of the file dialog.
enum QVFileDialogOption : UINT {
  kQVFileSave = 0x08,            // a save dialog, not an open dialog
  kQVFileOverwritePrompt = 0x10, // asks before a chosen file is replaced
  kQVFilePathMustExist = 0x20,   // refuses a folder that does not exist
};

// Open or save. Filters are "description|patterns" pairs separated by '|'.
// The texts given are in the ANSI code page; the name proposed and the path
// chosen are given in full, whatever their characters.
class QVGUI_API CQVOpenFileDialog {
 public:
  explicit CQVOpenFileDialog(CQVWindow* parent);
  void SetFilter(const char* filter) { filter_ = filter ? filter : ""; }
  // Added to a typed name that has none.
  void SetDefaultExtension(const char* extension) { extension_ = extension ? extension : ""; }
  void SetTitle(const char* title) { title_ = title ? title : ""; }
  void SetInitialFolder(const char* folder) { folder_ = folder ? folder : ""; }
  void SetFileName(const wchar_t* name) { path_ = name ? name : L""; }
  void SetOptions(UINT options) { options_ = options; }
  UINT GetOptions() const { return options_; }
  // IDOK with the chosen path, or IDCANCEL.
  int DoModal();
  const wchar_t* GetPathName() const { return path_.c_str(); }

 private:
  CQVWindow* parent_;
  std::string filter_;
  std::string extension_;
  std::string title_;
  std::string folder_;
  std::wstring path_;
  UINT options_ = 0;
};
