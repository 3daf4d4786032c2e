/*
 * Turns an SDK object and all it holds into XML text and builds it back, with files and memory
 * buffers as the two carriers. The encoder walks each object's bag, then an audience's streams,
 * then its held lists, recursing into nested objects and bags with a depth count. The decoder
 * follows the same order by position, so the two sides have to change together. It fills new
 * objects and gives them to the caller's object in one last step, so a failed read before that
 * step leaves that object as it was.
 */
#include "settings/SettingsStorage.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

#include "core/com/Result.h"
#include "core/util/MoveOver.h"
#include "core/util/WholeWrite.h"
#include "foundation/PropertyBag.h"
#include "foundation/PropertyKinds.h"
#include "foundation/ValueSets.h"
#include "foundation/XmlDocument.h"
#include "jobmodel/AudienceFaces.h"
#include "jobmodel/JobFace.h"
#include "jobmodel/JobFactoryFace.h"
#include "jobmodel/SettingsFiles.h"
#include "jobmodel/TimeValueFace.h"
#include "jobs/SdkClasses.h"

// Stored settings are an XML document (UTF-8):
//   <settings version="2"> object </settings>
//   object   := <object class="{clsid}"> property* [<streams> object* </streams>
//               when the class is an audience] <list> value* </list> one per
//               list the class holds (jobs, profiles, inputs ...) </object>
//   property := <property name="..." type="Int32" value="..."/> (numbers,
//               booleans 0 or 1, doubles in their shortest exact form, texts;
//               a text holding characters XML cannot carry has hex="..." in
//               place of value) | <property ... minimum="..." maximum="..."/>
//               (ranges) | <property ...> <item value="..."/>* </property>
//               (sets) | <property ...> [value] </property> (objects, bags)
//   value    := object | <bag> property* </bag> | <time milliseconds="..."/>
// Properties are written in the bag's name order, so equal settings give
// equal bytes.
namespace {

constexpr char kRoot[] = "settings";
constexpr char kVersion[] = "2";
// Nested bags deeper than this are taken for damage, not settings.
constexpr int kMaxDepth = 32;

// The stored name of each value kind.
struct KindName {
  ULONG kind;
  const char* name;
};
// Each row pairs a kind with its accessor's spelling, so an accessor spelled Int32 is stored as
// "Int32". The spelling is thereby part of the file format: renaming an accessor makes files that
// hold the old name unreadable.
#define KESTRIN_KIND_NAME(accessor, type, kind, storage) {kind, #accessor},
constexpr KindName kKindNames[] = {KESTRIN_PROPERTY_KINDS(KESTRIN_KIND_NAME)};
#undef KESTRIN_KIND_NAME

// Null for a kind outside the table, which makes the whole save fail rather than drop the
// property.
const char* NameOfKind(ULONG kind) {
  for (const KindName& row : kKindNames) {
    if (row.kind == kind) return row.name;
  }
  return nullptr;
}

bool KindOfName(const std::string& name, ULONG& kind) {
  for (const KindName& row : kKindNames) {
    if (name == row.name) {
      kind = row.kind;
      return true;
    }
  }
  return false;
}

// The end code is compared by itself, so a walk stops there even where SUCCEEDED accepts it.
bool Walking(HRESULT hr) { return SUCCEEDED(hr) && hr != kPropertyEnumEnd; }

std::string GuidText(const GUID& id) {
  // 32 digits, four hyphens and two braces make 38 characters, plus the terminating zero.
  char text[39];
  std::snprintf(text, sizeof text, "{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                static_cast<unsigned long>(id.Data1), id.Data2, id.Data3, id.Data4[0], id.Data4[1], id.Data4[2],
                id.Data4[3], id.Data4[4], id.Data4[5], id.Data4[6], id.Data4[7]);
  return text;
}

// Hexadecimal digits into a number; false for anything else.
template <class T>
bool HexValue(const std::string& text, size_t at, size_t digits, T& value) {
  if (at + digits > text.size()) return false;
  ULONGLONG v = 0;
  const auto [end, error] = std::from_chars(text.data() + at, text.data() + at + digits, v, 16);
  // The parse has to end exactly after the last digit asked for: "12G4" stops at the G and is
  // refused. Signs and a "0x" prefix fail in the same way, as from_chars takes neither for an
  // unsigned number.
  if (error != std::errc() || end != text.data() + at + digits) return false;
  value = static_cast<T>(v);
  return true;
}

bool ParseGuid(const std::string& text, GUID& id) {
  // Checks the frame first: with 38 characters, the braces sit at 0 and 37 and the hyphens at 9,
  // 14, 19 and 24. The digits are then read from fixed places.
  if (text.size() != 38 || text[0] != '{' || text[9] != '-' || text[14] != '-' || text[19] != '-' ||
      text[24] != '-' || text[37] != '}') {
    return false;
  }
  bool ok = HexValue(text, 1, 8, id.Data1) && HexValue(text, 10, 4, id.Data2) && HexValue(text, 15, 4, id.Data3);
  // The first two bytes stand at 20 and 22, before the last hyphen; the others are shifted by one
  // to pass it, from 25 for i = 2 to 35 for i = 7.
  for (size_t i = 0; i < 8 && ok; ++i) ok = HexValue(text, i < 2 ? 20 + 2 * i : 21 + 2 * i, 2, id.Data4[i]);
  return ok;
}

// Characters an XML 1.0 document cannot hold, even as references.
bool XmlCarries(const std::string& text) {
  for (const char c : text) {
    // Where plain char is signed, the bytes of a non-ASCII UTF-8 character are negative and would
    // compare below 0x20, so every such text would be taken for one XML cannot hold.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') return false;
  }
  return true;
}

std::string HexText(const std::string& text) {
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // The high half of the byte comes first: a byte of 1 followed by "A" gives "0141".
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 15];
  }
  return hex;
}

