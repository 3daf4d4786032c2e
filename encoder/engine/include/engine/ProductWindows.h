#pragma once
// The windows the product opens by type: each at most once in the product's
// life. Dialog types (0-5) get a dialog holder (the modal helper) that loads
// the dialog from the primary layout's document and keeps it between runs; tool types (6-12) are built under the main
// window. The tool-window toggle hides and shows the tool windows again.
#include <array>
#include <vector>

#include "core/com/InterfacePtr.h"
#include "interfaces/ObjectFactory.h"
#include "kestrin/LayoutDialogFaces.h"
#include "kestrin/ProductFaces.h"

class ProductWindows {
 public:
  void SetDocument(IUnknown* document) { document_ = InterfacePtr<IUnknown>(document); }
  IUnknown* Document() const { return document_.Get(); }
  void SetParent(IUnknown* parent) { parent_ = InterfacePtr<IUnknown>(parent); }
  IUnknown* Parent() const { return parent_.Get(); }
  void SetMainWindow(IUnknown* window) { mainWindow_ = InterfacePtr<IUnknown>(window); }
  IUnknown* MainWindow() const { return mainWindow_.Get(); }

  // E_FAIL for a type outside 0-12; S_OK when it was opened before. The
  // opened mark is set first, so a failed window is not tried again.
  HRESULT Open(IKSOObjectFactory* context, LONG type);
  bool IsOpened(LONG type) const { return type >= 0 && type < kWindowTypeCount && opened_[type]; }
  // Runs the dialog of a dialog type over the main window; E_FAIL without one.
  HRESULT RunDialog(LONG type, LONG_PTR argument);
  // A built tool window (null for none).
  IUnknown* ToolWindow(LONG type) const;
  HRESULT ToggleToolWindows(IKSOObjectFactory* context);
  // The application is closing: the dialog windows, top-level and unowned,
  // go at once and their holders with them, since a kept hidden window would
  // hold the host's loop open. No dialog runs again.
  void CloseDialogs();
  void Clear();

  static const char* LayoutName(LONG type);

 private:
  static constexpr LONG kDialogTypes = 6;

  std::array<bool, kWindowTypeCount> opened_{};
  std::array<InterfacePtr<IModalHelper>, kDialogTypes> dialogs_;
  std::array<InterfacePtr<IUnknown>, kWindowTypeCount> toolWindows_;
  InterfacePtr<IUnknown> document_;
  InterfacePtr<IUnknown> parent_;
  InterfacePtr<IUnknown> mainWindow_;
  bool toolsHidden_ = false;
  std::vector<LONG> hiddenTools_;  // in the order hidden
};
