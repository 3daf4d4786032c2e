#pragma once
// Propagation batches and the propagation itself, with the hooks that run
// around it. Only the end of the outermost batch propagates.

// Run before every propagation, in the order of construction.
class CPrePropagationHook {
 public:
  CPrePropagationHook();
  CPrePropagationHook(const CPrePropagationHook&) = delete;
  CPrePropagationHook& operator=(const CPrePropagationHook&) = delete;
  virtual ~CPrePropagationHook();
  virtual void BeforePropagation() = 0;
};

// Run after every propagation, in the order of construction.
class CPostPropagationHook {
 public:
  CPostPropagationHook();
  CPostPropagationHook(const CPostPropagationHook&) = delete;
  CPostPropagationHook& operator=(const CPostPropagationHook&) = delete;
  virtual ~CPostPropagationHook();
  virtual void AfterPropagation() = 0;
};

void BeginPropagationBatch();
void EndPropagationBatch();
// Updates, once each and inputs first, every node that depends on a dirty
// node; then clears every dirty flag. Nodes on a cycle are never updated.
void PropagateChanges();
// The depth of nested batches.
int PropagationBatchDepth();

// Runs `work` outside the caller's batch: the batch ends first, so that what
// was set before propagates, and a new one begins after. Without a batch it
// just runs.
template <typename Work>
auto BetweenBatches(Work work) -> decltype(work()) {
  struct Gap {
    bool inBatch = PropagationBatchDepth() > 0;
    Gap() {
      if (inBatch) EndPropagationBatch();
    }
    ~Gap() {
      if (inBatch) BeginPropagationBatch();
    }
  } gap;
  return work();
}