bool TextOfHex(const std::string& hex, std::string& text) {
  if (hex.size() % 2 != 0) return false;
  text.clear();
  for (size_t at = 0; at < hex.size(); at += 2) {
    unsigned char byte = 0;
    // A zero byte is refused because the text travels on as a zero-terminated string and would be
    // cut there. The writer takes its texts from such strings and so never produces one.
    if (!HexValue(hex, at, 2, byte) || byte == 0) return false;
    text += static_cast<char>(byte);
  }
  return true;
}

// A number as stored: booleans 0 or 1 whatever non-zero value they hold,
// doubles in the shortest form that reads back the same bits.
template <class T>
std::string NumberText(T value) {
  // BOOL is a typedef of int, so a value typed plain int would also take this branch and be stored
  // as 0 or 1.
  if constexpr (std::is_same_v<T, BOOL>) {
    return value ? "1" : "0";
  } else {
    // Long enough for every type written here: the longest shortest-form double takes 24
    // characters. to_chars adds no terminating zero, so the string is built from the returned end.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
  }
}

// A stored number as the property's own type: only what the writer writes
// for that type reads (a number past the type's range, a boolean other than
// 0 or 1, anything around the digits is damage).
template <class T>
bool ParseNumber(const std::string& text, T& value) {
  // isspace is undefined for negative values, hence the cast. A false result does not promise an
  // untouched value: for a double, "1x" stores 1 before the leftover character is noticed, so
  // callers must drop the value on failure.
  if (text.empty() || text[0] == '+' || std::isspace(static_cast<unsigned char>(text[0]))) return false;
  const char* end = text.data() + text.size();
  if constexpr (std::is_same_v<T, double>) {
    const auto result = std::from_chars(text.data(), end, value);
    // Infinities and NaN read back here as the writer spells them; only ranges reject NaN, through
    // Ordered. A number too large for a double, such as "1e999", is an error.
    return result.ec == std::errc() && result.ptr == end;
  } else {
    // Integers go through the widest signed type so the range test sees the real number: for a
    // ULONG, "4294967296" is refused here, where a direct cast would turn it into 0, and "-1"
    // falls below the minimum.
    LONGLONG stored = 0;
    const auto result = std::from_chars(text.data(), end, stored);
    if (result.ec != std::errc() || result.ptr != end) return false;
    if constexpr (std::is_same_v<T, BOOL>) {
      if (stored != 0 && stored != 1) return false;
    } else if constexpr (!std::is_same_v<T, LONGLONG>) {
      if (stored < static_cast<LONGLONG>(std::numeric_limits<T>::min()) ||
          stored > static_cast<LONGLONG>(std::numeric_limits<T>::max())) {
        return false;
      }
    }
    value = static_cast<T>(stored);
    return true;
  }
}

// An attribute the element must have: false when it lacks it.
bool Attribute(const XmlNode& element, const char* name, std::string& value) {
  const XmlNode attribute = element.FindAttribute(name);
  // A node without a name is the sign that the attribute is missing. One that is present with
  // empty text counts as found, which an empty string property depends on.
  if (attribute.GetName().empty()) return false;
  value = attribute.GetText();
  return true;
}

