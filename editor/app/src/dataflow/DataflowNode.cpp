/*
 * Links nodes into a graph in which a link is recorded at both ends, in the inputs of the
 * dependent and in the dependents of the source. Connect and Disconnect change both ends together.
 * Dirty marks travel from a source to its dependents, and a pending input tells a node to wait.
 */
#include "app/DataflowNode.h"

#include "dataflow/DataflowGraph.h"

CDataflowNode::CDataflowNode() { Graph().registry.Add(this); }

CDataflowNode::~CDataflowNode() {
  for (PointerList::Node* p = inputs_.GetHeadPosition(); p;) {
    // GetNext steps on before the entry is removed. Force drops links that were connected several
    // times, so no neighbour keeps a pointer to this node.
    CDataflowNode* input = inputs_.GetNext(p);
    input->dependents_.Remove(this, true);
    inputs_.Remove(input, true);
  }
  for (PointerList::Node* p = dependents_.GetHeadPosition(); p;) {
    CDataflowNode* dependent = dependents_.GetNext(p);
    dependent->inputs_.Remove(this, true);
    dependents_.Remove(dependent, true);
  }
  Graph().registry.Remove(this, false);
  notifier_ = nullptr;
}

void CDataflowNode::Update() { OnUpdate(); }

void CDataflowNode::OnUpdate() {}

HRESULT CDataflowNode::Connect(CDataflowNode* source) {
  if (!source) return E_POINTER;
  HRESULT hr = source->dependents_.Add(this);
  if (FAILED(hr)) return hr;
  hr = inputs_.Add(source);
  // Takes back the half already made, so a failed call leaves the counts as they were.
  if (FAILED(hr)) source->dependents_.Remove(this, false);
  return hr;
}

void CDataflowNode::Disconnect(CDataflowNode* source) {
  if (!source) return;
  inputs_.Remove(source, false);
  source->dependents_.Remove(this, false);
}

int CDataflowNode::MarkDependentsDirty() {
  int marked = 0;
  for (PointerList::Node* p = dependents_.GetHeadPosition(); p;) {
    CDataflowNode* dependent = dependents_.GetNext(p);
    // Counting only new marks lets the repeated passes end, even around a cycle.
    if (!dependent->dirty_) {
      dependent->dirty_ = 1;
      ++marked;
    }
  }
  return marked;
}

bool CDataflowNode::HasPendingInput() const {
  for (PointerList::Node* p = inputs_.GetHeadPosition(); p;) {
    if (inputs_.GetNext(p)->pending_) return true;
  }
  return false;
}

void CDataflowNode::Notify() {
  if (notifier_) notifier_->OnNodeChanged();
}
