#pragma once
// How a control fires an event: a functor made on the stack names one event
// interface, one method of it, the sender and the arguments, and is applied to
// every listener of the control's ListenerList. Listeners that do not answer
// the interface are skipped; results of the methods are ignored.
#include <unknwn.h>

#include <tuple>
#include <type_traits>
#include <utility>

#include "core/com/Guid.h"

class EventFunctor {
 public:
  virtual ~EventFunctor() = default;
  // Tells one listener (nothing for null or when it lacks the interface).
  virtual void Apply(IUnknown* listener) = 0;
  // True to end the notification after the listener just told.
  virtual bool ShouldStop() const { return false; }

 protected:
  EventFunctor() = default;
  EventFunctor(const EventFunctor&) = delete;
  EventFunctor& operator=(const EventFunctor&) = delete;
};

namespace event_detail {

// An argument passed as `const T*` is copied into the functor when it is made
// and passed by the address of that copy; `T*` (an in/out flag) and values are
// stored as they are.
template <class Arg>
struct Storage {
  using Type = Arg;
  static Arg Pass(const Type& stored) { return stored; }
};
template <class T>
struct Storage<const T*> {
  using Type = T;
  static const T* Pass(const Type& stored) { return &stored; }
};

template <class Arg>
typename Storage<Arg>::Type Store(Arg arg) {
  if constexpr (std::is_pointer_v<Arg> && std::is_const_v<std::remove_pointer_t<Arg>>) {
    return arg ? *arg : typename Storage<Arg>::Type{};
  } else {
    return arg;
  }
}

}  // namespace event_detail

// How a functor keeps its sender: as the object's identity (queried for
// IUnknown), or as the interface pointer it is given (AddRef'd). Either is
// held for the functor's life and passed to each listener.
enum class SenderHold { Identity, AsGiven };

template <auto Method, SenderHold Hold>
class EventCall;

// Calls `Method` of its listener interface with the sender and the stored
// arguments.
template <class Listener, class Sender, class... Args, HRESULT (STDMETHODCALLTYPE Listener::*Method)(Sender*, Args...),
          SenderHold Hold>
class EventCall<Method, Hold> : public EventFunctor {
 public:
  explicit EventCall(Sender* sender, Args... args)
      : sender_(HoldSender(sender)), args_(event_detail::Store<Args>(args)...) {}
  ~EventCall() override {
    if (sender_) sender_->Release();
  }

  void Apply(IUnknown* listener) override {
    if (!listener) return;
    Listener* face = nullptr;
    if (FAILED(listener->QueryInterface(IidOf<Listener>(), reinterpret_cast<void**>(&face))) || !face) return;
    std::apply([&](const auto&... stored) { (face->*Method)(sender_, event_detail::Storage<Args>::Pass(stored)...); },
               args_);
    face->Release();
  }

 protected:
  const auto& StoredArgs() const { return args_; }

 private:
  static Sender* HoldSender(Sender* sender) {
    if (!sender) return nullptr;
    if constexpr (Hold == SenderHold::Identity) {
      IUnknown* identity = nullptr;
      sender->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity));
      return static_cast<Sender*>(identity);
    } else {
      sender->AddRef();
      return sender;
    }
  }

  Sender* sender_;
  std::tuple<typename event_detail::Storage<Args>::Type...> args_;
};
