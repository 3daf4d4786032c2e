/*
 * Lets a window manager drive a list box or a drop-down list, and hands the user's selection
 * changes back to it. Calls go down from the manager to the held list faces; SelectionChanged
 * carries news up through the client face named by ClientId. ManagedActor sets the order: ListenTo
 * reads the role, drops old faces, takes new ones and then registers, while StopListening drops
 * the faces before unregistering. Neither class overrides CountsAttachments, so a later attach
 * replaces the earlier one's faces.
 */
#pragma once
// Actors of list controls. Each counts the items it inserted itself (never
// the layout's own), lowers the count only for a removal that succeeded and
// never below 0, and forwards a selection change of a control with its own
// role.
#include "interfaces/Component.h"
#include "interfaces/Events.h"
#include "interfaces/ListItems.h"
#include "kestrin/ControlActorFaces.h"
#include "kestrin/ManagedActor.h"

class ListboxActor final : public ManagedActor<IKestrinListboxActor, IKestrinControlActor, ISelectionListener> {
 public:
  HRESULT STDMETHODCALLTYPE AddItem(IKSOXmlElement* item) override;
  HRESULT STDMETHODCALLTYPE InsertItem(IKSOXmlElement* item, long index) override;
  HRESULT STDMETHODCALLTYPE RemoveItem(long index) override;
  // Succeeds without touching the list, as does Reserved7, so S_OK here does not mean that
  // anything was done.
  HRESULT STDMETHODCALLTYPE Reserved6() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved7() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RemoveAllItems() override;
  HRESULT STDMETHODCALLTYPE SelectItem(long index) override;
  HRESULT STDMETHODCALLTYPE SetItemSelected(long index) override;
  // -1 when nothing is selected.
  HRESULT STDMETHODCALLTYPE GetSelectedIndex(ULONG unused, long* index) override;
  HRESULT STDMETHODCALLTYPE SetEnabled(ULONG flag) override;
  HRESULT STDMETHODCALLTYPE GetSelectedItems(long* indices, long* count) override;
  long STDMETHODCALLTYPE GetSelectedCount() override;
  HRESULT STDMETHODCALLTYPE SetItemText(ITextObject* text, long index) override;
  HRESULT STDMETHODCALLTYPE GetItemText(long index, ITextObject** text) override;

  // IKestrinControlActor: enabling is left to the manager's own operation.
  HRESULT STDMETHODCALLTYPE Enable(ULONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Show(ULONG flag) override;

  HRESULT STDMETHODCALLTYPE SelectionChanged(IUnknown* sender) override;

  long Count() const { return count_; }

 protected:
  REFIID ClientId() const override { return IID_IKestrinListboxActorClient; }
  // A failure ends ListenTo before the actor is registered with the manager.
  HRESULT TakeControl(IUnknown* control, IKSOXmlElement*) override;
  // Runs before every TakeControl as well as at detach, so it must cope with faces that were never
  // taken.
  void DropControl() override;

 private:
  long FirstSelected();

  InterfacePtr<IListItems> items_;
  InterfacePtr<IListControl> list_;
  InterfacePtr<IOstrelComponent> component_;
  // Not the length of the list: with 3 items from the layout and 2 added here it is 2, so it
  // cannot serve as an index bound.
  long count_ = 0;
};

class DropListActor final : public ManagedActor<IKestrinDropListActor, ISelectionListener> {
 public:
  // The template arguments leave out IKestrinControlActor, which ListboxActor lists, so look here
  // too for the interfaces this actor answers.
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;

  HRESULT STDMETHODCALLTYPE Enable(ULONG flag) override;
  HRESULT STDMETHODCALLTYPE Show(ULONG flag) override;
  HRESULT STDMETHODCALLTYPE AddItem(IKSOXmlElement* item) override;
  HRESULT STDMETHODCALLTYPE CountItem(ULONG, ULONG) override;
  HRESULT STDMETHODCALLTYPE RemoveItem(long index) override;
  HRESULT STDMETHODCALLTYPE UncountItem() override;
  HRESULT STDMETHODCALLTYPE RemoveSelectedItem() override;
  HRESULT STDMETHODCALLTYPE RemoveAllItems() override;
  HRESULT STDMETHODCALLTYPE SelectIndex(long index) override;
  HRESULT STDMETHODCALLTYPE SetSelection(long index) override;
  HRESULT STDMETHODCALLTYPE GetSelection(long* index) override;
  HRESULT STDMETHODCALLTYPE GetSelectedText(ITextObject** text, long* index) override;
  // Returns a plain long, not an HRESULT, so SUCCEEDED and FAILED do not apply to it.
  long STDMETHODCALLTYPE FindItem(ITextObject* text, long start, BOOL exact, BOOL backward) override;

  HRESULT STDMETHODCALLTYPE SelectionChanged(IUnknown* sender) override;

  long Count() const { return count_; }

 protected:
  REFIID ClientId() const override { return IID_IKestrinDropListActorClient; }
  HRESULT TakeControl(IUnknown* control, IKSOXmlElement*) override;
  void DropControl() override;

 private:
  long Selection();

  InterfacePtr<IListItems> items_;
  InterfacePtr<IDropDownList> dropDown_;
  InterfacePtr<IOstrelComponent> component_;
  long count_ = 0;
};
