#pragma once
// Every value kind of the typed bag once: X(accessor name, C++ type, kind
// code, how the value is stored). The bag, its property views and the value
// nodes expand their typed operations from this one list.
#include "jobmodel/TypedPropertyBag.h"

#define KESTRIN_PROPERTY_KINDS(X)                                  \
  X(Bool, BOOL, kPropertyBool, kInteger)                           \
  X(Int32, LONG, kPropertyInt32, kInteger)                         \
  X(UInt32, ULONG, kPropertyUInt32, kInteger)                      \
  X(Int64, LONGLONG, kPropertyInt64, kInteger)                     \
  X(Double, double, kPropertyDouble, kReal)                        \
  X(String, const char*, kPropertyString, kText)                   \
  X(Int32Set, IInt32Set*, kPropertyInt32Set, kReference)           \
  X(UInt32Set, IUInt32Set*, kPropertyUInt32Set, kReference)        \
  X(Value9, ULONG, kPropertyValue9, kInteger)                      \
  X(DoubleSet, IDoubleSet*, kPropertyDoubleSet, kReference)        \
  X(Int32Range, IInt32Range*, kPropertyInt32Range, kReference)     \
  X(UInt32Range, IUInt32Range*, kPropertyUInt32Range, kReference)  \
  X(Value13, ULONG, kPropertyValue13, kInteger)                    \
  X(DoubleRange, IDoubleRange*, kPropertyDoubleRange, kReference)  \
  X(Object, IUnknown*, kPropertyObject, kReference)                \
  X(Bag, ITypedPropertyBag*, kPropertyBag, kReference)
