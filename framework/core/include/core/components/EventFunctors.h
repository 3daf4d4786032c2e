#pragma once
// The event functors of the framework's controls, one per event interface
// method. Fire an event by making one on the stack and handing it to the
// component's ListenerList (ComponentObject::NotifyListeners).
#include "core/components/EventFunctor.h"
#include "interfaces/Events.h"

using FocusGainedFunctor = EventCall<&IFocusListener::FocusGained, SenderHold::AsGiven>;
using FocusLostFunctor = EventCall<&IFocusListener::FocusLost, SenderHold::AsGiven>;

using DragEventFunctor1 = EventCall<&IDragListener::DragStarted, SenderHold::Identity>;
using DragEventFunctor2 = EventCall<&IDragListener::DragEnded, SenderHold::Identity>;
using DragEventFunctor3 = EventCall<&IDragListener::DragMoved, SenderHold::Identity>;

using TextChangeFunctor = EventCall<&ITextListener::TextChanged, SenderHold::AsGiven>;
using SelectionFunctor = EventCall<&ISelectionListener::SelectionChanged, SenderHold::Identity>;

using NotifierEventFunctor1 = EventCall<&INotifierListener::NotifierStopped, SenderHold::Identity>;
using NotifierEventFunctor2 = EventCall<&INotifierListener::NotifierRunEnded, SenderHold::Identity>;
using NotifierEventFunctor3 = EventCall<&INotifierListener::NotifierTick, SenderHold::Identity>;

using ActivateFunctor = EventCall<&IActivateListener::Activated, SenderHold::AsGiven>;
using ButtonDownFunctor = EventCall<&IButtonListener::ButtonPressed, SenderHold::Identity>;
using ButtonUpFunctor = EventCall<&IButtonListener::ButtonReleased, SenderHold::Identity>;

// Passes the sender's state as it is when the functor is made.
class ToggleFunctor final : public EventCall<&IToggleListener::StateChanged, SenderHold::AsGiven> {
 public:
  explicit ToggleFunctor(IToggleState* sender) : EventCall(sender, sender ? sender->GetState() : 0) {}
};

using ScrollEventFunctor1 = EventCall<&IScrollListener::ThumbDragStarted, SenderHold::AsGiven>;
// Passes the sender's value as it is when the functor is made.
class ScrollEventFunctor2 final : public EventCall<&IScrollListener::ValueChanged, SenderHold::AsGiven> {
 public:
  explicit ScrollEventFunctor2(IValueControl* sender) : EventCall(sender, sender ? sender->GetValue() : 0.0) {}
};
using ScrollEventFunctor3 = EventCall<&IScrollListener::ThumbDragEnded, SenderHold::AsGiven>;

using ValueEventFunctor1 = EventCall<&IValueListener::SteppedLineDown, SenderHold::AsGiven>;
using ValueEventFunctor2 = EventCall<&IValueListener::SteppedLineUp, SenderHold::AsGiven>;
using ValueEventFunctor3 = EventCall<&IValueListener::SteppedPageDown, SenderHold::AsGiven>;
using ValueEventFunctor4 = EventCall<&IValueListener::SteppedPageUp, SenderHold::AsGiven>;

using ListItemFunctor = EventCall<&IListItemListener::ItemActivated, SenderHold::Identity>;
using MenuEventFunctor1 = EventCall<&IMenuListener::MenuOpening, SenderHold::Identity>;
using MenuEventFunctor2 = EventCall<&IMenuListener::MenuClosed, SenderHold::Identity>;
using SpinEventFunctor1 = EventCall<&ISpinListener::SpunUp, SenderHold::AsGiven>;
using SpinEventFunctor2 = EventCall<&ISpinListener::SpunDown, SenderHold::AsGiven>;

using WindowEventFunctor1 = EventCall<&IWindowListener::WindowActivated, SenderHold::AsGiven>;
using WindowEventFunctor2 = EventCall<&IWindowListener::WindowShowStateChanged, SenderHold::AsGiven>;
// The close vote: the first listener that clears the flag ends the
// notification; the window reads the flag afterwards.
class WindowEventFunctor3 final : public EventCall<&IWindowListener::WindowCloseQuery, SenderHold::AsGiven> {
 public:
  using EventCall::EventCall;
  bool ShouldStop() const override {
    long* proceed = std::get<0>(StoredArgs());
    return proceed && *proceed == 0;
  }
};
