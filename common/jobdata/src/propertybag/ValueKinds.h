#pragma once
// The C++ type of each value kind, and one visitor that turns a run-time kind
// code into its compile-time kind, so every typed operation is written once.
#include <utility>

#include "foundation/PropertyKinds.h"

enum class ValueStorage { kInteger, kReal, kText, kReference };

template <ULONG Code, class T, ValueStorage S>
struct ValueKind {
  static constexpr ULONG kCode = Code;
  static constexpr ValueStorage kStorage = S;
  using Type = T;
};

template <ULONG Code>
struct KindOf;
#define KESTRIN_VALUE_KIND(name, type, code, storage) \
  template <>                                         \
  struct KindOf<code> : ValueKind<code, type, ValueStorage::storage> {};
KESTRIN_PROPERTY_KINDS(KESTRIN_VALUE_KIND)
#undef KESTRIN_VALUE_KIND

// Calls visit(KindOf<code>{}) for a code of 1-16 and returns its result;
// `otherwise` for any other code.
template <class Result, class Visit>
Result VisitKind(ULONG code, Result otherwise, Visit&& visit) {
  Result result = otherwise;
  [&]<ULONG... I>(std::integer_sequence<ULONG, I...>) {
    ((code == I + 1 ? (result = visit(KindOf<I + 1>{}), true) : false) || ...);
  }(std::make_integer_sequence<ULONG, 16>{});
  return result;
}