template <class T>
bool NumberAttribute(const XmlNode& element, const char* name, T& value) {
  std::string text;
  return Attribute(element, name, text) && ParseNumber(text, value);
}

// An audience lists streams only: another object in its list could not be
// read back as one.
bool IsStream(ISdkObject* object) {
  return object && IsEqualCLSID(object->ClassId(), CLSID_KVStream);
}

// A range whose bounds are in order: NaN bounds are not.
template <class T>
bool Ordered(T low, T high) {
  // Comparisons with NaN are false, so this form rejects it; the seemingly equal !(high < low)
  // would let it through.
  return low <= high;
}

// Adds elements below a given parent and stops at the first failure. What was added until then
// stays in the document, which is why EncodeSettings writes text only after the whole tree
// succeeded.
class Encoder {
 public:
  explicit Encoder(IUnknown* visitor) {
    if (visitor) visitor_.QueryFrom(visitor);
  }

  HRESULT Object(XmlNode& parent, ISdkObject* object, int depth) {
    // The outermost object has depth 0 and depth 32 is still written. The limit also ends the
    // recursion when objects hold each other in a circle.
    if (depth > kMaxDepth) return E_FAIL;
    XmlNode element = Child(parent, "object");
    const GUID& clsid = object->ClassId();
    element.SetAttribute("class", GuidText(clsid));
    InterfacePtr<ITypedPropertyBag> bag;
    if (FAILED(object->GetStoredBag(bag.Receive())) || !bag.IsSet()) return E_FAIL;
    HRESULT hr = Properties(element, bag.Get(), depth);
    if (FAILED(hr)) return hr;
    InterfacePtr<IKVAudience> audience;
    if (IsEqualCLSID(clsid, CLSID_KVAudience) && SUCCEEDED(audience.QueryFrom(object))) {
      // Written even when the audience has no streams, because the reader insists on this element
      // for the audience class.
      XmlNode streams = Child(element, "streams");
      for (ULONG i = 0, count = audience->GetStreamCount(); i < count; ++i) {
        InterfacePtr<ITypedPropertyBag> stream;
        InterfacePtr<ISdkObject> streamObject;
        if (FAILED(audience->GetStream(i, stream.Receive())) || FAILED(streamObject.QueryFrom(stream.Get())) ||
            !IsStream(streamObject.Get())) {
          return E_FAIL;
        }
        // Streams go straight to Object and so raise the depth here; list items go through
        // Reference, which raises it itself. Both end up one level below their owner.
        hr = Object(streams, streamObject.Get(), depth + 1);
        if (FAILED(hr)) return hr;
      }
    }
    std::vector<HeldList> held;
    hr = object->GetHeld(&held);
    if (FAILED(hr)) return hr;
    for (const HeldList& list : held) {
      // An empty list still gets its element, since the reader matches lists by number and
      // position.
      XmlNode listElement = Child(element, "list");
      for (const auto& item : list.items) {
        // A missing item fails the save: it would write nothing, and the items after it would
        // silently move up.
        if (!item.IsSet()) return E_FAIL;
        if (list.filters && !Keeps(item.Get())) continue;
        hr = Reference(listElement, item.Get(), depth);
        if (FAILED(hr)) return hr;
      }
    }
    return S_OK;
  }

 private:
  // The returned node stands for the one in the document, so attributes set on it land in the
  // tree.
  static XmlNode Child(XmlNode& parent, const char* name) {
    size_t index = 0;
    parent.AddChild(name, nullptr, &index);
    return parent.GetChild(index);
  }

  // Whether the filter is stored: the visitor's say, when there is one.
  bool Keeps(IUnknown* filter) {
    InterfacePtr<ITypedPropertyBag> bag;
    if (!visitor_.IsSet() || FAILED(bag.QueryFrom(filter))) return true;
    LONG keep = 1;
    // Only a successful visit that sets keep to 0 leaves the filter out. Without a visitor, with a
    // filter that has no bag, or when the visit fails, it is stored.
    return FAILED(visitor_->Visit(bag.Get(), &keep)) || keep != 0;
  }

