/*
 * Turns an SDK object into one run of bytes and back. Encoding goes depth first through an
 * object's stored bag, an audience's streams and the held lists, and appends through Writer;
 * decoding takes the same sequence through Reader, so the two halves must change together. A
 * failure at any depth is passed up and ends the whole operation. The caller sees no half-done
 * result: encoding fills a local string, and decoding builds a separate object that is swapped in
 * only after the last byte has been read. The file and buffer functions just move the finished
 * bytes.
 */
#include "SettingsStorage.h"

#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

#include "SdkClasses.h"
#include "core/com/Result.h"
#include "foundation/PropertyBag.h"
#include "foundation/ValueSets.h"
#include "jobmodel/AudienceFaces.h"
#include "jobmodel/JobFace.h"
#include "jobmodel/JobFactoryFace.h"
#include "jobmodel/SettingsFiles.h"
#include "jobmodel/TimeValueFace.h"

// Layout, all numbers little-endian:
//   file    := "KVSS" u32(1) object
//   object  := clsid(16) bag [u32 count, object* when the class is an audience]
//              (u32 count, value*)* one per list the class holds (jobs,
//              profiles, inputs ...), each value as kinds 15 and 16 store it
//   bag     := u32 count, property* (in name order)
//   property:= text(name) u32(kind) value
//   value   := i64 (kinds 1-4, 9, 13) | f64 (5) | text (6)
//            | u32 count, element* (sets) | element element (ranges: minimum, maximum)
//            | u8 tag: 0 none, 1 object, 2 bag, 3 time value + i64 milliseconds
//              (kinds 15 and 16)
//   text    := u32 length, bytes
namespace {

// Four chars without a terminator, so sizeof is exactly the 4 bytes that are stored and compared.
constexpr char kMagic[4] = {'K', 'V', 'S', 'S'};
// Decoding accepts this number alone. The bytes carry no list names, so a class that gains, loses
// or reorders a held list changes the layout too, and old bytes would be misread under an
// unchanged number.
constexpr ULONG kVersion = 1;
// Nested bags deeper than this are taken for damage, not settings.
constexpr int kMaxDepth = 32;

// The values are stored as the tag byte, so renumbering them would change the meaning of bytes
// already saved.
enum RefTag : BYTE { kNone = 0, kSdkObject = 1, kPlainBag = 2, kTimeValue = 3 };

// Appends to the caller's string by reference, so that string must outlive the writer. The writes
// report no failure; the encoding functions decide when the result is to be dropped.
class Writer {
 public:
  // A visitor that does not offer IFilterSaveVisitor leaves visitor_ unset, and Keeps then keeps
  // every filter, as with no visitor.
  Writer(std::string& out, IUnknown* visitor) : out_(out) {
    if (visitor) visitor_.QueryFrom(visitor);
  }
  // Whether the filter goes into the bytes: the visitor's say, when there is one.
  bool Keeps(IUnknown* filter) {
    InterfacePtr<ITypedPropertyBag> bag;
    if (!visitor_.IsSet() || FAILED(bag.QueryFrom(filter))) return true;
    // Starts at 1 so that a visitor which succeeds without answering keeps the filter. A filter is
    // left out only when Visit succeeds and the answer is 0.
    LONG keep = 1;
    return FAILED(visitor_->Visit(bag.Get(), &keep)) || keep != 0;
  }
  void Bytes(const void* data, size_t size) { out_.append(static_cast<const char*>(data), size); }
  void U8(BYTE v) { Bytes(&v, 1); }
  // Shifts give the lowest byte first whatever the machine's own byte order: 258 is written as 02
  // 01 00 00.
  void U32(ULONG v) {
    for (int i = 0; i < 4; ++i) U8(static_cast<BYTE>(v >> (8 * i)));
  }
  void I64(LONGLONG v) {
    for (int i = 0; i < 8; ++i) U8(static_cast<BYTE>(static_cast<ULONGLONG>(v) >> (8 * i)));
  }
  // The bit pattern is copied, not converted, so each double, negative zero and NaN included,
  // comes back bit for bit.
  void F64(double v) {
    LONGLONG bits;
    std::memcpy(&bits, &v, sizeof bits);
    I64(bits);
  }
  // The length counts bytes without the terminator, which is not stored: "abc" takes 4 + 3 = 7
  // bytes, the empty text 4.
  void Text(const char* text) {
    const size_t length = std::strlen(text);
    U32(static_cast<ULONG>(length));
    Bytes(text, length);
  }

