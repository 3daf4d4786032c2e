#pragma once
// The typed property bag: the container of the encoder's job model. Every
// job, input, prefilter, stream, destination and audience is a bag of named,
// typed values, and bags nest. Every DLL and stand-in that hands bags across
// shares this header, so the slot order below is fixed and never reordered.
#include <unknwn.h>

#include "core/com/Guid.h"

// Value kinds, the 32-bit code every stored value carries.
enum PropertyValueType : ULONG {
  kPropertyBool = 1,
  kPropertyInt32 = 2,
  kPropertyUInt32 = 3,
  kPropertyInt64 = 4,
  kPropertyDouble = 5,
  kPropertyString = 6,
  kPropertyInt32Set = 7,
  kPropertyUInt32Set = 8,
  kPropertyValue9 = 9,
  kPropertyDoubleSet = 10,
  kPropertyInt32Range = 11,
  kPropertyUInt32Range = 12,
  kPropertyValue13 = 13,
  kPropertyDoubleRange = 14,
  kPropertyObject = 15,
  kPropertyBag = 16,
};

// Walks hand out the next value with this success code once they are past
// the last one: loops run while the status is neither negative nor this.
inline constexpr HRESULT kPropertyEnumEnd = static_cast<HRESULT>(0x00040012L);

template <class T>
struct IValueEnumerator;
template <class T>
struct IValueSet;
template <class T>
struct IValueRange;

// A walk over the values of a set, in list order.
template <class T>
struct IValueEnumerator : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE First(T* value) = 0;  // 3: E_FAIL when empty
  virtual HRESULT STDMETHODCALLTYPE Next(T* value) = 0;   // 4: kPropertyEnumEnd past the last
};

// An ordered list of values in insertion order; duplicates are kept.
template <class T>
struct IValueSet : IUnknown {
  // Front, Back and the pops give E_FAIL on an empty set and leave *value alone.
  virtual HRESULT STDMETHODCALLTYPE Front(T* value) = 0;                          // 3
  virtual HRESULT STDMETHODCALLTYPE PopFront(T* value) = 0;                       // 4
  virtual HRESULT STDMETHODCALLTYPE PushFront(T value) = 0;                       // 5
  virtual HRESULT STDMETHODCALLTYPE Back(T* value) = 0;                           // 6
  virtual HRESULT STDMETHODCALLTYPE PopBack(T* value) = 0;                        // 7
  virtual HRESULT STDMETHODCALLTYPE PushBack(T value) = 0;                        // 8
  virtual ULONG STDMETHODCALLTYPE GetCount() = 0;                                 // 9
  virtual BOOL STDMETHODCALLTYPE IsEmpty() = 0;                                   // 10
  virtual HRESULT STDMETHODCALLTYPE Clear() = 0;                                  // 11
  // The first value of this set, in list order, that `other` holds; E_FAIL when none.
  virtual HRESULT STDMETHODCALLTYPE FirstCommon(IValueSet* other, T* value) = 0;  // 12
  // A new set of each value of `other`, in its order, that this set holds;
  // null and E_FAIL when nothing is common.
  virtual HRESULT STDMETHODCALLTYPE Intersect(IValueSet* other, IValueSet** out) = 0;  // 13
  virtual BOOL STDMETHODCALLTYPE Contains(T value) = 0;                                // 14
  virtual HRESULT STDMETHODCALLTYPE Enumerate(IValueEnumerator<T>** out) = 0;          // 15
  virtual HRESULT STDMETHODCALLTYPE Clone(IValueSet** out) = 0;                        // 16
  virtual HRESULT STDMETHODCALLTYPE CreateFrom(const T* values, ULONG count, IValueSet** out) = 0;  // 17
  virtual HRESULT STDMETHODCALLTYPE CreateEmpty(IValueSet** out) = 0;                  // 18
};

// A closed interval of values, minimum to maximum.
template <class T>
struct IValueRange : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetMinimum(T* value) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE GetMaximum(T* value) = 0;  // 4
  virtual BOOL STDMETHODCALLTYPE Contains(T value) = 0;        // 5
  // The overlap of both ranges; null and E_FAIL when they do not meet.
  virtual HRESULT STDMETHODCALLTYPE Intersect(IValueRange* other, IValueRange** out) = 0;  // 6
};