  // An object, bag or time value, or nothing for none.
  HRESULT Reference(XmlNode& parent, IUnknown* value, int depth) {
    // Nothing is written for null, and the reader takes a property element without children as
    // null again.
    if (!value) return S_OK;
    // The SDK object must be tried before the bag. Objects offer the bag interface too, and one
    // saved as a plain bag would lose its class, its streams and its lists.
    InterfacePtr<ISdkObject> sdkObject;
    if (SUCCEEDED(sdkObject.QueryFrom(value)) && sdkObject.IsSet()) return Object(parent, sdkObject.Get(), depth + 1);
    InterfacePtr<IKVTimeValue> time;
    LONGLONG milliseconds = 0;
    if (SUCCEEDED(time.QueryFrom(value)) && time.IsSet() && SUCCEEDED(time->GetMilliseconds(&milliseconds))) {
      Child(parent, "time").SetAttribute("milliseconds", NumberText(milliseconds));
      return S_OK;
    }
    InterfacePtr<ITypedPropertyBag> bag;
    if (SUCCEEDED(bag.QueryFrom(value)) && bag.IsSet()) {
      // Object tests the limit for itself, but Properties does not, so a nested bag is checked
      // here.
      if (depth + 1 > kMaxDepth) return E_FAIL;
      XmlNode element = Child(parent, "bag");
      return Properties(element, bag.Get(), depth + 1);
    }
    return E_FAIL;
  }

  HRESULT Properties(XmlNode& element, ITypedPropertyBag* bag, int depth) {
    InterfacePtr<ITypedPropertyEnumerator> walk;
    HRESULT hr = bag->Enumerate(walk.Receive());
    if (FAILED(hr) || !walk.IsSet()) return E_FAIL;
    InterfacePtr<ITypedProperty> p;
    for (hr = walk->First(p.Receive()); Walking(hr); hr = walk->Next(p.Receive())) {
      const HRESULT stored = Property(element, p.Get(), depth);
      // One property that cannot be stored fails the whole save instead of being left out.
      if (FAILED(stored)) return stored;
    }
    return S_OK;
  }

  // A number of the property read with its typed get.
  template <class T>
  static HRESULT Number(XmlNode& element, ITypedProperty* p, HRESULT (STDMETHODCALLTYPE ITypedProperty::*get)(T*)) {
    T v{};
    const HRESULT hr = (p->*get)(&v);
    // The attribute is set only after the read succeeded; the getter's parameter type decides how
    // the number is written.
    if (SUCCEEDED(hr)) element.SetAttribute("value", NumberText(v));
    return hr;
  }

  template <class T>
  static HRESULT Values(XmlNode& element, IValueSet<T>* set) {
    std::vector<T> values;
    // A null set is stored like an empty one, without items, and comes back as an empty set.
    if (set && FAILED(ReadValues(set, values))) return E_FAIL;
    for (T value : values) Child(element, "item").SetAttribute("value", NumberText(value));
    return S_OK;
  }

  template <class T>
  static HRESULT Values(XmlNode& element, IValueRange<T>* range) {
    T low{}, high{};
    // A range has no stored form for null, so that fails. Bounds out of order fail here as well,
    // since DecodeValues would refuse them and the saved settings could not be loaded.
    if (!range || FAILED(range->GetMinimum(&low)) || FAILED(range->GetMaximum(&high)) || !Ordered(low, high)) {
      return E_FAIL;
    }
    element.SetAttribute("minimum", NumberText(low));
    element.SetAttribute("maximum", NumberText(high));
    return S_OK;
  }

  // A set or range of the property read with its typed get.
  template <class Held>
  static HRESULT HeldValues(XmlNode& element, ITypedProperty* p,
                            HRESULT (STDMETHODCALLTYPE ITypedProperty::*get)(Held**)) {
    InterfacePtr<Held> held;
    const HRESULT hr = (p->*get)(held.Receive());
    // The type of the held interface picks the set or the range form of Values. For a range only
    // the two bounds are stored.
    return FAILED(hr) ? hr : Values(element, held.Get());
  }

  // An object or bag of the property read with its typed get.
  template <class Held>
  HRESULT HeldReference(XmlNode& element, ITypedProperty* p, HRESULT (STDMETHODCALLTYPE ITypedProperty::*get)(Held**),
                        int depth) {
    InterfacePtr<Held> held;
    const HRESULT hr = (p->*get)(held.Receive());
    return FAILED(hr) ? hr : Reference(element, held.Get(), depth);
  }