 private:
  std::string& out_;
  InterfacePtr<IFilterSaveVisitor> visitor_;
};

// A cursor over bytes it does not own, which must stay valid while it reads. Each read checks the
// remaining length first and returns false when too little is left. Copying a Reader copies only
// the position, so a copy can look ahead without moving the original.
class Reader {
 public:
  Reader(const BYTE* data, size_t size) : data_(data), left_(size) {}
  bool Bytes(void* out, size_t size) {
    if (size > left_) return false;
    std::memcpy(out, data_, size);
    data_ += size;
    left_ -= size;
    return true;
  }
  bool U8(BYTE& v) { return Bytes(&v, 1); }
  bool U32(ULONG& v) {
    BYTE b[4];
    if (!Bytes(b, 4)) return false;
    // The top byte is widened to ULONG before its shift, since shifting a promoted int by 24 could
    // run into the sign bit. Bytes 02 01 00 00 give 258.
    v = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<ULONG>(b[3]) << 24);
    return true;
  }
  bool I64(LONGLONG& v) {
    ULONG low = 0, high = 0;
    if (!U32(low) || !U32(high)) return false;
    v = static_cast<LONGLONG>((static_cast<ULONGLONG>(high) << 32) | low);
    return true;
  }
  bool F64(double& v) {
    LONGLONG bits = 0;
    if (!I64(bits)) return false;
    std::memcpy(&v, &bits, sizeof v);
    return true;
  }
  bool Text(std::string& text) {
    ULONG length = 0;
    // The length is compared with what is left before anything is allocated, so a damaged length
    // cannot ask for up to 4 GB.
    if (!U32(length) || length > left_) return false;
    text.assign(reinterpret_cast<const char*>(data_), length);
    data_ += length;
    left_ -= length;
    // Names and values are passed on as C strings, which end at the first zero byte. Text with one
    // inside would be silently cut, and Writer cannot have produced it, so it counts as damage.
    return text.find('\0') == std::string::npos;
  }
  // A count of items of at least `itemSize` bytes each that the rest can hold.
  bool Count(ULONG& count, size_t itemSize) { return U32(count) && count <= left_ / itemSize; }
  bool AtEnd() const { return left_ == 0; }

 private:
  const BYTE* data_;
  size_t left_;
};

// The end code is tested apart from SUCCEEDED, so a walk stops on it even if it is a success code,
// and stops on errors as well.
bool Walking(HRESULT hr) { return SUCCEEDED(hr) && hr != kPropertyEnumEnd; }

// A boolean is stored as 0 or 1, whatever non-zero value it holds.
template <class T>
LONGLONG Stored(T value) {
  // BOOL is an int and LONG is a long on Windows, so this branch does not catch 32-bit integers
  // held as LONG.
  if constexpr (std::is_same_v<T, BOOL>) return value ? 1 : 0;
  return static_cast<LONGLONG>(value);
}

// A stored 64-bit value as the property's own type: only what the writer
// writes for that type reads (a number past the type's range, a boolean
// other than 0 or 1, a negative unsigned is damage).
template <class T>
bool Narrowed(LONGLONG stored, T& value) {
  if constexpr (std::is_same_v<T, BOOL>) {
    if (stored != 0 && stored != 1) return false;
  } else if constexpr (!std::is_same_v<T, LONGLONG>) {
    // Both bounds fit in 64 signed bits, so the comparison is exact. For ULONG, 4294967295 passes,
    // while 4294967296, which the cast would turn into 0, and -1 are refused.
    if (stored < static_cast<LONGLONG>(std::numeric_limits<T>::min()) ||
        stored > static_cast<LONGLONG>(std::numeric_limits<T>::max())) {
      return false;
    }
  }
  value = static_cast<T>(stored);
  return true;
}

