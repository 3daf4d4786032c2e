#pragma once
// While one is in scope, the test program's operator new lets `allowed` more
// allocations succeed and then throws std::bad_alloc (the nothrow forms give
// null), once. Code in DLLs, the shared C++ runtime's among them, keeps its
// own allocator: what the runtime's own functions allocate for the program
// (a string grown by a member that is not inlined) is not counted.
class FailingAllocation {
 public:
  explicit FailingAllocation(long allowed);
  ~FailingAllocation();
  FailingAllocation(const FailingAllocation&) = delete;
  FailingAllocation& operator=(const FailingAllocation&) = delete;
  // Whether the failure was handed out.
  static bool Struck();
};
