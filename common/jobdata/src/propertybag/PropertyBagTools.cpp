/*
 * Compares and copies property bags by walking one with its enumerator and working on each
 * property in turn. Single values are turned into value nodes first, so properties of another
 * implementation can take part. Nested bags are handled by recursion, and the comparisons all rest
 * on whether two values have a common value.
 */
#include "foundation/PropertyBagTools.h"

#include "foundation/PropertyBag.h"
#include "propertybag/CommonValue.h"
#include "propertybag/TypedProperty.h"

namespace {

// An error and the end code both stop a walk, so callers that care must look at the code
// afterwards.
bool Walking(HRESULT hr) { return SUCCEEDED(hr) && hr != kPropertyEnumEnd; }

// Stores `property` into `bag`, making the bag on first use.
void StoreInto(InterfacePtr<ITypedPropertyBag>& bag, ITypedProperty* property) {
  if (!bag.IsSet() && FAILED(PropertyBag::Create(bag.Receive()))) return;
  bag->SetProperty(property);
}

}  // namespace

HRESULT PropertyBagTools::Create(IPropertyBagTools** out) {
  if (!out) return E_POINTER;
  return HandOut(MakeRef<IPropertyBagTools, PropertyBagTools>(), out);
}

// A null or unconvertible property gives no node and so E_FAIL, the same answer as two values with
// nothing in common.
HRESULT PropertyBagTools::CommonValue(ITypedProperty* a, ITypedProperty* b, ITypedProperty** common) {
  NodePtr first = ValueNode::FromProperty(a);
  NodePtr second = ValueNode::FromProperty(b);
  NodePtr result = first && second ? CommonValueOf(*first, *second) : nullptr;
  if (!result) return E_FAIL;
  // With a null `common` this is a pure test: no property is made and S_OK means that a common
  // value exists.
  return common ? TypedProperty::Create(result, common) : S_OK;
}

// Looks up each property of `a` by name in `b`. Matches go into the common bag and the rest into
// the differing bag; one miss makes the result E_FAIL, but the walk goes on so that both bags are
// complete. For a = {x, y} and b = {x, z} with matching x, common holds x, differing holds y, and
// z is not reported.
HRESULT PropertyBagTools::IsSubset(ITypedPropertyBag* a, ITypedPropertyBag* b,
                                   ITypedPropertyBag** common, ITypedPropertyBag** differing) {
  if (common) *common = nullptr;
  if (differing) *differing = nullptr;
  if (!a || !b) return E_POINTER;
  InterfacePtr<ITypedPropertyEnumerator> walk;
  if (FAILED(a->Enumerate(walk.Receive())) || !walk.IsSet()) return E_FAIL;

  InterfacePtr<ITypedPropertyBag> commonBag, differingBag;
  InterfacePtr<ITypedProperty> p;
  HRESULT hr = walk->First(p.Receive());
  // PropertyEnumerator::First answers E_FAIL for an empty bag, so a walk that cannot start is
  // treated as nothing to compare: an empty common bag and the end code.
  if (!Walking(hr)) {
    if (common) PropertyBag::Create(common);
    return kPropertyEnumEnd;
  }
  HRESULT result = S_OK;
  for (; Walking(hr); hr = walk->Next(p.Receive())) {
    const char* name = p->GetName();
    InterfacePtr<ITypedProperty> q;
    bool matched = false;
    if (SUCCEEDED(b->GetProperty(name, q.Receive())) && q.IsSet()) {
      if (p->GetType() == kPropertyBag && q->GetType() == kPropertyBag) {
        InterfacePtr<ITypedPropertyBag> nestedA, nestedB, nestedCommon;
        p->GetBag(nestedA.Receive());
        q->GetBag(nestedB.Receive());
        // The nested differences are not asked for: when a nested bag fails, the whole bag
        // property goes into the differing bag.
        if (SUCCEEDED(IsSubset(nestedA.Get(), nestedB.Get(), nestedCommon.Receive(), nullptr))) {
          matched = true;
          if (!commonBag.IsSet()) PropertyBag::Create(commonBag.Receive());
          if (commonBag.IsSet()) commonBag->SetBag(name, nestedCommon.Get());
        }
      } else {
        InterfacePtr<ITypedProperty> both;
        // One order is enough here, whereas ArePropertiesEqual needs both to succeed.
        if (SUCCEEDED(CommonValue(p.Get(), q.Get(), both.Receive())) ||
            SUCCEEDED(CommonValue(q.Get(), p.Get(), both.Receive()))) {
          matched = true;
          StoreInto(commonBag, both.Get());
        }
      }
    }
    if (!matched) {
      StoreInto(differingBag, p.Get());
      result = E_FAIL;
    }
  }
  if (common) commonBag.CopyTo(common);
  if (differing) differingBag.CopyTo(differing);
  return result;
}

// The second pass catches names found only in `b`: {x} is a subset of {x, y}, but y has no partner
// the other way round.
HRESULT PropertyBagTools::AreEqual(ITypedPropertyBag* a, ITypedPropertyBag* b) {
  return SUCCEEDED(IsSubset(a, b, nullptr, nullptr)) && SUCCEEDED(IsSubset(b, a, nullptr, nullptr))
             ? S_OK
             : E_FAIL;
}

HRESULT PropertyBagTools::ArePropertiesEqual(ITypedProperty* a, ITypedProperty* b) {
  return SUCCEEDED(CommonValue(a, b, nullptr)) && SUCCEEDED(CommonValue(b, a, nullptr)) ? S_OK : E_FAIL;
}

// The copy has a node of its own, so writing to it leaves the source property alone. An object or
// set inside it is still the same object, as only the reference is copied.
HRESULT PropertyBagTools::CopyProperty(ITypedProperty* property, ITypedProperty** copy) {
  if (!copy) return E_POINTER;
  *copy = nullptr;
  NodePtr node = ValueNode::FromProperty(property);
  return node ? TypedProperty::Create(node, copy) : E_FAIL;
}

HRESULT PropertyBagTools::DeepCopy(ITypedPropertyBag* source, ITypedPropertyBag** copy) {
  if (!copy) return E_POINTER;
  *copy = nullptr;
  if (!source) return E_INVALIDARG;
  InterfacePtr<ITypedPropertyBag> target;
  HRESULT hr = PropertyBag::Create(target.Receive());
  if (FAILED(hr)) return hr;
  InterfacePtr<ITypedPropertyEnumerator> walk;
  hr = source->Enumerate(walk.Receive());
  if (FAILED(hr) || !walk.IsSet()) return FAILED(hr) ? hr : E_FAIL;
  InterfacePtr<ITypedProperty> p;
  for (hr = walk->First(p.Receive()); Walking(hr); hr = walk->Next(p.Receive())) {
    if (p->GetType() == kPropertyBag) {
      InterfacePtr<ITypedPropertyBag> nested, nestedCopy;
      p->GetBag(nested.Receive());
      // A nested bag must be copied before it is stored, or both outer bags would share it. A bag
      // property holding no bag keeps its name in the copy.
      if (nested.IsSet()) DeepCopy(nested.Get(), nestedCopy.Receive());
      target->SetBag(p->GetName(), nestedCopy.Get());
    } else {
      target->SetProperty(p.Get());
    }
  }
  // The copy is handed out whichever code ended the walk, and that code, not S_OK, is the result.
  target.CopyTo(copy);
  return hr;
}
