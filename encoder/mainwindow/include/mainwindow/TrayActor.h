#pragma once
// The base of the trays' actors (the job tray, the output tray): the grid
// the actor fills, the rows it shows, hit tests, the keyboard focus, and the
// "Delete" command enabled while the grid has the focus and selected rows.
// The grid registers with "Main" under its "role" and reports to the
// manager's `Client` face.
#include "interfaces/Events.h"
#include "interfaces/FocusManager.h"
#include "kestrin/ManagedActor.h"
#include "kestrin/TextActors.h"
#include "mainwindow/TrayGrid.h"

template <class TrayFace, class Client, class... More>
class TrayActor : public ManagedActor<TrayFace, ISelectionListener, IFocusManagerClient, IFocusListener,
                                      IListItemListener, More...> {
 public:
  LONG STDMETHODCALLTYPE GetRowCount() override { return grid_.RowCount(); }
  HRESULT STDMETHODCALLTYPE RowAtPoint(LONG x, LONG y, LONG* row) override {
    return grid_.RowAtPoint(x, y, rows_, row);
  }
  HRESULT STDMETHODCALLTYPE GetPopupPoint(POINT* point, SIZE* size) override { return grid_.PopupPoint(point, size); }
  BOOL STDMETHODCALLTYPE HasFocus() override { return grid_.HasFocus(); }
  HRESULT STDMETHODCALLTYPE TakeFocus(LONG flag) override { return flag ? grid_.TakeFocus() : S_OK; }

  HRESULT STDMETHODCALLTYPE FocusChanged(long) override { return S_FALSE; }
  HRESULT STDMETHODCALLTYPE Activated(long) override { return S_FALSE; }
  HRESULT STDMETHODCALLTYPE FocusGained(IFocusable*) override {
    EnableCommand("Delete", !grid_.SelectedRows().empty());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE FocusLost(IFocusable*) override {
    EnableCommand("Delete", false);
    return S_OK;
  }

  ULONG ShownRows() const { return rows_; }

 protected:
  REFIID ClientId() const override { return IidOf<Client>(); }
  void DropControl() override {}
  bool CountsAttachments() const override { return true; }
  void OnRegistered(IKSOXmlElement*) override { focusManager_ = AddFocusClient(this->Context(), this); }
  void OnUnregistering() override { RemoveFocusClient(focusManager_, this); }

  Client* TrayClient() const { return this->template ManagerClient<Client>(); }
  void EnableCommand(const char* name, bool enabled) {
    if (auto* client = TrayClient()) client->EnableCommand(name, enabled ? 1 : 0);
  }

  TrayGrid grid_;
  ULONG rows_ = 0;         // rows showing an item
  bool updating_ = false;  // while the actor changes the grid's selection itself

 private:
  InterfacePtr<IFocusManager> focusManager_;
};
