#pragma once
// The C++ type of each value kind, and one visitor that turns a run-time kind
// code into its compile-time kind, so every typed operation is written once.
#include <utility>

#include "jobmodel/TypedPropertyBag.h"

enum class ValueStorage { kInteger, kReal, kText, kReference };

template <ULONG Code, class T, ValueStorage S>
struct ValueKind {
  static constexpr ULONG kCode = Code;
  static constexpr ValueStorage kStorage = S;
  using Type = T;
};

template <ULONG Code>
struct KindOf;
#define KESTRIN_VALUE_KIND(code, type, storage) \
  template <>                                   \
  struct KindOf<code> : ValueKind<code, type, ValueStorage::storage> {}
KESTRIN_VALUE_KIND(kPropertyBool, BOOL, kInteger);
KESTRIN_VALUE_KIND(kPropertyInt32, LONG, kInteger);
KESTRIN_VALUE_KIND(kPropertyUInt32, ULONG, kInteger);
KESTRIN_VALUE_KIND(kPropertyInt64, LONGLONG, kInteger);
KESTRIN_VALUE_KIND(kPropertyDouble, double, kReal);
KESTRIN_VALUE_KIND(kPropertyString, const char*, kText);
KESTRIN_VALUE_KIND(kPropertyInt32Set, IInt32Set*, kReference);
KESTRIN_VALUE_KIND(kPropertyUInt32Set, IUInt32Set*, kReference);
KESTRIN_VALUE_KIND(kPropertyValue9, ULONG, kInteger);
KESTRIN_VALUE_KIND(kPropertyDoubleSet, IDoubleSet*, kReference);
KESTRIN_VALUE_KIND(kPropertyInt32Range, IInt32Range*, kReference);
KESTRIN_VALUE_KIND(kPropertyUInt32Range, IUInt32Range*, kReference);
KESTRIN_VALUE_KIND(kPropertyValue13, ULONG, kInteger);
KESTRIN_VALUE_KIND(kPropertyDoubleRange, IDoubleRange*, kReference);
KESTRIN_VALUE_KIND(kPropertyObject, IUnknown*, kReference);
KESTRIN_VALUE_KIND(kPropertyBag, ITypedPropertyBag*, kReference);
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
