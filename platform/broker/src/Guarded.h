#pragma once
// Keeps C++ exceptions inside the broker: an operation that runs out of
// memory reports E_OUTOFMEMORY across the interface instead.
#include <windows.h>

#include <new>
#include <stdexcept>

template <class Operation>
HRESULT Guarded(Operation operation) noexcept {
  try {
    return operation();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (const std::length_error&) {
    return E_OUTOFMEMORY;
  }
}