// An audience lists streams only: another object in its list could not be
// read back as one.
bool IsStream(ISdkObject* object) {
  return object && IsEqualCLSID(object->ClassId(), CLSID_KVStream);
}

// A range whose bounds are in order: NaN bounds are not.
template <class T>
bool Ordered(T low, T high) {
  return low <= high;
}

// Declared ahead because objects, bags and references call one another: a bag's property can hold
// an object, which has a bag of its own.
HRESULT EncodeObject(Writer& out, ISdkObject* object, int depth);

HRESULT EncodeBag(Writer& out, ITypedPropertyBag* bag, int depth);

// Writes a tag and then what it announces. The SDK object test must come before the bag test: SDK
// objects answer as property bags too, and stored as a plain bag they would lose their class,
// streams and lists. A time value whose milliseconds cannot be read is still tried as a bag, and a
// value that is none of these fails the whole encoding.
HRESULT EncodeReference(Writer& out, IUnknown* value, int depth) {
  if (!value) {
    out.U8(kNone);
    return S_OK;
  }
  InterfacePtr<ISdkObject> sdkObject;
  if (SUCCEEDED(sdkObject.QueryFrom(value)) && sdkObject.IsSet()) {
    out.U8(kSdkObject);
    return EncodeObject(out, sdkObject.Get(), depth + 1);
  }
  InterfacePtr<IKVTimeValue> time;
  LONGLONG milliseconds = 0;
  if (SUCCEEDED(time.QueryFrom(value)) && time.IsSet() && SUCCEEDED(time->GetMilliseconds(&milliseconds))) {
    out.U8(kTimeValue);
    out.I64(milliseconds);
    return S_OK;
  }
  InterfacePtr<ITypedPropertyBag> bag;
  if (SUCCEEDED(bag.QueryFrom(value)) && bag.IsSet()) {
    out.U8(kPlainBag);
    return EncodeBag(out, bag.Get(), depth + 1);
  }
  return E_FAIL;
}

template <class T>
void EncodeElement(Writer& out, T value) {
  if constexpr (std::is_same_v<T, double>) {
    out.F64(value);
  } else {
    out.I64(Stored(value));
  }
}

// A null set is written like an empty one, as count 0, and is read back as a set with no values.
// ReadValues fills a vector first because the count has to precede the elements.
template <class T>
HRESULT EncodeValue(Writer& out, IValueSet<T>* set) {
  std::vector<T> values;
  if (set && FAILED(ReadValues(set, values))) return E_FAIL;
  out.U32(static_cast<ULONG>(values.size()));
  for (T value : values) EncodeElement(out, value);
  return S_OK;
}

template <class T>
HRESULT EncodeValue(Writer& out, IValueRange<T>* range) {
  T low{}, high{};
  // Unlike a set, a range has no stored form for null, so a missing range fails. Bounds out of
  // order fail here as well, since DecodeValue would refuse to read them back.
  if (!range || FAILED(range->GetMinimum(&low)) || FAILED(range->GetMaximum(&high)) || !Ordered(low, high)) {
    return E_FAIL;
  }
  EncodeElement(out, low);
  EncodeElement(out, high);
  return S_OK;
}

// A value of the property read with its typed get and written as 64 bits.
template <class T>
HRESULT EncodeInteger(Writer& out, ITypedProperty* p, HRESULT (STDMETHODCALLTYPE ITypedProperty::*get)(T*)) {
  T v = 0;
  // T follows from the getter passed in, and through T the treatment in Stored. On failure nothing
  // is written for the value and the error ends the encoding.
  const HRESULT hr = (p->*get)(&v);
  if (SUCCEEDED(hr)) out.I64(Stored(v));
  return hr;
}

// A set or range of the property read with its typed get.
template <class Held>
HRESULT EncodeHeld(Writer& out, ITypedProperty* p, HRESULT (STDMETHODCALLTYPE ITypedProperty::*get)(Held**)) {
  InterfacePtr<Held> held;
  const HRESULT hr = (p->*get)(held.Receive());
  return FAILED(hr) ? hr : EncodeValue(out, held.Get());
}