using IInt32Set = IValueSet<LONG>;
using IUInt32Set = IValueSet<ULONG>;
using IDoubleSet = IValueSet<double>;
using IInt32Range = IValueRange<LONG>;
using IUInt32Range = IValueRange<ULONG>;
using IDoubleRange = IValueRange<double>;

struct ITypedPropertyBag;

// The live view of one stored value: a set changes the value in place, so
// every holder of the value sees it. Each get and set refuses with E_FAIL
// when the value is of another kind; gets of references add one for the caller.
struct ITypedProperty : IUnknown {
  virtual const char* STDMETHODCALLTYPE GetName() = 0;                                // 3
  virtual ULONG STDMETHODCALLTYPE GetType() = 0;                                      // 4
  virtual HRESULT STDMETHODCALLTYPE GetBool(BOOL* value) = 0;                         // 5
  virtual HRESULT STDMETHODCALLTYPE SetBool(BOOL value) = 0;                          // 6
  virtual HRESULT STDMETHODCALLTYPE GetInt32(LONG* value) = 0;                        // 7
  virtual HRESULT STDMETHODCALLTYPE SetInt32(LONG value) = 0;                         // 8
  virtual HRESULT STDMETHODCALLTYPE GetUInt32(ULONG* value) = 0;                      // 9
  virtual HRESULT STDMETHODCALLTYPE SetUInt32(ULONG value) = 0;                       // 10
  virtual HRESULT STDMETHODCALLTYPE GetInt64(LONGLONG* value) = 0;                    // 11
  virtual HRESULT STDMETHODCALLTYPE SetInt64(LONGLONG value) = 0;                     // 12
  virtual HRESULT STDMETHODCALLTYPE GetDouble(double* value) = 0;                     // 13
  virtual HRESULT STDMETHODCALLTYPE SetDouble(double value) = 0;                      // 14
  virtual HRESULT STDMETHODCALLTYPE GetString(const char** value) = 0;                // 15
  virtual HRESULT STDMETHODCALLTYPE SetString(const char* value) = 0;                 // 16
  virtual HRESULT STDMETHODCALLTYPE GetInt32Set(IInt32Set** value) = 0;               // 17
  virtual HRESULT STDMETHODCALLTYPE SetInt32Set(IInt32Set* value) = 0;                // 18
  virtual HRESULT STDMETHODCALLTYPE GetUInt32Set(IUInt32Set** value) = 0;             // 19
  virtual HRESULT STDMETHODCALLTYPE SetUInt32Set(IUInt32Set* value) = 0;              // 20
  virtual HRESULT STDMETHODCALLTYPE GetValue9(ULONG* value) = 0;                      // 21
  virtual HRESULT STDMETHODCALLTYPE SetValue9(ULONG value) = 0;                       // 22
  virtual HRESULT STDMETHODCALLTYPE GetDoubleSet(IDoubleSet** value) = 0;             // 23
  virtual HRESULT STDMETHODCALLTYPE SetDoubleSet(IDoubleSet* value) = 0;              // 24
  virtual HRESULT STDMETHODCALLTYPE GetInt32Range(IInt32Range** value) = 0;           // 25
  virtual HRESULT STDMETHODCALLTYPE SetInt32Range(IInt32Range* value) = 0;            // 26
  virtual HRESULT STDMETHODCALLTYPE GetUInt32Range(IUInt32Range** value) = 0;         // 27
  virtual HRESULT STDMETHODCALLTYPE SetUInt32Range(IUInt32Range* value) = 0;          // 28
  virtual HRESULT STDMETHODCALLTYPE GetValue13(ULONG* value) = 0;                     // 29
  virtual HRESULT STDMETHODCALLTYPE SetValue13(ULONG value) = 0;                      // 30
  virtual HRESULT STDMETHODCALLTYPE GetDoubleRange(IDoubleRange** value) = 0;         // 31
  virtual HRESULT STDMETHODCALLTYPE SetDoubleRange(IDoubleRange* value) = 0;          // 32
  virtual HRESULT STDMETHODCALLTYPE GetObject(IUnknown** value) = 0;                  // 33
  virtual HRESULT STDMETHODCALLTYPE SetObject(IUnknown* value) = 0;                   // 34
  virtual HRESULT STDMETHODCALLTYPE GetBag(ITypedPropertyBag** value) = 0;            // 35
  virtual HRESULT STDMETHODCALLTYPE SetBag(ITypedPropertyBag* value) = 0;             // 36
};

