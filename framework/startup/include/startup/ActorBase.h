#pragma once
// The common base of actors: the site's factory (the actor's context),
// listening to a control's events through the IEventSink face, and interfaces
// held until the actor dies. ActorWith<Faces...> adds the event-listener
// faces a concrete actor answers.
#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/Actor.h"
#include "interfaces/Buffer.h"
#include "interfaces/Component.h"
#include "interfaces/ObjectFactory.h"

// An interface the actor keeps, with a value of the deriving actor's choice.
struct HeldInterface {
  IUnknown* object;
  LONG value;
};
#ifdef _WIN64
// The pointer widens; the value stays 32 bits.
static_assert(sizeof(HeldInterface) == 16);
static_assert(offsetof(HeldInterface, value) == 8);
#else
static_assert(sizeof(HeldInterface) == 8);
static_assert(offsetof(HeldInterface, value) == 4);
#endif

class ActorBase : public AddFaces<AggregatableObject, IActor, IEventSink, ISiteInit> {
 public:
  // Registers the IEventSink face with the control's listeners; a control
  // that is no event source is accepted without registering.
  HRESULT STDMETHODCALLTYPE ListenTo(IUnknown* control, IKSOXmlElement* element) override;
  HRESULT STDMETHODCALLTYPE StopListening(IUnknown* control) override;
  HRESULT STDMETHODCALLTYPE SetSite(IUnknown* site) override;

  // The context, AddRef'd; E_FAIL before SetSite.
  HRESULT GetContext(IKSOObjectFactory** context);
  // Reports through the context's error sink, when it has one.
  HRESULT ReportError(const char* message, const char* detail);
  // An attribute of the element the component was configured from.
  static HRESULT GetComponentAttribute(IUnknown* component, const char* name, IKSOBuffer** text);
  // The same as a text; false when the attribute cannot be read.
  static bool ReadComponentAttribute(IUnknown* component, const char* name, std::string* text);

 protected:
  ActorBase() = default;
  ~ActorBase() override { ReleaseAll(); }
  void STDMETHODCALLTYPE Shutdown() override { ReleaseAll(); }

  // Keeps an AddRef'd reference until the actor is destroyed.
  void Hold(IUnknown* object, LONG value);
  IKSOObjectFactory* Context() const { return context_.Get(); }

 private:
  void ReleaseAll();

  InterfacePtr<IKSOObjectFactory> context_;
  std::vector<HeldInterface> held_;
};

template <class... Faces>
using ActorWith = AddFaces<ActorBase, Faces...>;