  HRESULT Property(XmlNode& parent, ITypedProperty* p, int depth) {
    const ULONG kind = p->GetType();
    const char* kindName = NameOfKind(kind);
    if (!kindName) return E_FAIL;
    XmlNode element = Child(parent, "property");
    element.SetAttribute("name", p->GetName());
    element.SetAttribute("type", kindName);
    // A new kind needs a row in the kind table, a case here and one in DecodeProperty. With the
    // row alone, saving it ends in the failure below the switch.
    switch (kind) {
      case kPropertyBool: return Number(element, p, &ITypedProperty::GetBool);
      case kPropertyInt32: return Number(element, p, &ITypedProperty::GetInt32);
      case kPropertyUInt32: return Number(element, p, &ITypedProperty::GetUInt32);
      case kPropertyValue9: return Number(element, p, &ITypedProperty::GetValue9);
      case kPropertyValue13: return Number(element, p, &ITypedProperty::GetValue13);
      case kPropertyInt64: return Number(element, p, &ITypedProperty::GetInt64);
      case kPropertyDouble: return Number(element, p, &ITypedProperty::GetDouble);
      case kPropertyString: {
        const char* v = nullptr;
        const HRESULT hr = p->GetString(&v);
        if (FAILED(hr)) return hr;
        // A null string is stored as empty text, so the difference between the two is lost on
        // reading.
        const std::string text = v ? v : "";
        if (XmlCarries(text)) {
          element.SetAttribute("value", text);
        } else {
          element.SetAttribute("hex", HexText(text));
        }
        return S_OK;
      }
      case kPropertyInt32Set: return HeldValues(element, p, &ITypedProperty::GetInt32Set);
      case kPropertyUInt32Set: return HeldValues(element, p, &ITypedProperty::GetUInt32Set);
      case kPropertyDoubleSet: return HeldValues(element, p, &ITypedProperty::GetDoubleSet);
      case kPropertyInt32Range: return HeldValues(element, p, &ITypedProperty::GetInt32Range);
      case kPropertyUInt32Range: return HeldValues(element, p, &ITypedProperty::GetUInt32Range);
      case kPropertyDoubleRange: return HeldValues(element, p, &ITypedProperty::GetDoubleRange);
      case kPropertyObject: return HeldReference(element, p, &ITypedProperty::GetObject, depth);
      case kPropertyBag: return HeldReference(element, p, &ITypedProperty::GetBag, depth);
    }
    return E_FAIL;
  }

  InterfacePtr<IFilterSaveVisitor> visitor_;
};

// Decoding builds new objects only; the caller's object takes the result
// once everything has read. Text between elements (the indentation) is not
// read; any element or kind the writer never writes fails the read.
bool DecodeObject(const XmlNode& element, InterfacePtr<IUnknown>& object, int depth);
// Declared ahead because decoding is mutually recursive: an object reads its properties, a
// property may hold a reference, and a reference may be an object or a bag again.
bool DecodeProperties(const XmlNode& element, ITypedPropertyBag* bag, int depth);

// The one value an object or bag property, or a list entry, holds.
bool DecodeReference(const XmlNode& element, InterfacePtr<IUnknown>& value, int depth) {
  const std::string& name = element.GetName();
  // Raises the depth just as the encoder's Reference does, so whatever was within the limit on
  // saving is within it on loading.
  if (name == "object") return DecodeObject(element, value, depth + 1);
  if (name == "time") {
    LONGLONG milliseconds = 0;
    const SdkClass* row = FindSdkClass(CLSID_KVTimeValue);
    InterfacePtr<IKVTimeValue> time;
    // The conditions run in order: the number is parsed before a time object is made, and the
    // milliseconds are set last. A class table without a way to create a time value fails the
    // read.
    return element.GetChildCount() == 0 && NumberAttribute(element, "milliseconds", milliseconds) && row &&
           row->create && SUCCEEDED(row->create(value.Receive())) && SUCCEEDED(time.QueryFrom(value.Get())) &&
           SUCCEEDED(time->SetMilliseconds(milliseconds));
  }
  if (name != "bag") return false;
  InterfacePtr<ITypedPropertyBag> bag;
  if (FAILED(PropertyBag::Create(bag.Receive())) || !DecodeProperties(element, bag.Get(), depth + 1)) return false;
  value = InterfacePtr<IUnknown>(bag.Get());
  return true;
}

template <class T>
bool DecodeValues(const XmlNode& element, InterfacePtr<IValueSet<T>>& set) {
  std::vector<T> values;
  for (size_t i = 0; i < element.GetChildCount(); ++i) {
    const XmlNode item = element.GetChild(i);
    T value{};
    // One bad item rejects the whole set; none is skipped.
    if (item.GetName() != "item" || item.GetChildCount() != 0 || !NumberAttribute(item, "value", value)) {
      return false;
    }
    values.push_back(value);
  }
  return SUCCEEDED(ValueSet<T>::Create(std::move(values), set.Receive()));
}

