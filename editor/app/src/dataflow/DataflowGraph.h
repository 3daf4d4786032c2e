#pragma once
// The process-wide state of the dataflow graph: the node registry in order
// of construction, the propagation hooks and the batch depth.
#include "app/DataflowLinkList.h"
#include "app/Propagation.h"

struct DataflowGraph {
  CDataflowLinkList registry;
  PointerList preHooks;
  PointerList postHooks;
  int batchDepth = 0;
};

// Made on first use, so a node built before main finds it; it dies after
// every static node built later.
DataflowGraph& Graph();
