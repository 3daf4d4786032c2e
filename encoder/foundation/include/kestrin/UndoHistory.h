#pragma once
// The undo history the settings windows' managers are built on: reversible
// actions in the order they were done, with a position that Undo moves back
// and Redo forward. The history holds its actions without a reference; they
// belong to the caller, who keeps each alive while it is in the list.
#include <list>

#include "core/com/AggregatableObject.h"

OSTREL_GUID(IID_IUndoHistory, 0x7FD8CE71, 0xD85D, 0x40B0, 0x90, 0x27, 0x51, 0x8A, 0xD7, 0x62, 0x82, 0xDC);

// What the history calls on an action; their results are not looked at.
struct IUndoableAction : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Redo() = 0;  // 3: does the action again
  virtual HRESULT STDMETHODCALLTYPE Undo() = 0;  // 4
};

struct IUndoHistory : IUnknown {
  // 3: drops the undone actions first, then appends the action as the newest.
  virtual HRESULT STDMETHODCALLTYPE Add(IUndoableAction* action) = 0;
  // 4: undoes the newest action not yet undone; E_FAIL when there is none.
  virtual HRESULT STDMETHODCALLTYPE Undo() = 0;
  // 5: redoes the action undone last; E_FAIL when nothing is undone.
  virtual HRESULT STDMETHODCALLTYPE Redo(ULONG unused) = 0;
  // 6: forgets the newest action (undone or not) and every undo step.
  virtual HRESULT STDMETHODCALLTYPE RemoveNewest() = 0;
  virtual HRESULT STDMETHODCALLTYPE Clear() = 0;  // 7
};

OSTREL_INTERFACE_ID(IUndoHistory, IID_IUndoHistory);

// Managers derive from it and answer IUndoHistory through its
// InnerQueryInterface.
class UndoHistory : public AddFaces<AggregatableObject, IUndoHistory> {
 public:
  HRESULT STDMETHODCALLTYPE Add(IUndoableAction* action) override;
  HRESULT STDMETHODCALLTYPE Undo() override;
  HRESULT STDMETHODCALLTYPE Redo(ULONG unused) override;
  HRESULT STDMETHODCALLTYPE RemoveNewest() override;
  HRESULT STDMETHODCALLTYPE Clear() override;

 private:
  // Oldest first. The actions from position_ to the end are the undone ones.
  std::list<IUndoableAction*> actions_;
  std::list<IUndoableAction*>::iterator position_ = actions_.end();
  bool stepped_ = false;
  ULONG undone_ = 0;
};
