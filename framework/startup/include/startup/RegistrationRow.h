#pragma once
// One row of a plug-in DLL's static component registration table. A class row
// names a class id and its creator; the property rows after it, up to the next
// class row or the end row, belong to that class. Row order is component order.
#include <windows.h>
#include <unknwn.h>

#include <cstddef>

enum class RowKind : ULONG {
  Class = 0,
  End = 1,
  Integer = 2,  // value: a ULONG32
  String = 3,   // value: a NUL-terminated text
  Binary = 4,   // value: `length` bytes
};

// The property that names the XML element (or actor) a class implements.
inline constexpr char kComponentNameProperty[] = "ComponentName";

// The row format is shared by every library variant; only the creator's
// signature differs between them.
template <class Creator>
struct RegistrationRow {
  RowKind kind;
  const char* name;   // property rows: the property name; class rows: null
  const void* value;  // class rows: the class id; property rows: the value
  ULONG length;       // binary rows: the number of bytes
  Creator creator;    // class rows: the class's creator

  // Rows point to their ids, names and values: these must live as long as the
  // table (static constants).
  static constexpr RegistrationRow Class(const CLSID& classId, Creator create) {
    return {RowKind::Class, nullptr, &classId, 0, create};
  }
  static RegistrationRow Class(CLSID&& temporary, Creator create) = delete;
  static constexpr RegistrationRow Integer(const char* property, const ULONG32* value) {
    return {RowKind::Integer, property, value, 0, nullptr};
  }
  static constexpr RegistrationRow String(const char* property, const char* text) {
    return {RowKind::String, property, text, 0, nullptr};
  }
  static constexpr RegistrationRow Binary(const char* property, const void* bytes, ULONG length) {
    return {RowKind::Binary, property, bytes, length, nullptr};
  }
  static constexpr RegistrationRow ComponentName(const char* elementName) {
    return String(kComponentNameProperty, elementName);
  }
  static constexpr RegistrationRow End() { return {RowKind::End, nullptr, nullptr, 0, nullptr}; }

  const CLSID& ClassId() const { return *static_cast<const CLSID*>(value); }
};

// The creator of an ordinary library's class: a plain function that makes the
// object, aggregated into `outer` when given, and hands out its IUnknown
// (the inner one when aggregated). CreateAggregatable<T> has this signature.
using ComponentCreator = HRESULT (*)(IUnknown* outer, IUnknown** out);

using ComponentRegistrationRow = RegistrationRow<ComponentCreator>;

// The creator of a library whose classes hand out a requested interface: a
// null out pointer is E_POINTER, and the object is asked (non-delegating) for
// `iid` once made. The library itself always asks for IID_IUnknown.
using InterfaceCreator = HRESULT (*)(IUnknown* outer, REFIID iid, void** out);

using InterfaceRegistrationRow = RegistrationRow<InterfaceCreator>;

#ifndef _WIN64
// The shipped 32-bit table is five 32-bit fields; 64-bit builds widen the pointers.
static_assert(sizeof(ComponentRegistrationRow) == 20);
static_assert(offsetof(ComponentRegistrationRow, name) == 4);
static_assert(offsetof(ComponentRegistrationRow, value) == 8);
static_assert(offsetof(ComponentRegistrationRow, length) == 12);
static_assert(offsetof(ComponentRegistrationRow, creator) == 16);
static_assert(sizeof(InterfaceRegistrationRow) == 20);
static_assert(offsetof(InterfaceRegistrationRow, creator) == 16);
#endif