template <class T>
bool DecodeValues(const XmlNode& element, InterfacePtr<IValueRange<T>>& range) {
  T low{}, high{};
  return element.GetChildCount() == 0 && NumberAttribute(element, "minimum", low) &&
         NumberAttribute(element, "maximum", high) && Ordered(low, high) &&
         SUCCEEDED(ValueRange<T>::Create(low, high, range.Receive()));
}

// A stored number set with the bag's typed set.
template <class T>
bool DecodeNumber(const XmlNode& element, ITypedPropertyBag* bag, const char* name,
                  HRESULT (STDMETHODCALLTYPE ITypedPropertyStore::*set)(const char*, T)) {
  T v{};
  // T comes from the setter's parameter, so the text is checked against the range of the type the
  // property will hold before the bag is touched.
  return element.GetChildCount() == 0 && NumberAttribute(element, "value", v) && SUCCEEDED((bag->*set)(name, v));
}

// A stored set or range set with the bag's typed set.
template <class Held>
bool DecodeHeld(const XmlNode& element, ITypedPropertyBag* bag, const char* name,
                HRESULT (STDMETHODCALLTYPE ITypedPropertyStore::*set)(const char*, Held*)) {
  InterfacePtr<Held> v;
  // The interface type of v selects the set or the range reader at compile time, so one function
  // serves the six kinds.
  return DecodeValues(element, v) && SUCCEEDED((bag->*set)(name, v.Get()));
}

// The value of an object or bag property: none, or one element.
bool DecodeHeldReference(const XmlNode& element, InterfacePtr<IUnknown>& value, int depth) {
  // No child leaves value unset and still succeeds, which is how a null object or bag is read
  // back.
  if (element.GetChildCount() > 1) return false;
  return element.GetChildCount() == 0 || DecodeReference(element.GetChild(0), value, depth);
}

bool DecodeString(const XmlNode& element, std::string& text) {
  std::string hex;
  if (element.GetChildCount() != 0) return false;
  // The two spellings exclude each other: an element with both attributes is refused, since
  // nothing tells which text is meant. An unescaped value must also pass the test the writer used
  // to choose that form.
  if (Attribute(element, "hex", hex)) return element.FindAttribute("value").GetName().empty() && TextOfHex(hex, text);
  return Attribute(element, "value", text) && XmlCarries(text);
}

bool DecodeProperty(const XmlNode& element, ITypedPropertyBag* bag, int depth) {
  std::string name, kindName;
  ULONG kind = 0;
  if (element.GetName() != "property" || !Attribute(element, "name", name) || !Attribute(element, "type", kindName) ||
      !KindOfName(kindName, kind) || name.find('\0') != std::string::npos) {
    return false;
  }
  const char* n = name.c_str();
  switch (kind) {
    case kPropertyBool: return DecodeNumber(element, bag, n, &ITypedPropertyBag::SetBool);
    case kPropertyInt32: return DecodeNumber(element, bag, n, &ITypedPropertyBag::SetInt32);
    case kPropertyUInt32: return DecodeNumber(element, bag, n, &ITypedPropertyBag::SetUInt32);
    case kPropertyValue9: return DecodeNumber(element, bag, n, &ITypedPropertyBag::SetValue9);
    case kPropertyValue13: return DecodeNumber(element, bag, n, &ITypedPropertyBag::SetValue13);
    case kPropertyInt64: return DecodeNumber(element, bag, n, &ITypedPropertyBag::SetInt64);
    case kPropertyDouble: return DecodeNumber(element, bag, n, &ITypedPropertyBag::SetDouble);
    case kPropertyString: {
      std::string v;
      return DecodeString(element, v) && SUCCEEDED(bag->SetString(n, v.c_str()));
    }
    case kPropertyInt32Set: return DecodeHeld(element, bag, n, &ITypedPropertyBag::SetInt32Set);
    case kPropertyUInt32Set: return DecodeHeld(element, bag, n, &ITypedPropertyBag::SetUInt32Set);
    case kPropertyDoubleSet: return DecodeHeld(element, bag, n, &ITypedPropertyBag::SetDoubleSet);
    case kPropertyInt32Range: return DecodeHeld(element, bag, n, &ITypedPropertyBag::SetInt32Range);
    case kPropertyUInt32Range: return DecodeHeld(element, bag, n, &ITypedPropertyBag::SetUInt32Range);
    case kPropertyDoubleRange: return DecodeHeld(element, bag, n, &ITypedPropertyBag::SetDoubleRange);
    case kPropertyObject: {
      InterfacePtr<IUnknown> v;
      return DecodeHeldReference(element, v, depth) && SUCCEEDED(bag->SetObject(n, v.Get()));
    }
    case kPropertyBag: {
      InterfacePtr<IUnknown> v;
      InterfacePtr<ITypedPropertyBag> nested;
      if (!DecodeHeldReference(element, v, depth)) return false;
      // A reference may also decode to a time value or an object. Only something that offers the
      // bag interface can go into a bag property; an unset value skips the test and is stored as
      // null.
      if (v.IsSet() && (FAILED(nested.QueryFrom(v.Get())) || !nested.IsSet())) return false;
      return SUCCEEDED(bag->SetBag(n, nested.Get()));
    }
  }
  return false;
}