// An object or bag of the property read with its typed get.
template <class Held>
HRESULT EncodeHeldReference(Writer& out, ITypedProperty* p, HRESULT (STDMETHODCALLTYPE ITypedProperty::*get)(Held**),
                            int depth) {
  InterfacePtr<Held> held;
  const HRESULT hr = (p->*get)(held.Receive());
  return FAILED(hr) ? hr : EncodeReference(out, held.Get(), depth);
}

// The kind is stored before the value because it alone tells DecodeProperty how to read what
// follows. Name and kind are already in the output if the value then fails; that does no harm
// because EncodeSettings drops the whole string.
HRESULT EncodeProperty(Writer& out, ITypedProperty* p, int depth) {
  const ULONG kind = p->GetType();
  out.Text(p->GetName());
  out.U32(kind);
  switch (kind) {
    case kPropertyBool: return EncodeInteger(out, p, &ITypedProperty::GetBool);
    case kPropertyInt32: return EncodeInteger(out, p, &ITypedProperty::GetInt32);
    case kPropertyUInt32: return EncodeInteger(out, p, &ITypedProperty::GetUInt32);
    case kPropertyValue9: return EncodeInteger(out, p, &ITypedProperty::GetValue9);
    case kPropertyValue13: return EncodeInteger(out, p, &ITypedProperty::GetValue13);
    case kPropertyInt64: return EncodeInteger(out, p, &ITypedProperty::GetInt64);
    case kPropertyDouble: {
      double v = 0;
      const HRESULT hr = p->GetDouble(&v);
      if (SUCCEEDED(hr)) out.F64(v);
      return hr;
    }
    case kPropertyString: {
      const char* v = nullptr;
      const HRESULT hr = p->GetString(&v);
      if (SUCCEEDED(hr)) out.Text(v ? v : "");
      return hr;
    }
    case kPropertyInt32Set: return EncodeHeld(out, p, &ITypedProperty::GetInt32Set);
    case kPropertyUInt32Set: return EncodeHeld(out, p, &ITypedProperty::GetUInt32Set);
    case kPropertyDoubleSet: return EncodeHeld(out, p, &ITypedProperty::GetDoubleSet);
    case kPropertyInt32Range: return EncodeHeld(out, p, &ITypedProperty::GetInt32Range);
    case kPropertyUInt32Range: return EncodeHeld(out, p, &ITypedProperty::GetUInt32Range);
    case kPropertyDoubleRange: return EncodeHeld(out, p, &ITypedProperty::GetDoubleRange);
    case kPropertyObject: return EncodeHeldReference(out, p, &ITypedProperty::GetObject, depth);
    case kPropertyBag: return EncodeHeldReference(out, p, &ITypedProperty::GetBag, depth);
  }
  return E_FAIL;
}

// The count goes out before the walk, so GetCount must match the number of properties the
// enumerator yields, or the reader would take the wrong bytes for the next item. Depth 32 is still
// accepted and 33 fails, which also ends the recursion should a bag contain itself.
HRESULT EncodeBag(Writer& out, ITypedPropertyBag* bag, int depth) {
  if (depth > kMaxDepth) return E_FAIL;
  InterfacePtr<ITypedPropertyEnumerator> walk;
  HRESULT hr = bag->Enumerate(walk.Receive());
  if (FAILED(hr) || !walk.IsSet()) return E_FAIL;
  out.U32(bag->GetCount());
  InterfacePtr<ITypedProperty> p;
  for (hr = walk->First(p.Receive()); Walking(hr); hr = walk->Next(p.Receive())) {
    HRESULT stored = EncodeProperty(out, p.Get(), depth);
    if (FAILED(stored)) return stored;
  }
  return S_OK;
}

