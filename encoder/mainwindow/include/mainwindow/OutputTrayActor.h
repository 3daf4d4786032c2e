#pragma once
// "OutputTrayActor": fills the main window's output grid with the selected
// job's destinations (a row an output: an icon, the file or server name and
// the status), reports the selected output to the "Main" manager and hands
// it the Delete key and double clicks.
//
// Attributes: "role" ("OutputTray") and "manager" ("Main").
#include <string>
#include <vector>

#include "interfaces/Events.h"
#include "interfaces/FocusManager.h"
#include "kestrin/ManagedActor.h"
#include "mainwindow/OutputTrayFaces.h"
#include "mainwindow/TrayGrid.h"

class OutputTrayActor final
    : public ManagedActor<IKestrinOutputTrayActor, ISelectionListener, IFocusManagerClient, IFocusListener,
                          IListItemListener> {
 public:
  static constexpr long kColumns = 3;

  // Looks up the "FileOutput", "ServerOutput", "error" and "warn" images.
  HRESULT STDMETHODCALLTYPE SetSite(IUnknown* site) override;

  HRESULT STDMETHODCALLTYPE SetOutputs(ITypedPropertyBag* const* first, ITypedPropertyBag* const* last,
                                       const JobOutputState* states) override;
  LONG STDMETHODCALLTYPE GetRowCount() override { return grid_.RowCount(); }
  HRESULT STDMETHODCALLTYPE SelectOutput(LONG index) override;
  HRESULT STDMETHODCALLTYPE Notify(LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved7() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved8() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved9() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved10() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetSelectedOutput(LONG* index) override;
  HRESULT STDMETHODCALLTYPE RowAtPoint(LONG x, LONG y, LONG* row) override;
  BOOL STDMETHODCALLTYPE Reserved13() override { return FALSE; }
  BOOL STDMETHODCALLTYPE Reserved14() override { return FALSE; }
  HRESULT STDMETHODCALLTYPE Reserved15() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetPopupPoint(POINT* point, SIZE* size) override { return grid_.PopupPoint(point, size); }
  BOOL STDMETHODCALLTYPE HasFocus() override { return grid_.HasFocus(); }
  HRESULT STDMETHODCALLTYPE TakeFocus(LONG flag) override { return flag ? grid_.TakeFocus() : S_OK; }

  HRESULT STDMETHODCALLTYPE SelectionChanged(IUnknown* sender) override;
  HRESULT STDMETHODCALLTYPE FocusChanged(long) override { return S_FALSE; }
  HRESULT STDMETHODCALLTYPE Key(ULONG code) override;
  HRESULT STDMETHODCALLTYPE Activated(long) override { return S_FALSE; }
  HRESULT STDMETHODCALLTYPE FocusGained(IFocusable* sender) override;
  HRESULT STDMETHODCALLTYPE FocusLost(IFocusable* sender) override;
  HRESULT STDMETHODCALLTYPE ItemActivated(IUnknown* sender, long index) override;

  ULONG ShownRows() const { return rows_; }

 protected:
  REFIID ClientId() const override { return IID_IKestrinOutputTrayClient; }
  HRESULT TakeControl(IUnknown* control, IKSOXmlElement* element) override;
  void DropControl() override {}
  bool CountsAttachments() const override { return true; }
  void OnRegistered(IKSOXmlElement* element) override;
  void OnUnregistering() override;

 private:
  IKestrinOutputTrayClient* Client() const { return ManagerClient<IKestrinOutputTrayClient>(); }
  void FillRow(long row, ITypedPropertyBag* output, const JobOutputState& state);
  void EnableDelete(bool enabled);

  TrayGrid grid_;
  InterfacePtr<IFocusManager> focusManager_;
  long fileImage_ = -1;
  long serverImage_ = -1;
  long errorImage_ = -1;
  long warnImage_ = -1;
  ULONG rows_ = 0;
  std::vector<std::string> seenFiles_;
  bool updating_ = false;
};

// The status column's text of an output; a duplicate file destination
// shows " Duplicate File Destination". Empty: the cell keeps its text.
std::string OutputStatusText(ITypedPropertyBag* output, const JobOutputState& state, bool server, bool duplicate);
