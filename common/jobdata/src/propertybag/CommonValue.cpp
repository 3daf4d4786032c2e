/*
 * Works out what two property values have in common and returns it as a new node under the first
 * value's name, or null when there is nothing. Common picks the rule by the first value's kind:
 * scalars and bags must match, objects are asked to intersect themselves, and sets and ranges go
 * to CommonInFamily, which is tried for LONG, ULONG and double. Results shrink to the simplest
 * form, so a single remaining value comes back as a scalar.
 */
#include "propertybag/CommonValue.h"

#include <optional>
#include <type_traits>
#include <vector>

#include "foundation/ValueSets.h"

namespace {

// Ties a C++ type to its scalar, set and range kinds, so that one template serves all three number
// types. A type without a specialisation does not compile.
template <class T>
struct Family;
template <>
struct Family<LONG> {
  static constexpr ULONG kScalar = kPropertyInt32, kSet = kPropertyInt32Set, kRange = kPropertyInt32Range;
};
template <>
struct Family<ULONG> {
  static constexpr ULONG kScalar = kPropertyUInt32, kSet = kPropertyUInt32Set, kRange = kPropertyUInt32Range;
};
template <>
struct Family<double> {
  static constexpr ULONG kScalar = kPropertyDouble, kSet = kPropertyDoubleSet, kRange = kPropertyDoubleRange;
};

bool IsScalar(ULONG kind) {
  switch (kind) {
    case kPropertyBool: case kPropertyInt32: case kPropertyUInt32: case kPropertyInt64:
    case kPropertyDouble: case kPropertyString: case kPropertyValue9: case kPropertyValue13:
      return true;
  }
  return false;
}

bool ScalarsEqual(const ValueNode& a, const ValueNode& b) {
  // Kinds are compared before values: an Int32 5 and a UInt32 5 are not equal.
  if (a.Kind() != b.Kind()) return false;
  if (a.Kind() == kPropertyDouble) return a.Real() == b.Real();
  if (a.Kind() == kPropertyString) return std::string(a.Text()) == b.Text();
  return a.Integer() == b.Integer();
}

template <class T>
T ScalarOf(const ValueNode& node) {
  if constexpr (std::is_same_v<T, double>) {
    return node.Real();
  } else {
    return static_cast<T>(node.Integer());
  }
}

// A family's values as a node: none when empty, the scalar for one value,
// else a new set.
template <class T>
NodePtr ValuesNode(const std::string& name, std::vector<T> values) {
  if (values.empty()) return nullptr;
  // Make takes the address of the value, and for a set the address of the interface pointer, hence
  // the local `raw` below.
  if (values.size() == 1) return ValueNode::Make(name, Family<T>::kScalar, &values[0]);
  InterfacePtr<IValueSet<T>> set;
  if (FAILED(ValueSet<T>::Create(std::move(values), set.Receive()))) return nullptr;
  IValueSet<T>* raw = set.Get();
  return ValueNode::Make(name, Family<T>::kSet, &raw);
}

template <class T>
std::vector<T> ValuesInRange(const std::vector<T>& values, IValueRange<T>* range) {
  std::vector<T> inside;
  for (T value : values) {
    if (range->Contains(value)) inside.push_back(value);
  }
  return inside;
}

// The pairs whose first value is a set or a range of the family of T; none
// (not handled) for every other pair.
template <class T>
std::optional<NodePtr> CommonInFamily(const ValueNode& a, const ValueNode& b) {
  using F = Family<T>;
  const std::string& name = a.Name();
  // The result has three states: nullopt means the pair is not of this family and another may try,
  // a null node means it was handled and nothing is common, and any other node is the answer.
  if (a.Kind() != F::kSet && a.Kind() != F::kRange) return std::nullopt;
  const ULONG other = b.Kind();
  if (other != F::kScalar && other != F::kSet && other != F::kRange) return std::nullopt;

  if (other == F::kScalar) {
    const T value = ScalarOf<T>(b);
    const bool inside = a.Kind() == F::kSet
                            ? static_cast<IValueSet<T>*>(a.Reference())->Contains(value)
                            : static_cast<IValueRange<T>*>(a.Reference())->Contains(value);
    return inside ? ValueNode::Make(name, F::kScalar, &value) : nullptr;
  }
  if (a.Kind() == F::kRange && other == F::kRange) {
    InterfacePtr<IValueRange<T>> common;
    auto* range = static_cast<IValueRange<T>*>(a.Reference());
    if (FAILED(range->Intersect(static_cast<IValueRange<T>*>(b.Reference()), common.Receive())) ||
        !common.IsSet()) {
      return nullptr;
    }
    T low{}, high{};
    common->GetMinimum(&low);
    common->GetMaximum(&high);
    // Ranges that only touch collapse to a scalar: 1 to 5 with 5 to 9 leaves low and high both 5,
    // while 1 to 5 with 3 to 9 stays a range from 3 to 5.
    if (low == high) return ValueNode::Make(name, F::kScalar, &low);
    IValueRange<T>* raw = common.Get();
    return ValueNode::Make(name, F::kRange, &raw);
  }
  // At least one of the two is a set: its values, in its order, that the
  // other holds (two sets: the second set's order).
  const ValueNode& setNode = (other == F::kSet) ? b : a;
  // With {3, 1, 2} first and {2, 3} second, the second set is walked and the first one filters, so
  // the result is {2, 3}.
  const ValueNode& filter = (other == F::kSet) ? a : b;
  std::vector<T> values;
  if (FAILED(ReadValues(static_cast<IValueSet<T>*>(setNode.Reference()), values))) return nullptr;
  if (filter.Kind() == F::kRange) {
    return ValuesNode<T>(name, ValuesInRange(values, static_cast<IValueRange<T>*>(filter.Reference())));
  }
  auto* filterSet = static_cast<IValueSet<T>*>(filter.Reference());
  std::vector<T> common;
  for (T value : values) {
    if (filterSet->Contains(value)) common.push_back(value);
  }
  return ValuesNode<T>(name, std::move(common));
}

// The first object must offer IValueIntersection, otherwise there is no common value. If the
// intersection succeeds but hands back no object, the second object is taken whole.
NodePtr CommonObject(const ValueNode& a, const ValueNode& b) {
  InterfacePtr<IValueIntersection> intersection;
  if (!a.Reference() || FAILED(intersection.QueryFrom(a.Reference())) || !intersection.IsSet()) {
    return nullptr;
  }
  InterfacePtr<IUnknown> common;
  if (FAILED(intersection->Intersect(b.Reference(), common.Receive()))) return nullptr;
  IUnknown* result = common.IsSet() ? common.Get() : b.Reference();
  return ValueNode::Make(a.Name(), kPropertyObject, &result);
}

NodePtr Common(const ValueNode& a, const ValueNode& b, bool handedOver) {
  // The order of the pair matters. A scalar in first place matches only an equal scalar of its own
  // kind, so 5 with the set {4, 5} gives nothing, whereas the set first and 5 second gives 5.
  if (IsScalar(a.Kind())) return ScalarsEqual(a, b) ? a.Clone(a.Name()) : nullptr;
  if (a.Kind() == kPropertyBag) {
    // Bags are common only when both values refer to the same object; their contents are not
    // compared.
    return b.Kind() == kPropertyBag && a.Reference() == b.Reference() ? a.Clone(a.Name()) : nullptr;
  }
  if (a.Kind() == kPropertyObject) return b.Kind() == kPropertyObject ? CommonObject(a, b) : nullptr;
  // All three calls run before the loop starts, but at most one reports the pair as handled, since
  // the families share no kind.
  for (auto handled : {CommonInFamily<LONG>(a, b), CommonInFamily<ULONG>(a, b),
                       CommonInFamily<double>(a, b)}) {
    if (handled) return *handled;
  }
  // A set or range given a pair outside its family asks the second value,
  // once, with itself as the argument.
  if (handedOver) return nullptr;
  NodePtr answer = Common(b, a, true);
  return answer ? answer->Clone(a.Name()) : nullptr;
}

}  // namespace

NodePtr CommonValueOf(const ValueNode& first, const ValueNode& second) {
  return Common(first, second, false);
}