// The order is class id, bag, streams for an audience, then the held lists, and DecodeObject
// relies on it. The bag is the one from GetStoredBag and shares the object's depth, while streams
// and list items lie one level deeper.
HRESULT EncodeObject(Writer& out, ISdkObject* object, int depth) {
  if (depth > kMaxDepth) return E_FAIL;
  const GUID& clsid = object->ClassId();
  out.Bytes(&clsid, sizeof clsid);
  InterfacePtr<ITypedPropertyBag> bag;
  if (FAILED(object->GetStoredBag(bag.Receive())) || !bag.IsSet()) return E_FAIL;
  HRESULT hr = EncodeBag(out, bag.Get(), depth);
  if (FAILED(hr)) return hr;
  InterfacePtr<IKVAudience> audience;
  if (IsEqualCLSID(clsid, CLSID_KVAudience) && SUCCEEDED(audience.QueryFrom(object))) {
    const ULONG count = audience->GetStreamCount();
    out.U32(count);
    for (ULONG i = 0; i < count; ++i) {
      InterfacePtr<ITypedPropertyBag> stream;
      InterfacePtr<ISdkObject> streamObject;
      if (FAILED(audience->GetStream(i, stream.Receive())) || FAILED(streamObject.QueryFrom(stream.Get())) ||
          !IsStream(streamObject.Get())) {
        return E_FAIL;
      }
      hr = EncodeObject(out, streamObject.Get(), depth + 1);
      if (FAILED(hr)) return hr;
    }
  }
  std::vector<HeldList> held;
  hr = object->GetHeld(&held);
  if (FAILED(hr)) return hr;
  for (const HeldList& list : held) {
    // The visitor is asked before anything of the list is written, because the count must cover
    // only the items that stay. Lists not marked as filters skip the question.
    std::vector<IUnknown*> kept;
    for (const auto& item : list.items) {
      if (!list.filters || out.Keeps(item.Get())) kept.push_back(item.Get());
    }
    out.U32(static_cast<ULONG>(kept.size()));
    for (IUnknown* item : kept) {
      // A null item would be stored as the tag for none, which DecodeObject refuses inside a list,
      // so it fails already here.
      if (!item) return E_FAIL;
      hr = EncodeReference(out, item, depth);
      if (FAILED(hr)) return hr;
    }
  }
  return S_OK;
}

// Decoding builds new objects only; the caller's object takes the result
// once everything has read.
bool DecodeObject(Reader& in, InterfacePtr<IUnknown>& object, int depth);
bool DecodeBagInto(Reader& in, ITypedPropertyBag* bag, int depth);
bool DecodeStreams(Reader& in, IUnknown* object, int depth);

// The tag for none succeeds and leaves the value unset; the caller decides whether that is
// allowed. An object or bag property may be null, a list item may not. Unknown tags fail.
bool DecodeReference(Reader& in, InterfacePtr<IUnknown>& value, int depth) {
  BYTE tag = 0;
  if (!in.U8(tag)) return false;
  if (tag == kNone) return true;
  if (tag == kSdkObject) return DecodeObject(in, value, depth + 1);
  if (tag == kTimeValue) {
    LONGLONG milliseconds = 0;
    // The class table supplies the time value, so this file needs no knowledge of the concrete
    // class behind IKVTimeValue.
    const SdkClass* row = FindSdkClass(CLSID_KVTimeValue);
    InterfacePtr<IKVTimeValue> time;
    return in.I64(milliseconds) && row && row->create && SUCCEEDED(row->create(value.Receive())) &&
           SUCCEEDED(time.QueryFrom(value.Get())) && SUCCEEDED(time->SetMilliseconds(milliseconds));
  }
  if (tag != kPlainBag) return false;
  InterfacePtr<ITypedPropertyBag> bag;
  if (FAILED(PropertyBag::Create(bag.Receive())) || !DecodeBagInto(in, bag.Get(), depth + 1)) return false;
  value = InterfacePtr<IUnknown>(bag.Get());
  return true;
}

template <class T>
bool DecodeElement(Reader& in, T& value) {
  if constexpr (std::is_same_v<T, double>) {
    return in.F64(value);
  } else {
    LONGLONG v = 0;
    return in.I64(v) && Narrowed(v, value);
  }
}

