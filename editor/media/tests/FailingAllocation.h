#pragma once
// While one is in scope, the test program's operator new lets `allowed` more
// allocations succeed and then throws std::bad_alloc (the nothrow forms give
// null), once. Code in DLLs keeps its own allocator.
class FailingAllocation {
 public:
  explicit FailingAllocation(long allowed);
  ~FailingAllocation();
  FailingAllocation(const FailingAllocation&) = delete;
  FailingAllocation& operator=(const FailingAllocation&) = delete;
  // Whether the failure was handed out.
  static bool Struck();
};