// A walk over a bag in name order. GetCount is the whole bag's count, also
// for a walk over the nested bags only. The walk keeps its bag alive.
struct ITypedPropertyEnumerator : IUnknown {
  virtual ULONG STDMETHODCALLTYPE GetCount() = 0;                           // 3
  virtual HRESULT STDMETHODCALLTYPE First(ITypedProperty** property) = 0;   // 4: E_FAIL when empty
  virtual HRESULT STDMETHODCALLTYPE Next(ITypedProperty** property) = 0;    // 5: kPropertyEnumEnd at the end
  virtual HRESULT STDMETHODCALLTYPE Current(ITypedProperty** property) = 0; // 6: E_FAIL at the end
};

// The typed-value slots a bag shares with every object that mirrors a bag's
// table (a prefilter's properties follow them with operations of their own).
// Names are NUL-terminated byte strings, compared byte by byte (case
// matters). A get of an absent name, or of a value stored under another
// kind, gives E_FAIL and leaves the caller's value alone: kinds are never
// converted. A set replaces whatever the name held.
struct ITypedPropertyStore : IUnknown {
  virtual ULONG STDMETHODCALLTYPE GetCount() = 0;                                          // 3
  virtual HRESULT STDMETHODCALLTYPE GetBool(const char* name, BOOL* value) = 0;            // 4
  virtual HRESULT STDMETHODCALLTYPE SetBool(const char* name, BOOL value) = 0;             // 5
  virtual HRESULT STDMETHODCALLTYPE GetInt32(const char* name, LONG* value) = 0;           // 6
  virtual HRESULT STDMETHODCALLTYPE SetInt32(const char* name, LONG value) = 0;            // 7
  virtual HRESULT STDMETHODCALLTYPE GetUInt32(const char* name, ULONG* value) = 0;         // 8
  virtual HRESULT STDMETHODCALLTYPE SetUInt32(const char* name, ULONG value) = 0;          // 9
  virtual HRESULT STDMETHODCALLTYPE GetInt64(const char* name, LONGLONG* value) = 0;       // 10
  virtual HRESULT STDMETHODCALLTYPE SetInt64(const char* name, LONGLONG value) = 0;        // 11
  virtual HRESULT STDMETHODCALLTYPE GetDouble(const char* name, double* value) = 0;        // 12
  virtual HRESULT STDMETHODCALLTYPE SetDouble(const char* name, double value) = 0;         // 13
  // The text stays the bag's, valid while the value lives; "" for a null text.
  virtual HRESULT STDMETHODCALLTYPE GetString(const char* name, const char** value) = 0;   // 14
  virtual HRESULT STDMETHODCALLTYPE SetString(const char* name, const char* value) = 0;    // 15
  virtual HRESULT STDMETHODCALLTYPE GetInt32Set(const char* name, IInt32Set** value) = 0;  // 16
  virtual HRESULT STDMETHODCALLTYPE SetInt32Set(const char* name, IInt32Set* value) = 0;   // 17
  virtual HRESULT STDMETHODCALLTYPE GetUInt32Set(const char* name, IUInt32Set** value) = 0;  // 18
  virtual HRESULT STDMETHODCALLTYPE SetUInt32Set(const char* name, IUInt32Set* value) = 0;   // 19
  virtual HRESULT STDMETHODCALLTYPE GetValue9(const char* name, ULONG* value) = 0;           // 20
  virtual HRESULT STDMETHODCALLTYPE SetValue9(const char* name, ULONG value) = 0;            // 21
  virtual HRESULT STDMETHODCALLTYPE GetDoubleSet(const char* name, IDoubleSet** value) = 0;  // 22
  virtual HRESULT STDMETHODCALLTYPE SetDoubleSet(const char* name, IDoubleSet* value) = 0;   // 23
  virtual HRESULT STDMETHODCALLTYPE GetInt32Range(const char* name, IInt32Range** value) = 0;    // 24
  virtual HRESULT STDMETHODCALLTYPE SetInt32Range(const char* name, IInt32Range* value) = 0;     // 25
  virtual HRESULT STDMETHODCALLTYPE GetUInt32Range(const char* name, IUInt32Range** value) = 0;  // 26
  virtual HRESULT STDMETHODCALLTYPE SetUInt32Range(const char* name, IUInt32Range* value) = 0;   // 27
  virtual HRESULT STDMETHODCALLTYPE GetValue13(const char* name, ULONG* value) = 0;              // 28
  virtual HRESULT STDMETHODCALLTYPE SetValue13(const char* name, ULONG value) = 0;               // 29
  virtual HRESULT STDMETHODCALLTYPE GetDoubleRange(const char* name, IDoubleRange** value) = 0;  // 30
  virtual HRESULT STDMETHODCALLTYPE SetDoubleRange(const char* name, IDoubleRange* value) = 0;   // 31
  virtual HRESULT STDMETHODCALLTYPE GetObject(const char* name, IUnknown** value) = 0;           // 32
  virtual HRESULT STDMETHODCALLTYPE SetObject(const char* name, IUnknown* value) = 0;            // 33
  // The live value of the name (not a copy); E_FAIL and null when absent.
  virtual HRESULT STDMETHODCALLTYPE GetProperty(const char* name, ITypedProperty** property) = 0;  // 34
  // Stores a copy of a property of any implementation under its own name.
  virtual HRESULT STDMETHODCALLTYPE SetProperty(ITypedProperty* property) = 0;                     // 35
  virtual HRESULT STDMETHODCALLTYPE GetBag(const char* name, ITypedPropertyBag** value) = 0;       // 36
  virtual HRESULT STDMETHODCALLTYPE SetBag(const char* name, ITypedPropertyBag* value) = 0;        // 37
  virtual HRESULT STDMETHODCALLTYPE Remove(const char* name) = 0;                                  // 38: E_FAIL when absent
  virtual HRESULT STDMETHODCALLTYPE Enumerate(ITypedPropertyEnumerator** out) = 0;                 // 39
  virtual HRESULT STDMETHODCALLTYPE EnumerateBags(ITypedPropertyEnumerator** out) = 0;             // 40
};