template <class T>
bool DecodeValue(Reader& in, InterfacePtr<IValueSet<T>>& set) {
  ULONG count = 0;
  // Integer and double elements alike take 8 bytes. With 20 bytes left a count of 2 passes and 3
  // fails, and this happens before the vector is sized, so memory stays bounded by the input.
  if (!in.Count(count, 8)) return false;
  std::vector<T> values(count);
  for (T& value : values) {
    if (!DecodeElement(in, value)) return false;
  }
  return SUCCEEDED(ValueSet<T>::Create(std::move(values), set.Receive()));
}

template <class T>
bool DecodeValue(Reader& in, InterfacePtr<IValueRange<T>>& range) {
  T low{}, high{};
  return DecodeElement(in, low) && DecodeElement(in, high) && Ordered(low, high) &&
         SUCCEEDED(ValueRange<T>::Create(low, high, range.Receive()));
}

// A stored 64-bit value set with the bag's typed set.
template <class T>
bool DecodeInteger(Reader& in, ITypedPropertyBag* bag, const char* name,
                   HRESULT (STDMETHODCALLTYPE ITypedPropertyStore::*set)(const char*, T)) {
  LONGLONG stored = 0;
  T v{};
  return in.I64(stored) && Narrowed(stored, v) && SUCCEEDED((bag->*set)(name, v));
}

// A stored set or range set with the bag's typed set.
template <class Held>
bool DecodeHeld(Reader& in, ITypedPropertyBag* bag, const char* name,
                HRESULT (STDMETHODCALLTYPE ITypedPropertyStore::*set)(const char*, Held*)) {
  InterfacePtr<Held> v;
  return DecodeValue(in, v) && SUCCEEDED((bag->*set)(name, v.Get()));
}

// Mirrors EncodeProperty case by case; a kind added to one needs its counterpart in the other. The
// typed setter gives the property its kind again in the new bag.
bool DecodeProperty(Reader& in, ITypedPropertyBag* bag, int depth) {
  std::string name;
  ULONG kind = 0;
  if (!in.Text(name) || !in.U32(kind)) return false;
  const char* n = name.c_str();
  switch (kind) {
    case kPropertyBool: return DecodeInteger(in, bag, n, &ITypedPropertyBag::SetBool);
    case kPropertyInt32: return DecodeInteger(in, bag, n, &ITypedPropertyBag::SetInt32);
    case kPropertyUInt32: return DecodeInteger(in, bag, n, &ITypedPropertyBag::SetUInt32);
    case kPropertyValue9: return DecodeInteger(in, bag, n, &ITypedPropertyBag::SetValue9);
    case kPropertyValue13: return DecodeInteger(in, bag, n, &ITypedPropertyBag::SetValue13);
    case kPropertyInt64: return DecodeInteger(in, bag, n, &ITypedPropertyBag::SetInt64);
    case kPropertyDouble: {
      double v = 0;
      return in.F64(v) && SUCCEEDED(bag->SetDouble(n, v));
    }
    case kPropertyString: {
      std::string v;
      return in.Text(v) && SUCCEEDED(bag->SetString(n, v.c_str()));
    }
    case kPropertyInt32Set: return DecodeHeld(in, bag, n, &ITypedPropertyBag::SetInt32Set);
    case kPropertyUInt32Set: return DecodeHeld(in, bag, n, &ITypedPropertyBag::SetUInt32Set);
    case kPropertyDoubleSet: return DecodeHeld(in, bag, n, &ITypedPropertyBag::SetDoubleSet);
    case kPropertyInt32Range: return DecodeHeld(in, bag, n, &ITypedPropertyBag::SetInt32Range);
    case kPropertyUInt32Range: return DecodeHeld(in, bag, n, &ITypedPropertyBag::SetUInt32Range);
    case kPropertyDoubleRange: return DecodeHeld(in, bag, n, &ITypedPropertyBag::SetDoubleRange);
    case kPropertyObject: {
      InterfacePtr<IUnknown> v;
      return DecodeReference(in, v, depth) && SUCCEEDED(bag->SetObject(n, v.Get()));
    }
    case kPropertyBag: {
      InterfacePtr<IUnknown> v;
      InterfacePtr<ITypedPropertyBag> nested;
      if (!DecodeReference(in, v, depth)) return false;
      // The tag may also announce an object or a time value, so the result has to answer as a
      // property bag. An unset reference skips the test and is stored as a null bag.
      if (v.IsSet() && (FAILED(nested.QueryFrom(v.Get())) || !nested.IsSet())) return false;
      return SUCCEEDED(bag->SetBag(n, nested.Get()));
    }
  }
  // An unknown kind cannot be skipped, because the length of its value is not stored.
  return false;
}