// The bag's properties: the element's children up to the first that is not one.
bool DecodeProperties(const XmlNode& element, ITypedPropertyBag* bag, int depth) {
  if (depth > kMaxDepth) return false;
  ULONG count = 0;
  for (size_t i = 0; i < element.GetChildCount(); ++i) {
    const XmlNode child = element.GetChild(i);
    if (child.GetName() != "property") {
      // Nothing may follow the properties of a plain bag, while an object goes on with its streams
      // and lists, which DecodeObject reads.
      if (element.GetName() == "bag") return false;
      break;
    }
    if (!DecodeProperty(child, bag, depth)) return false;
    ++count;
  }
  // A name used twice replaces the earlier value, so two elements would leave one property and the
  // counts differ. The test also needs a bag that was empty at the start, and DecodeObject relies
  // on the equality to find the first child after the properties.
  return bag->GetCount() == count;  // names are unique in stored settings
}

bool DecodeStreams(const XmlNode& element, IUnknown* object, int depth) {
  InterfacePtr<IKVAudience> audience;
  if (FAILED(audience.QueryFrom(object))) return false;
  for (size_t i = 0; i < element.GetChildCount(); ++i) {
    InterfacePtr<IUnknown> stream;
    InterfacePtr<ISdkObject> streamObject;
    InterfacePtr<ITypedPropertyBag> streamBag;
    if (element.GetChild(i).GetName() != "object" || !DecodeObject(element.GetChild(i), stream, depth + 1) ||
        FAILED(streamObject.QueryFrom(stream.Get())) || !IsStream(streamObject.Get()) ||
        FAILED(streamBag.QueryFrom(stream.Get())) || FAILED(audience->AppendStream(streamBag.Get()))) {
      return false;
    }
  }
  return true;
}

bool DecodeObject(const XmlNode& element, InterfacePtr<IUnknown>& object, int depth) {
  std::string classText;
  GUID clsid;
  if (depth > kMaxDepth || element.GetName() != "object" || !Attribute(element, "class", classText) ||
      !ParseGuid(classText, clsid)) {
    return false;
  }
  const SdkClass* row = FindSdkClass(clsid);
  // Starts from a blank object, as properties already present would upset the count in
  // DecodeProperties. A class without a blank form cannot be loaded.
  if (!row || !row->createBlank || FAILED(row->createBlank(object.Receive()))) return false;
  InterfacePtr<ITypedPropertyBag> bag;
  if (FAILED(bag.QueryFrom(object.Get())) || !DecodeProperties(element, bag.Get(), depth)) return false;
  const bool audience = IsEqualCLSID(clsid, CLSID_KVAudience);
  // The count equals the number of property elements read, so it is also the index of the first
  // child behind them.
  size_t next = bag->GetCount();
  if (audience) {
    if (next >= element.GetChildCount() || element.GetChild(next).GetName() != "streams" ||
        !DecodeStreams(element.GetChild(next), object.Get(), depth)) {
      return false;
    }
    ++next;
  }
  InterfacePtr<ISdkObject> sdkObject;
  std::vector<HeldList> lists;
  if (FAILED(sdkObject.QueryFrom(object.Get())) || FAILED(sdkObject->GetHeld(&lists))) return false;
  // The subtraction cannot wrap, as next never passes the children already seen. With 5
  // properties, the streams and 2 lists there are 8 children: next goes from 5 to 6, and 8 - 6
  // matches the 2 lists.
  if (element.GetChildCount() - next != lists.size()) return false;
  for (HeldList& list : lists) {
    const XmlNode listElement = element.GetChild(next++);
    if (listElement.GetName() != "list") return false;
    // The new object supplies the number and order of its lists; any items it already has are
    // replaced by the stored ones.
    list.items.clear();
    for (size_t i = 0; i < listElement.GetChildCount(); ++i) {
      InterfacePtr<IUnknown> item;
      if (!DecodeReference(listElement.GetChild(i), item, depth) || !item.IsSet()) return false;
      list.items.push_back(std::move(item));
    }
  }
  // Loaded comes last, when properties, streams and lists are all in place. On a false result the
  // object may be half filled, and the callers discard it.
  return SUCCEEDED(sdkObject->PutHeld(&lists)) && SUCCEEDED(sdkObject->Loaded());
}

}  // namespace

