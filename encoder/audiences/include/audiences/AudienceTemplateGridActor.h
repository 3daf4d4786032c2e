#pragma once
// "AudienceTemplateGridActor": binds a grid of a layout to its window
// manager as a list of two text columns (an audience template's name and its
// rate). The manager fills and selects the rows; the actor tells it of the
// user's selection, of a double-clicked row and of the Delete key while the
// grid has the focus. It is a message target of the host while registered:
// files dropped on the list are accepted and left alone.
//
// Attributes: "role" and "manager", as for every actor.
#include "audiences/AudienceTemplateGridFaces.h"
#include "interfaces/Events.h"
#include "interfaces/FocusManager.h"
#include "interfaces/MessageDispatch.h"
#include "kestrin/GridRows.h"
#include "kestrin/ManagedActor.h"

class AudienceTemplateGridActor final : public ManagedActor<IKestrinAudienceTemplateGridActor, ISelectionListener,
                                                            IFocusManagerClient, IListItemListener, IMessageTarget> {
 public:
  static constexpr long kColumns = 2;

  HRESULT STDMETHODCALLTYPE StopListening(IUnknown* control) override;

  // IKestrinAudienceTemplateGridActor
  HRESULT STDMETHODCALLTYPE AddRow(const char* text1, const char* text2) override;
  HRESULT STDMETHODCALLTYPE SetRow(const char* text1, const char* text2, LONG reserved, LONG index) override;
  HRESULT STDMETHODCALLTYPE Reserved5() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RemoveRow(LONG index) override;
  HRESULT STDMETHODCALLTYPE Clear() override;
  LONG STDMETHODCALLTYPE GetRowCount() override { return grid_.Count(); }
  LONG STDMETHODCALLTYPE GetSelectedRow() override { return grid_.FirstSelected(); }
  HRESULT STDMETHODCALLTYPE SelectRow(LONG index) override;
  HRESULT STDMETHODCALLTYPE RowAtPoint(LONG x, LONG y, LONG* index) override;

  // ISelectionListener
  HRESULT STDMETHODCALLTYPE SelectionChanged(IUnknown* sender) override;
  // IFocusManagerClient: the Delete key reports the selected row.
  HRESULT STDMETHODCALLTYPE FocusChanged(long) override { return S_FALSE; }
  HRESULT STDMETHODCALLTYPE Key(ULONG code) override;
  HRESULT STDMETHODCALLTYPE Activated(long) override { return S_FALSE; }
  // IListItemListener: a double-clicked row.
  HRESULT STDMETHODCALLTYPE ItemActivated(IUnknown* sender, long index) override;
  // IMessageTarget: S_OK for dropped files, which change nothing; S_FALSE
  // for other messages.
  HRESULT STDMETHODCALLTYPE Lock() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Unlock() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Deliver(ULONG messageId, ULONG_PTR parameter) override;

 protected:
  REFIID ClientId() const override { return IID_IKestrinAudienceTemplateGridClient; }
  HRESULT TakeControl(IUnknown* control, IKSOXmlElement*) override { return grid_.Take(control); }
  void DropControl() override { grid_.Drop(); }
  void OnRegistered(IKSOXmlElement* element) override;

 private:
  IKestrinAudienceTemplateGridClient* Client() const { return ManagerClient<IKestrinAudienceTemplateGridClient>(); }
  HRESULT SetTexts(long row, const char* text1, const char* text2);

  GridRows grid_;
  InterfacePtr<IFocusManager> focusManager_;
  InterfacePtr<IMessageDispatcher> dispatcher_;
  long rows_ = 0;
};
