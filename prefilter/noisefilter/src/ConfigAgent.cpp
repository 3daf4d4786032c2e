/*
 * Wraps a property bag so that a derived class can judge each value before it is stored. Bind
 * makes the bag; until then getters and setters fail. Setters run the owner's hook, then the bag's
 * own setter, while getters go straight to the bag. Apply fills the bag in one pass that can
 * succeed once: the owner's defaults are written directly, then the remaining source properties go
 * through the agent's setters and so meet the hooks.
 */
#include "prefilter/ConfigAgent.h"

#include "foundation/LogBinding.h"
#include "prefilter/ContextObjects.h"

namespace {

constexpr HRESULT kNotApplicable = static_cast<HRESULT>(0x80040258L);
constexpr unsigned long kAgentLogClass = 0xF2;
constexpr int kAgentLogArea = 17;

// The line given is that of the shared Get or Set template, so it does not tell which accessor
// failed; the format text and the name do.
void LogFailure(int line, const char* format, const char* name) {
  BindLogSystem();
  SetLogLocation("eqconfigagent", line);
  LogMessage(kAgentLogClass, kAgentLogArea, format, name ? name : "");
}

// A value read with the source's getter and written with the agent's setter
// of the same kind.
template <class Value, class Agent, class Getter, class Setter>
HRESULT CopyValue(ITypedPropertyBag* source, Agent* agent, const char* name, Getter get, Setter set) {
  // The value starts zeroed and reaches the setter only if the getter succeeded; otherwise the
  // getter's error is returned and no hook runs.
  Value value{};
  const HRESULT hr = (source->*get)(name, &value);
  return SUCCEEDED(hr) ? (agent->*set)(name, value) : hr;
}

// Every property of the bag in turn; an empty bag is walked at once.
template <class Visit>
HRESULT WalkProperties(ITypedPropertyBag* bag, Visit visit) {
  InterfacePtr<ITypedPropertyEnumerator> walk;
  HRESULT hr = bag->Enumerate(walk.Receive());
  if (FAILED(hr)) return hr;
  // A bag that reports success but hands out no enumerator counts as a failure, which keeps the
  // calls below off a null pointer.
  if (!walk.IsSet()) return E_FAIL;
  if (walk->GetCount() == 0) return S_OK;
  InterfacePtr<ITypedProperty> property;
  // The end code is compared before FAILED is asked, so reaching the end is a success whichever
  // way that code would test.
  for (hr = walk->First(property.Receive()); hr != kPropertyEnumEnd; hr = walk->Next(property.Receive())) {
    if (FAILED(hr)) return hr;
    // The first failing visit ends the walk. Properties visited before it keep whatever effect
    // they had.
    hr = visit(property.Get());
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

}  // namespace

HRESULT ConfigAgent::Bind(IUnknown* context) {
  if (!context) return E_POINTER;
  context_ = InterfacePtr<IUnknown>(context);
  // A second Bind replaces the context but keeps the bag and its values. If CreateBag failed and
  // left bag_ unset, a later Bind tries again.
  if (bag_.IsSet()) return S_OK;
  return CreateBag(context, bag_);
}

// Here `out` is only checked for null; `read` captures the typed pointer and fills it. A missing
// bag is logged like a failed read, but a null argument is not logged. A null `failure` keeps the
// failure quiet.
template <class Read>
HRESULT ConfigAgent::Get(const char* name, const void* out, const char* failure, Read read) {
  if (!name || !out) return E_POINTER;
  const HRESULT hr = bag_.IsSet() ? read(bag_.Get()) : E_FAIL;
  if (FAILED(hr) && failure) LogFailure(__LINE__, failure, name);
  return hr;
}

// The hook runs first and can veto: if it fails, the store is not called. It also runs when there
// is no bag, and nothing undoes its effects if the store then fails, so a hook that records the
// value can end up ahead of the bag.
template <class Hook, class Store>
HRESULT ConfigAgent::Set(const char* name, const char* failure, Hook hook, Store store) {
  if (!name) return E_POINTER;
  HRESULT hr = hook();
  if (SUCCEEDED(hr)) hr = bag_.IsSet() ? store(bag_.Get()) : E_FAIL;
  if (FAILED(hr)) LogFailure(__LINE__, failure, name);
  return hr;
}

ULONG ConfigAgent::GetCount() { return bag_.IsSet() ? bag_->GetCount() : 0; }

// The typed pairs: null checks, the owner's hook and a logged failure.
#define AGENT_TYPED_PAIR(Name, Hook, Type, getFailure, setFailure)                             \
  HRESULT ConfigAgent::Get##Name(const char* name, Type* value) {                             \
    return Get(name, value, getFailure, [&](ITypedPropertyBag* bag) { return bag->Get##Name(name, value); }); \
  }                                                                                           \
  HRESULT ConfigAgent::Set##Name(const char* name, Type value) {                              \
    return Set(name, setFailure, [&] { return OnSet##Hook(name, value); },                    \
               [&](ITypedPropertyBag* bag) { return bag->Set##Name(name, value); });          \
  }
// SetUInt32("FrameRate", 30) calls OnSetUInt("FrameRate", 30), and on success the bag's SetUInt32.
// The Int32 and UInt32 pairs use the hooks named Int and UInt. Only the name is checked on the way
// in, so a null string reaches OnSetString. A failed GetDouble is not logged.
AGENT_TYPED_PAIR(Bool, Bool, BOOL, "Failed to get bool: %s", "Failed to set bool: %s")
AGENT_TYPED_PAIR(Int32, Int, LONG, "Failed to get int: %s", "Failed to set int: %s")
AGENT_TYPED_PAIR(UInt32, UInt, ULONG, "Failed to get uint: %s", "Failed to set uint: %s")
AGENT_TYPED_PAIR(Int64, Int64, LONGLONG, "Failed to get int64: %s", "Failed to set int64: %s")
AGENT_TYPED_PAIR(Double, Double, double, nullptr, "Failed to set double: %s")
AGENT_TYPED_PAIR(String, String, const char*, "Failed to get string: %s", "Failed to set string: %s")
#undef AGENT_TYPED_PAIR

// The further kinds: the getter is the bag's; the setter asks its hook and
// stores only what the hook accepts, quietly.
#define AGENT_FURTHER_PAIR(Name, Type)                                            \
  HRESULT ConfigAgent::Get##Name(const char* name, Type* value) {                 \
    return bag_.IsSet() ? bag_->Get##Name(name, value) : E_FAIL;                  \
  }                                                                               \
  HRESULT ConfigAgent::Set##Name(const char* name, Type value) {                  \
    const HRESULT hr = OnSet##Name(name, value);                                  \
    if (FAILED(hr)) return hr;                                                    \
    return bag_.IsSet() ? bag_->Set##Name(name, value) : E_FAIL;                  \
  }
AGENT_FURTHER_PAIR(Int32Set, IInt32Set*)
AGENT_FURTHER_PAIR(UInt32Set, IUInt32Set*)
AGENT_FURTHER_PAIR(Value9, ULONG)
AGENT_FURTHER_PAIR(DoubleSet, IDoubleSet*)
AGENT_FURTHER_PAIR(Int32Range, IInt32Range*)
AGENT_FURTHER_PAIR(UInt32Range, IUInt32Range*)
AGENT_FURTHER_PAIR(Value13, ULONG)
AGENT_FURTHER_PAIR(DoubleRange, IDoubleRange*)
#undef AGENT_FURTHER_PAIR

HRESULT ConfigAgent::GetObject(const char* name, IUnknown** value) {
  return bag_.IsSet() ? bag_->GetObject(name, value) : E_FAIL;
}

HRESULT ConfigAgent::SetObject(const char* name, IUnknown* value) {
  // A null object is refused before the hook and without a log entry. SetBag has no such check and
  // leaves a null to its hook and the bag.
  if (!value) return E_POINTER;
  return Set(name, "Failed to set IUnknown: %s", [&] { return OnSetObject(name, value); },
             [&](ITypedPropertyBag* bag) { return bag->SetObject(name, value); });
}

HRESULT ConfigAgent::GetProperty(const char* name, ITypedProperty** property) {
  return Get(name, property, "Failed to get property: %s",
             [&](ITypedPropertyBag* bag) { return bag->GetProperty(name, property); });
}

HRESULT ConfigAgent::SetProperty(ITypedProperty* property) {
  if (!property) return E_POINTER;
  const char* name = property->GetName();
  // Set refuses a null name with E_POINTER; the empty string lets a property without a name still
  // reach the hook.
  return Set(name ? name : "", "Failed to set property: %s", [&] { return OnSetProperty(property); },
             [&](ITypedPropertyBag* bag) { return bag->SetProperty(property); });
}

HRESULT ConfigAgent::GetBag(const char* name, ITypedPropertyBag** value) {
  return Get(name, value, "Failed to get property bag: %s",
             [&](ITypedPropertyBag* bag) { return bag->GetBag(name, value); });
}

HRESULT ConfigAgent::SetBag(const char* name, ITypedPropertyBag* value) {
  return Set(name, "Failed to set property bag: %s", [&] { return OnSetPropertyBag(name, value); },
             [&](ITypedPropertyBag* bag) { return bag->SetBag(name, value); });
}

HRESULT ConfigAgent::Remove(const char* name) {
  // Removal takes the same path as a setter, so an owner whose hook fails keeps its properties in
  // the bag.
  return Set(name, "Failed to remove IUnknown: %s", [&] { return OnRemoveObject(name); },
             [&](ITypedPropertyBag* bag) { return bag->Remove(name); });
}

HRESULT ConfigAgent::Enumerate(ITypedPropertyEnumerator** out) {
  return bag_.IsSet() ? bag_->Enumerate(out) : E_FAIL;
}

HRESULT ConfigAgent::EnumerateBags(ITypedPropertyEnumerator** out) {
  return bag_.IsSet() ? bag_->EnumerateBags(out) : E_FAIL;
}

HRESULT ConfigAgent::Apply(ITypedPropertyBag* source) {
  // One successful Apply is final: later calls get this code, as do calls before Bind. applied_ is
  // set only at the end, so a failed call may be repeated, though values it has already stored
  // stay in the bag.
  if (applied_ || !context_.IsSet() || !bag_.IsSet()) return kNotApplicable;
  InterfacePtr<ITypedPropertyBag> defaults, rejects;
  HRESULT hr = CreateBag(context_.Get(), defaults);
  if (SUCCEEDED(hr)) hr = CreateBag(context_.Get(), rejects);
  if (FAILED(hr)) return hr;
  hr = WriteDefaults(source, defaults.Get(), rejects.Get());
  if (FAILED(hr)) return hr;
  // Written to bag_ itself, not through this agent's SetProperty: an owner whose OnSetProperty
  // fails, as VideoNoiseFilter's does, would otherwise refuse its own defaults.
  hr = WalkProperties(defaults.Get(), [&](ITypedProperty* property) { return bag_->SetProperty(property); });
  if (FAILED(hr)) return hr;
  if (source) {
    hr = WalkProperties(source, [&](ITypedProperty* property) {
      InterfacePtr<ITypedProperty> preset;
      // A name found in the defaults is skipped, since WriteDefaults was given the source and has
      // settled it. If the defaults hold "level" and the source holds "level" and "enabled", only
      // "enabled" is copied here.
      if (SUCCEEDED(defaults->GetProperty(property->GetName(), preset.Receive()))) return S_OK;
      const HRESULT set = SetFromSource(source, property);
      if (FAILED(set)) rejects->SetProperty(property);
      // Returning the failure ends the walk, so one refused property makes the whole Apply fail
      // and those after it are not tried.
      return set;
    });
    if (FAILED(hr)) return hr;
  }
  applied_ = true;
  return S_OK;
}

// Reads the value with the typed getter and sets it through this agent's own
// setter of that kind, so that it passes the owner's hook.
HRESULT ConfigAgent::SetFromSource(ITypedPropertyBag* source, ITypedProperty* property) {
  const char* name = property->GetName();
  HRESULT hr = S_OK;
  switch (property->GetType()) {
    case kPropertyBool:
      return CopyValue<BOOL>(source, this, name, &ITypedPropertyBag::GetBool, &ConfigAgent::SetBool);
    case kPropertyInt32:
      return CopyValue<LONG>(source, this, name, &ITypedPropertyBag::GetInt32, &ConfigAgent::SetInt32);
    case kPropertyUInt32:
      return CopyValue<ULONG>(source, this, name, &ITypedPropertyBag::GetUInt32, &ConfigAgent::SetUInt32);
    case kPropertyInt64:
      return CopyValue<LONGLONG>(source, this, name, &ITypedPropertyBag::GetInt64, &ConfigAgent::SetInt64);
    case kPropertyDouble:
      return CopyValue<double>(source, this, name, &ITypedPropertyBag::GetDouble, &ConfigAgent::SetDouble);
    case kPropertyString:
      return CopyValue<const char*>(source, this, name, &ITypedPropertyBag::GetString, &ConfigAgent::SetString);
    case kPropertyObject: {
      InterfacePtr<IUnknown> value;
      hr = source->GetObject(name, value.Receive());
      // A null object read from the source comes back from SetObject as E_POINTER, which stops
      // Apply.
      return SUCCEEDED(hr) ? SetObject(name, value.Get()) : hr;
    }
    case kPropertyBag: {
      InterfacePtr<ITypedPropertyBag> value;
      hr = source->GetBag(name, value.Receive());
      return SUCCEEDED(hr) ? SetBag(name, value.Get()) : hr;
    }
    // Kinds without a case above, such as the sets and ranges, are handed over whole. They
    // therefore meet OnSetProperty and not the hook of their own kind, such as OnSetInt32Set.
    default:
      return SetProperty(property);
  }
}
