#pragma once
// Nodes of the UI logic's dependency graph and the element base. A node is
// dirty from construction until the end of the first propagation; a value
// set from outside a propagation stores itself, calls SetDirty(1) and Notify.
#include "app/DataflowLinkList.h"

// Told by a node that its value changed.
class IDataflowNotifier {
 public:
  virtual void OnNodeChanged() = 0;

 protected:
  ~IDataflowNotifier() = default;
};

class CDataflowNode {
 public:
  // Joins the node registry, dirty.
  CDataflowNode();
  CDataflowNode(const CDataflowNode&) = delete;
  CDataflowNode& operator=(const CDataflowNode&) = delete;
  // Unlinks from every input and dependent, whatever the counts, and leaves
  // the registry. Marks no other node dirty.
  virtual ~CDataflowNode();

  // Called by the propagation; runs OnUpdate.
  virtual void Update();
  // The element's reaction to a change of its inputs.
  virtual void OnUpdate();

  // Makes this node depend on `source`: E_POINTER for a null source,
  // E_OUTOFMEMORY with nothing linked. Marks nothing dirty.
  HRESULT Connect(CDataflowNode* source);
  // One count of the link less; a null source is ignored.
  void Disconnect(CDataflowNode* source);
  // Sets the dirty flag of every dependent not dirty yet; how many it set.
  int MarkDependentsDirty();
  bool IsDirty() const { return dirty_ != 0; }
  void SetDirty(int flag) { dirty_ = flag; }
  bool IsPending() const { return pending_ != 0; }
  void SetPending(int flag) { pending_ = flag; }
  bool HasPendingInput() const;
  void SetNotifier(IDataflowNotifier* notifier) { notifier_ = notifier; }
  void Notify();

  const CDataflowLinkList& Inputs() const { return inputs_; }
  const CDataflowLinkList& Dependents() const { return dependents_; }

 private:
  CDataflowLinkList inputs_;
  CDataflowLinkList dependents_;
  int dirty_ = 1;
  int pending_ = 0;
  IDataflowNotifier* notifier_ = nullptr;
};

// The base of every UI-logic element. The node is a virtual base, so an
// element assembled from several element bases has one node.
class CDataflowElement : public virtual CDataflowNode {
 public:
  // Whether the node took part in the current change: during a propagation
  // every node of the dirty closure is dirty.
  virtual bool IsChanged() const { return IsDirty(); }
};