HRESULT EncodeSettings(ISdkObject* object, std::string& bytes, IUnknown* visitor) {
  if (!object) return E_POINTER;
  XmlDocument document;
  XmlNode root = document.GetRoot();
  root.SetName(kRoot);
  root.SetAttribute("version", kVersion);
  Encoder encoder(visitor);
  const HRESULT hr = encoder.Object(root, object, 0);
  if (FAILED(hr)) return hr;
  // The caller's string is not written to unless the whole tree was encoded.
  return document.WriteText(bytes, true);
}

HRESULT DecodeSettingsInto(ISdkObject* object, const BYTE* data, size_t size) {
  if (!object || (!data && size)) return E_POINTER;
  XmlDocument document;
  if (FAILED(document.Parse(reinterpret_cast<const char*>(data), size))) return E_FAIL;
  const XmlNode root = document.GetRoot();
  std::string version;
  if (root.GetName() != kRoot || !Attribute(root, "version", version) || version != kVersion ||
      root.GetChildCount() != 1) {
    return E_FAIL;
  }
  const XmlNode element = root.GetChild(0);
  std::string classText;
  GUID clsid;
  // The class is compared before anything is built, so settings of another class are turned away
  // without creating objects.
  if (!Attribute(element, "class", classText) || !ParseGuid(classText, clsid) ||
      !IsEqualCLSID(clsid, object->ClassId())) {
    return E_FAIL;
  }
  InterfacePtr<IUnknown> decoded;
  if (!DecodeObject(element, decoded, 0)) return E_FAIL;
  InterfacePtr<ISdkObject> source;
  if (FAILED(source.QueryFrom(decoded.Get()))) return E_FAIL;
  // The first call that changes the caller's object; a failure on the way here leaves it with its
  // former settings.
  return object->SwapSettings(source.Get());
}

HRESULT SaveSettingsFile(ISdkObject* object, const char* path, IUnknown* visitor) {
  if (!path) return E_POINTER;
  std::string bytes;
  // Encoding comes before the file is opened, because CREATE_ALWAYS empties an existing file; an
  // object that cannot be encoded leaves the old file alone.
  HRESULT hr = EncodeSettings(object, bytes, visitor);
  if (FAILED(hr)) return hr;
  // As Windows refuses to: Wine run as root opens a read-only file for writing.
  if (IsReadOnlyFile(path)) return ResultFromWin32(ERROR_ACCESS_DENIED);
  HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return ResultFromWin32(GetLastError());
  // A disk that fills up cuts the write short; the write of the rest names it.
  const DWORD error = WriteWhole(file, bytes.data(), bytes.size());
  // The handle is closed after a failed write too. The write's error is reported first, and a
  // failed close counts only when the write went well.
  const BOOL closed = CloseHandle(file);
  if (error != ERROR_SUCCESS) return ResultFromWin32(error);
  if (!closed) return KSO_E_FILEIO;
  return S_OK;
}

HRESULT LoadSettingsFile(ISdkObject* object, const char* path) {
  if (!path) return E_POINTER;
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return ResultFromWin32(GetLastError());
  LARGE_INTEGER size{};
  std::vector<BYTE> bytes;
  // Files of 64 MiB (67108864 bytes) and above are refused before memory is set aside, which also
  // keeps the size within the DWORD that ReadFile takes.
  bool ok = GetFileSizeEx(file, &size) && size.QuadPart < (64 << 20);
  if (ok) {
    bytes.resize(static_cast<size_t>(size.QuadPart));
    DWORD read = 0;
    // A read that returns fewer bytes than the size asked for is a failure, so a partial document
    // is never parsed.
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
  // The buffer keeps its contents when encoding fails.
  if (FAILED(hr)) return hr;
  return buffer->Set(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<ULONG>(bytes.size()));
}

HRESULT ReadSettingsBuffer(ISdkObject* object, IKSOBuffer* buffer) {
  if (!buffer) return E_POINTER;
  BYTE* data = nullptr;
  ULONG length = 0;
  HRESULT hr = buffer->Get(&data, &length);
  if (FAILED(hr)) return hr;
  // The bytes are parsed where the buffer holds them, without a copy and without being freed here.
  return DecodeSettingsInto(object, data, length);
}
