#include "app/Propagation.h"

#include "app/DataflowNode.h"
#include "dataflow/DataflowGraph.h"

DataflowGraph& Graph() {
  static DataflowGraph graph;
  return graph;
}

namespace {
void RemoveFirst(PointerList& list, void* hook) {
  if (PointerList::Node* at = list.Find(hook)) list.RemoveAt(at);
}

// One pass over the registry with `step` on every node; the sum of what the
// steps answer.
template <typename Step>
int RegistryPass(Step step) {
  int count = 0;
  const CDataflowLinkList& registry = Graph().registry;
  for (PointerList::Node* p = registry.GetHeadPosition(); p;) count += step(*registry.GetNext(p));
  return count;
}
}  // namespace

CPrePropagationHook::CPrePropagationHook() { Graph().preHooks.AddTail(this); }
CPrePropagationHook::~CPrePropagationHook() { RemoveFirst(Graph().preHooks, this); }
CPostPropagationHook::CPostPropagationHook() { Graph().postHooks.AddTail(this); }
CPostPropagationHook::~CPostPropagationHook() { RemoveFirst(Graph().postHooks, this); }

void BeginPropagationBatch() { ++Graph().batchDepth; }

void EndPropagationBatch() {
  if (--Graph().batchDepth == 0) PropagateChanges();
}

int PropagationBatchDepth() { return Graph().batchDepth; }

void PropagateChanges() {
  DataflowGraph& graph = Graph();
  for (PointerList::Node* p = graph.preHooks.GetHeadPosition(); p;)
    static_cast<CPrePropagationHook*>(graph.preHooks.GetNext(p))->BeforePropagation();

  // The dirty closure: nodes marked by a node after them are reached in the
  // same pass, the others in the next one.
  while (RegistryPass([](CDataflowNode& node) {
    if (!node.IsDirty()) return 0;
    node.SetPending(1);
    return node.MarkDependentsDirty();
  })) {
  }

  // Inputs before dependents; a node whose input stays pending (a cycle)
  // is never updated, and the passes end once one updates nothing.
  while (RegistryPass([](CDataflowNode& node) {
    if (!node.IsPending() || node.HasPendingInput()) return 0;
    node.Update();
    node.SetPending(0);
    return 1;
  })) {
  }

  RegistryPass([](CDataflowNode& node) {
    node.SetDirty(0);
    return 0;
  });

  for (PointerList::Node* p = graph.postHooks.GetHeadPosition(); p;)
    static_cast<CPostPropagationHook*>(graph.postHooks.GetNext(p))->AfterPropagation();
}