// Adds the stored properties to a bag that should start empty, since the closing comparison counts
// whatever the bag holds. It also catches repeated names: a count of 3 with the names a, b, a
// leaves 2 properties and fails.
bool DecodeBagInto(Reader& in, ITypedPropertyBag* bag, int depth) {
  ULONG count = 0;
  // A property takes at least its name's length and its kind: 8 bytes.
  if (depth > kMaxDepth || !in.Count(count, 8)) return false;
  for (ULONG i = 0; i < count; ++i) {
    if (!DecodeProperty(in, bag, depth)) return false;
  }
  return bag->GetCount() == count;  // names are unique in stored settings
}

// Creates the object through the class table's createBlank, so that no preset properties upset the
// count in DecodeBagInto, then reads in EncodeObject's order. Classes missing from the table, or
// without createBlank, cannot be read. On failure `object` may hold a partly filled object, which
// the callers drop.
bool DecodeObject(Reader& in, InterfacePtr<IUnknown>& object, int depth) {
  GUID clsid;
  if (depth > kMaxDepth || !in.Bytes(&clsid, sizeof clsid)) return false;
  const SdkClass* row = FindSdkClass(clsid);
  if (!row || !row->createBlank || FAILED(row->createBlank(object.Receive()))) return false;
  InterfacePtr<ITypedPropertyBag> bag;
  if (FAILED(bag.QueryFrom(object.Get())) || !DecodeBagInto(in, bag.Get(), depth)) return false;
  if (IsEqualCLSID(clsid, CLSID_KVAudience) && !DecodeStreams(in, object.Get(), depth)) return false;
  InterfacePtr<ISdkObject> sdkObject;
  std::vector<HeldList> lists;
  if (FAILED(sdkObject.QueryFrom(object.Get())) || FAILED(sdkObject->GetHeld(&lists))) return false;
  for (HeldList& list : lists) {
    // GetHeld on the new object supplies the number and order of its lists, which the bytes do not
    // name; just the items are replaced by the stored ones.
    list.items.clear();
    ULONG count = 0;
    // A value takes at least its tag.
    if (!in.Count(count, 1)) return false;
    for (ULONG i = 0; i < count; ++i) {
      InterfacePtr<IUnknown> item;
      if (!DecodeReference(in, item, depth) || !item.IsSet()) return false;
      list.items.push_back(std::move(item));
    }
  }
  // Loaded comes last, when properties, streams and lists are all in place.
  return SUCCEEDED(sdkObject->PutHeld(&lists)) && SUCCEEDED(sdkObject->Loaded());
}

// The 20 bytes are 16 for the class id and 4 for the count. Each stream is a complete object one
// level deeper, and one of another class is refused before it reaches AppendStream.
bool DecodeStreams(Reader& in, IUnknown* object, int depth) {
  InterfacePtr<IKVAudience> audience;
  ULONG count = 0;
  // A stream takes at least its class id and its property count.
  if (FAILED(audience.QueryFrom(object)) || !in.Count(count, 20)) return false;
  for (ULONG i = 0; i < count; ++i) {
    InterfacePtr<IUnknown> stream;
    InterfacePtr<ISdkObject> streamObject;
    InterfacePtr<ITypedPropertyBag> streamBag;
    if (!DecodeObject(in, stream, depth + 1) || FAILED(streamObject.QueryFrom(stream.Get())) ||
        !IsStream(streamObject.Get()) || FAILED(streamBag.QueryFrom(stream.Get())) ||
        FAILED(audience->AppendStream(streamBag.Get()))) {
      return false;
    }
  }
  return true;
}

}  // namespace