struct ITypedPropertyBag : ITypedPropertyStore {
  virtual HRESULT STDMETHODCALLTYPE Clear() = 0;                                                   // 41
};

// An object value that knows its common value with another object.
struct IValueIntersection : IUnknown {
  // S_OK with the common object, or with null when `other` itself is it.
  virtual HRESULT STDMETHODCALLTYPE Intersect(IUnknown* other, IUnknown** common) = 0;  // 3
};

// The bag comparisons, intersections and copies.
struct IPropertyBagTools : IUnknown {
  // The value both properties allow, named as `a`; E_FAIL when there is none.
  virtual HRESULT STDMETHODCALLTYPE CommonValue(ITypedProperty* a, ITypedProperty* b,
                                                ITypedProperty** common) = 0;  // 3
  // S_OK when every property of `a` has a common value in `b`; the common and
  // the differing properties land in new bags when asked for.
  virtual HRESULT STDMETHODCALLTYPE IsSubset(ITypedPropertyBag* a, ITypedPropertyBag* b,
                                             ITypedPropertyBag** common,
                                             ITypedPropertyBag** differing) = 0;  // 4
  virtual HRESULT STDMETHODCALLTYPE AreEqual(ITypedPropertyBag* a, ITypedPropertyBag* b) = 0;  // 5
  virtual HRESULT STDMETHODCALLTYPE ArePropertiesEqual(ITypedProperty* a, ITypedProperty* b) = 0;  // 6
  virtual HRESULT STDMETHODCALLTYPE CopyProperty(ITypedProperty* property, ITypedProperty** copy) = 0;  // 7
  // Nested bags are copied; every other referenced object is shared.
  virtual HRESULT STDMETHODCALLTYPE DeepCopy(ITypedPropertyBag* source, ITypedPropertyBag** copy) = 0;  // 8
};

// The bag's interface id is also the class id of a new empty bag.
OSTREL_GUID(IID_ITypedPropertyBag, 0x4C959CF0, 0x35F9, 0x40F2, 0x84, 0xDD, 0x09, 0x15, 0x37, 0x70, 0x2C, 0x34);
OSTREL_GUID(IID_ITypedProperty, 0x0FF75E41, 0x6F66, 0x4392, 0xBE, 0x4A, 0x71, 0x03, 0x0C, 0x43, 0x4B, 0xF0);
OSTREL_GUID(IID_ITypedPropertyEnumerator, 0xDE3AF55D, 0xE608, 0x4B96, 0xB1, 0x4A, 0x9B, 0x1B, 0x63, 0xEE, 0x6D, 0x4E);
OSTREL_GUID(IID_IPropertyBagTools, 0x4EFFA493, 0x982B, 0x4FD7, 0xB2, 0x5F, 0x34, 0xB2, 0x85, 0x9B, 0x0A, 0x24);
OSTREL_GUID(IID_IValueIntersection, 0xA9A58DAF, 0x97A7, 0x469A, 0xAE, 0x53, 0xE8, 0x17, 0xCF, 0xE9, 0x7A, 0xD0);
OSTREL_GUID(IID_IInt32Set, 0x0AF8BC8C, 0x8157, 0x48EF, 0x86, 0x5E, 0xF7, 0x5F, 0x5E, 0x53, 0x9A, 0xBC);
OSTREL_GUID(IID_IUInt32Set, 0x1548135D, 0x84CF, 0x4102, 0xAA, 0x6D, 0x22, 0x24, 0x5C, 0x48, 0x0B, 0x74);
OSTREL_GUID(IID_IDoubleSet, 0xBCF2A536, 0x4D85, 0x4BFF, 0xB1, 0x14, 0xE3, 0x82, 0x68, 0x62, 0x34, 0x76);
// Ranges and value walks are the project's own ids.
OSTREL_GUID(IID_IInt32Range, 0x6D1A3B40, 0x2C57, 0x4E0B, 0x9A, 0x61, 0x3F, 0x52, 0x08, 0xB4, 0x71, 0x10);
OSTREL_GUID(IID_IUInt32Range, 0x6D1A3B40, 0x2C57, 0x4E0B, 0x9A, 0x61, 0x3F, 0x52, 0x08, 0xB4, 0x71, 0x11);
OSTREL_GUID(IID_IDoubleRange, 0x6D1A3B40, 0x2C57, 0x4E0B, 0x9A, 0x61, 0x3F, 0x52, 0x08, 0xB4, 0x71, 0x12);
OSTREL_GUID(IID_IInt32Enumerator, 0x6D1A3B40, 0x2C57, 0x4E0B, 0x9A, 0x61, 0x3F, 0x52, 0x08, 0xB4, 0x71, 0x20);
OSTREL_GUID(IID_IUInt32Enumerator, 0x6D1A3B40, 0x2C57, 0x4E0B, 0x9A, 0x61, 0x3F, 0x52, 0x08, 0xB4, 0x71, 0x21);
OSTREL_GUID(IID_IDoubleEnumerator, 0x6D1A3B40, 0x2C57, 0x4E0B, 0x9A, 0x61, 0x3F, 0x52, 0x08, 0xB4, 0x71, 0x22);

OSTREL_INTERFACE_ID(ITypedPropertyBag, IID_ITypedPropertyBag);
OSTREL_INTERFACE_ID(ITypedProperty, IID_ITypedProperty);
OSTREL_INTERFACE_ID(ITypedPropertyEnumerator, IID_ITypedPropertyEnumerator);
OSTREL_INTERFACE_ID(IPropertyBagTools, IID_IPropertyBagTools);
OSTREL_INTERFACE_ID(IValueIntersection, IID_IValueIntersection);
OSTREL_INTERFACE_ID(IInt32Set, IID_IInt32Set);
OSTREL_INTERFACE_ID(IUInt32Set, IID_IUInt32Set);
OSTREL_INTERFACE_ID(IDoubleSet, IID_IDoubleSet);
OSTREL_INTERFACE_ID(IInt32Range, IID_IInt32Range);
OSTREL_INTERFACE_ID(IUInt32Range, IID_IUInt32Range);
OSTREL_INTERFACE_ID(IDoubleRange, IID_IDoubleRange);
OSTREL_INTERFACE_ID(IValueEnumerator<LONG>, IID_IInt32Enumerator);
OSTREL_INTERFACE_ID(IValueEnumerator<ULONG>, IID_IUInt32Enumerator);
OSTREL_INTERFACE_ID(IValueEnumerator<double>, IID_IDoubleEnumerator);