// `bytes` is assigned only on success, so on failure the caller's string keeps what it held.
HRESULT EncodeSettings(ISdkObject* object, std::string& bytes, IUnknown* visitor) {
  if (!object) return E_POINTER;
  std::string encoded(kMagic, sizeof kMagic);
  Writer out(encoded, visitor);
  out.U32(kVersion);
  HRESULT hr = EncodeObject(out, object, 0);
  if (FAILED(hr)) return hr;
  bytes = std::move(encoded);
  return S_OK;
}

// Null data is accepted only with size 0, and then fails on the magic like any input that is too
// short. Damage of every kind gives the same E_FAIL.
HRESULT DecodeSettingsInto(ISdkObject* object, const BYTE* data, size_t size) {
  if (!object || (!data && size)) return E_POINTER;
  Reader in(data, size);
  char magic[4];
  ULONG version = 0;
  InterfacePtr<IUnknown> decoded;
  GUID clsid;
  if (!in.Bytes(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0 || !in.U32(version) ||
      version != kVersion) {
    return E_FAIL;
  }
  // Looks at the class id through a copy, so that DecodeObject can still read it from `in`.
  // Settings of another class are turned away before any object is created.
  Reader peek = in;
  if (!peek.Bytes(&clsid, sizeof clsid) || !IsEqualCLSID(clsid, object->ClassId())) return E_FAIL;
  // Bytes left over after the object count as damage too.
  if (!DecodeObject(in, decoded, 0) || !in.AtEnd()) return E_FAIL;
  InterfacePtr<ISdkObject> source;
  if (FAILED(source.QueryFrom(decoded.Get()))) return E_FAIL;
  // The swap leaves the previous settings in the decoded object, which this function holds only
  // until it returns.
  return object->SwapSettings(source.Get());
}

HRESULT SaveSettingsFile(ISdkObject* object, const char* path, IUnknown* visitor) {
  if (!path) return E_POINTER;
  std::string bytes;
  // Encoding comes before the file is opened, because CREATE_ALWAYS empties an existing file:
  // settings that cannot be encoded leave the old file intact.
  HRESULT hr = EncodeSettings(object, bytes, visitor);
  if (FAILED(hr)) return hr;
  HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return ResultFromWin32(GetLastError());
  DWORD written = 0;
  const BOOL ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  // The error is fetched before CloseHandle, which may overwrite it.
  const DWORD error = ok ? ERROR_SUCCESS : GetLastError();
  const BOOL closed = CloseHandle(file);
  if (!ok) return ResultFromWin32(error);
  if (!closed || written != bytes.size()) return KSO_E_FILEIO;
  return S_OK;
}

HRESULT LoadSettingsFile(ISdkObject* object, const char* path) {
  if (!path) return E_POINTER;
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return ResultFromWin32(GetLastError());
  LARGE_INTEGER size{};
  std::vector<BYTE> bytes;
  // Accepts fewer than 67108864 bytes (64 MiB), so the size also fits the DWORD that ReadFile
  // takes. A file of exactly that size is refused with KSO_E_FILEIO.
  bool ok = GetFileSizeEx(file, &size) && size.QuadPart < (64 << 20);
  if (ok) {
    bytes.resize(static_cast<size_t>(size.QuadPart));
    DWORD read = 0;
    ok = ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) && read == bytes.size();
  }
  CloseHandle(file);
  if (!ok) return KSO_E_FILEIO;
  return DecodeSettingsInto(object, bytes.data(), bytes.size());
}

HRESULT WriteSettingsBuffer(ISdkObject* object, IKSOBuffer* buffer) {
  if (!buffer) return E_POINTER;
  std::string bytes;
  HRESULT hr = EncodeSettings(object, bytes);
  if (FAILED(hr)) return hr;
  return buffer->Set(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<ULONG>(bytes.size()));
}

HRESULT ReadSettingsBuffer(ISdkObject* object, IKSOBuffer* buffer) {
  if (!buffer) return E_POINTER;
  BYTE* data = nullptr;
  ULONG length = 0;
  HRESULT hr = buffer->Get(&data, &length);
  if (FAILED(hr)) return hr;
  // Decoding copies everything it keeps, so the object holds no pointer into the buffer
  // afterwards.
  return DecodeSettingsInto(object, data, length);
}
