/*
 * Sets out the binary contract between window managers and the actors that drive list, toggle,
 * text, slider and scroll controls: class IDs, interface IDs and pure virtual COM interfaces, with
 * no state of its own. A manager calls an actor interface to fill, read or enable a control, and
 * the actor reports changes through the matching client interface, passing a role string or itself
 * to say which control spoke. The paired scroller adds a third party, a control reached through
 * IDoubleScroller. The number after a method is its place in the virtual table, where IUnknown
 * fills 0 to 2, so reordering, inserting or removing methods breaks binary callers.
 */
#pragma once
// The faces of the control actors (what a manager calls to drive a control)
// and of the manager clients they call (role text last).
#include <unknwn.h>

#include "core/com/Guid.h"
#include "interfaces/TextObject.h"
#include "interfaces/XmlElement.h"
#include "kestrin/ButtonActorFaces.h"

// The CLSIDs identify objects to create, the IIDs further down the tables to ask those objects
// for. Both are plain GUIDs to the compiler, so passing one where the other belongs compiles and
// shows up only when the call runs.
OSTREL_GUID(CLSID_ListboxActor, 0xF1A8AD6C, 0x3098, 0x41CD, 0xB5, 0x19, 0xD0, 0x9C, 0x8E, 0x79, 0x30, 0x08);
OSTREL_GUID(CLSID_DropListActor, 0x68AF29FA, 0x8EE6, 0x4E7B, 0x82, 0x78, 0xDE, 0xD8, 0xA1, 0xFA, 0xCC, 0xE0);
OSTREL_GUID(CLSID_CheckBoxActor, 0x7B38BE41, 0x7485, 0x11D5, 0x93, 0x65, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
// Within some families the IDs differ only in the last digit of the first group: 0xA9D13B91 is the
// radio button's actor interface, 0xA9D13B92 its client and 0xA9D13B93 this class. A one-digit
// slip therefore gives another valid ID.
OSTREL_GUID(CLSID_RadioButtonActor, 0xA9D13B93, 0xB45D, 0x11D5, 0x93, 0x78, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
OSTREL_GUID(CLSID_EditTextActor, 0xA2EC5EFE, 0x853E, 0x11D5, 0x93, 0x66, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
OSTREL_GUID(CLSID_StaticTextActor, 0x138032D8, 0x2308, 0x4326, 0xB9, 0x81, 0x22, 0x96, 0x90, 0xB0, 0x47, 0x28);
OSTREL_GUID(CLSID_SliderActor, 0x920F1743, 0xBBAB, 0x11D5, 0xA6, 0xBD, 0x00, 0xD0, 0xB7, 0x07, 0x79, 0xFA);
OSTREL_GUID(CLSID_ScrollbarActor, 0x72F7BEF8, 0xD158, 0x11D5, 0xA6, 0xC2, 0x00, 0xD0, 0xB7, 0x07, 0x79, 0xFA);
// 0x72F7BEF1 to 0x72F7BEF8 is one run shared by two families, 1 to 5 for the paired scroller and 6
// to 8 for the scrollbar. Never make a new ID by counting on from here: adding one to this value
// gives IID_IDoubleScrollerListener.
OSTREL_GUID(CLSID_DoubleScrollerActor, 0x72F7BEF4, 0xD158, 0x11D5, 0xA6, 0xC2, 0x00, 0xD0, 0xB7, 0x07, 0x79, 0xFA);

OSTREL_GUID(IID_IKestrinListboxActor, 0x1D775479, 0xC2D5, 0x434E, 0x8A, 0x64, 0xA8, 0x1D, 0x67, 0xD4, 0x2D, 0xE6);
OSTREL_GUID(IID_IKestrinListboxActorClient, 0x6984361A, 0xEC22, 0x4DD2, 0xAC, 0xBC, 0xC2, 0x02, 0xEE, 0xC2, 0x78, 0xA8);
OSTREL_GUID(IID_IKestrinDropListActor, 0xDF0AB5EF, 0xC01A, 0x45E1, 0x9B, 0xB5, 0x63, 0xBB, 0xC0, 0xAD, 0x68, 0x20);
OSTREL_GUID(IID_IKestrinDropListActorClient, 0x38F016D1, 0x1876, 0x4728, 0x87, 0xD6, 0x53, 0x2F, 0x72, 0xFF, 0xCC,
            0x6C);
OSTREL_GUID(IID_IKestrinCheckBoxActor, 0xB6FD3D31, 0x7484, 0x11D5, 0x93, 0x65, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
OSTREL_GUID(IID_IKestrinCheckBoxActorClient, 0x3BC4A3A1, 0x7480, 0x11D5, 0x93, 0x65, 0x00, 0xD0, 0xB7, 0x49, 0xDE,
            0x42);
OSTREL_GUID(IID_IKestrinRadioButtonActor, 0xA9D13B91, 0xB45D, 0x11D5, 0x93, 0x78, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
OSTREL_GUID(IID_IKestrinRadioButtonActorClient, 0xA9D13B92, 0xB45D, 0x11D5, 0x93, 0x78, 0x00, 0xD0, 0xB7, 0x49,
            0xDE, 0x42);
OSTREL_GUID(IID_IKestrinEditTextActor, 0xA2EC5EFC, 0x853E, 0x11D5, 0x93, 0x66, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
OSTREL_GUID(IID_IKestrinEditTextActorClient, 0xA2EC5EFD, 0x853E, 0x11D5, 0x93, 0x66, 0x00, 0xD0, 0xB7, 0x49, 0xDE,
            0x42);
// Static text has no client ID beside it, because its actor interface has no counterpart through
// which to report changes.
OSTREL_GUID(IID_IKestrinStaticTextActor, 0x1836D998, 0xECD9, 0x4933, 0x83, 0xFC, 0x5F, 0x37, 0xD8, 0xCA, 0x27, 0x4A);
OSTREL_GUID(IID_IKestrinSliderActor, 0x920F1741, 0xBBAB, 0x11D5, 0xA6, 0xBD, 0x00, 0xD0, 0xB7, 0x07, 0x79, 0xFA);
OSTREL_GUID(IID_IKestrinSliderActorClient, 0x920F1742, 0xBBAB, 0x11D5, 0xA6, 0xBD, 0x00, 0xD0, 0xB7, 0x07, 0x79, 0xFA);
OSTREL_GUID(IID_IKestrinScrollbarActor, 0x72F7BEF6, 0xD158, 0x11D5, 0xA6, 0xC2, 0x00, 0xD0, 0xB7, 0x07, 0x79, 0xFA);
OSTREL_GUID(IID_IKestrinScrollbarActorClient, 0x72F7BEF7, 0xD158, 0x11D5, 0xA6, 0xC2, 0x00, 0xD0, 0xB7, 0x07, 0x79,
            0xFA);
OSTREL_GUID(IID_IKestrinDoubleScrollerActor, 0x72F7BEF1, 0xD158, 0x11D5, 0xA6, 0xC2, 0x00, 0xD0, 0xB7, 0x07, 0x79,
            0xFA);
OSTREL_GUID(IID_IKestrinDoubleScrollerActorClient, 0x72F7BEF2, 0xD158, 0x11D5, 0xA6, 0xC2, 0x00, 0xD0, 0xB7, 0x07,
            0x79, 0xFA);
// The control behind this ID is not part of the system, so the ID, the slot order and the
// signatures of both scroller interfaces have to stay as that control knows them.
OSTREL_GUID(IID_IDoubleScroller, 0x72F7BEF3, 0xD158, 0x11D5, 0xA6, 0xC2, 0x00, 0xD0, 0xB7, 0x07, 0x79, 0xFA);
OSTREL_GUID(IID_IDoubleScrollerListener, 0x72F7BEF5, 0xD158, 0x11D5, 0xA6, 0xC2, 0x00, 0xD0, 0xB7, 0x07, 0x79, 0xFA);

// Derives straight from IUnknown, so unlike the drop list it has no inherited enable and show;
// SetEnabled in slot 12 takes the place of the first. The two reserved methods keep their slots
// occupied: without them RemoveAllItems would move from 8 to 6 and callers built against this
// table would land in the wrong method.
struct IKestrinListboxActor : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE AddItem(IKSOXmlElement* item) = 0;                  // 3: at the count
  virtual HRESULT STDMETHODCALLTYPE InsertItem(IKSOXmlElement* item, long index) = 0;   // 4
  virtual HRESULT STDMETHODCALLTYPE RemoveItem(long index) = 0;                         // 5
  virtual HRESULT STDMETHODCALLTYPE Reserved6() = 0;                                    // 6
  virtual HRESULT STDMETHODCALLTYPE Reserved7() = 0;                                    // 7
  virtual HRESULT STDMETHODCALLTYPE RemoveAllItems() = 0;                               // 8: the counted ones
  // Raises the client's SelectionChanged, so a manager that corrects the selection from inside
  // that callback should use SetItemSelected, or it will be called again.
  virtual HRESULT STDMETHODCALLTYPE SelectItem(long index) = 0;                         // 9: with the event
  virtual HRESULT STDMETHODCALLTYPE SetItemSelected(long index) = 0;                    // 10: without it
  virtual HRESULT STDMETHODCALLTYPE GetSelectedIndex(ULONG unused, long* index) = 0;    // 11
  virtual HRESULT STDMETHODCALLTYPE SetEnabled(ULONG flag) = 0;                         // 12
  virtual HRESULT STDMETHODCALLTYPE GetSelectedItems(long* indices, long* count) = 0;   // 13
  // Gives the count as the return value instead of an HRESULT, which leaves no separate channel
  // for reporting a failure.
  virtual long STDMETHODCALLTYPE GetSelectedCount() = 0;                                // 14
  virtual HRESULT STDMETHODCALLTYPE SetItemText(ITextObject* text, long index) = 0;     // 15
  // By COM convention the text object handed out carries a reference that the caller must release.
  // The same goes for the other ITextObject** results in these interfaces.
  virtual HRESULT STDMETHODCALLTYPE GetItemText(long index, ITextObject** text) = 0;    // 16
};

struct IKestrinListboxActorClient : IUnknown {
  // The role comes first here and in the drop list's client, but last in the toggle, edit text,
  // slider and scrollbar callbacks that also carry a value.
  virtual HRESULT STDMETHODCALLTYPE SelectionChanged(const char* role, long index) = 0;  // 3
};

// Numbering starts at 5 because IKestrinControlActor adds two slots to IUnknown's three. A method
// added to that base would shift this whole table and the edit text actor's as well.
struct IKestrinDropListActor : IKestrinControlActor {
  virtual HRESULT STDMETHODCALLTYPE AddItem(IKSOXmlElement* item) = 0;               // 5
  // Works as a pair with UncountItem. Neither takes an item element, so the count can move without
  // an entry being handed over, and it need not equal the number of entries added through AddItem.
  virtual HRESULT STDMETHODCALLTYPE CountItem(ULONG, ULONG) = 0;                     // 6: the count only
  virtual HRESULT STDMETHODCALLTYPE RemoveItem(long index) = 0;                      // 7
  virtual HRESULT STDMETHODCALLTYPE UncountItem() = 0;                               // 8: the count only
  virtual HRESULT STDMETHODCALLTYPE RemoveSelectedItem() = 0;                        // 9
  virtual HRESULT STDMETHODCALLTYPE RemoveAllItems() = 0;                            // 10
  virtual HRESULT STDMETHODCALLTYPE SelectIndex(long index) = 0;                     // 11: with the event
  virtual HRESULT STDMETHODCALLTYPE SetSelection(long index) = 0;                    // 12: without it
  virtual HRESULT STDMETHODCALLTYPE GetSelection(long* index) = 0;                   // 13
  virtual HRESULT STDMETHODCALLTYPE GetSelectedText(ITextObject** text, long* index) = 0;  // 14
  // The two flags have the same type, so the compiler cannot catch a swap: FindItem(text, 0, TRUE,
  // FALSE) asks for an exact forward search from index 0, while FindItem(text, 0, FALSE, TRUE)
  // asks for an inexact backward one.
  virtual long STDMETHODCALLTYPE FindItem(ITextObject* text, long start, BOOL exact, BOOL backward) = 0;  // 15
};

struct IKestrinDropListActorClient : IUnknown {
  // Delivers the text along with the index, so the manager need not call back into GetSelectedText
  // to learn what was chosen.
  virtual HRESULT STDMETHODCALLTYPE SelectionChanged(const char* role, long index, ITextObject* text) = 0;  // 3
};

// The check box and radio button actors share one shape.
struct IKestrinToggleActor : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetState(long state) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE SetEnabled(ULONG flag) = 0;  // 4
  virtual long STDMETHODCALLTYPE GetState() = 0;  // 5
};

// Neither this base nor IKestrinToggleActor is given an interface ID here; an object is queried
// for the check box or radio button ID and may then be used through the shared base.
struct IKestrinToggleActorClient : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE StateChanged(long state, const char* role) = 0;  // 3: 0 or 1
};

// These four add no methods, so the slots remain those of the bases; being separate types lets
// each be tied to its own ID below. A manager class that implements both clients with a single
// StateChanged override receives the calls of both kinds and has only the role to tell them apart.
struct IKestrinCheckBoxActorClient : IKestrinToggleActorClient {};
struct IKestrinRadioButtonActorClient : IKestrinToggleActorClient {};
struct IKestrinCheckBoxActor : IKestrinToggleActor {};
struct IKestrinRadioButtonActor : IKestrinToggleActor {};

struct IKestrinEditTextActor : IKestrinControlActor {
  // A manager replacing the text itself can bracket the call as ProgramChange(0), SetText(text),
  // ProgramChange(1). Note the sense of the flag: passing TRUE to begin would signal the end.
  virtual HRESULT STDMETHODCALLTYPE SetText(ITextObject* text) = 0;          // 5
  virtual HRESULT STDMETHODCALLTYPE EnableWhole(ULONG flag) = 0;             // 6
  virtual HRESULT STDMETHODCALLTYPE GetText(ITextObject** text) = 0;         // 7
  // 8: 0 starts a change made by the program, anything else ends one.
  virtual HRESULT STDMETHODCALLTYPE ProgramChange(ULONG flag) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetEditMode(ULONG flag) = 0;             // 9
  virtual HRESULT STDMETHODCALLTYPE SetSelection(long start, long end) = 0;  // 10
  virtual long STDMETHODCALLTYPE GetMaxCharacters() = 0;                     // 11
  virtual HRESULT STDMETHODCALLTYPE SetReadOnly(BOOL readOnly) = 0;          // 12
  // The argument matters even in a reserved slot: under stdcall on 32-bit Windows the callee
  // removes the arguments, so dropping the ULONG would unbalance the stack of an existing caller.
  virtual HRESULT STDMETHODCALLTYPE Reserved13(ULONG) = 0;                   // 13
};

struct IKestrinEditTextActorClient : IUnknown {
  // The start and end callbacks identify the field by the actor's own pointer, which the manager
  // can query for IKestrinEditTextActor, whereas the two text callbacks identify it by role.
  virtual HRESULT STDMETHODCALLTYPE EditStarted(IUnknown* actor) = 0;                    // 3
  // 4: a failure makes the actor beep.
  virtual HRESULT STDMETHODCALLTYPE EditEnded(IUnknown* actor) = 0;
  virtual HRESULT STDMETHODCALLTYPE TextChanged(ITextObject* text, const char* role) = 0;    // 5
  virtual HRESULT STDMETHODCALLTYPE TextCommitted(ITextObject* text, const char* role) = 0;  // 6
};

// Not an IKestrinControlActor: enabling and showing sit in slots 5 and 6 under other names, and
// slot 3 is SetText, so a pointer to this interface must not be cast to that one.
struct IKestrinStaticTextActor : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetText(ITextObject* text) = 0;   // 3
  virtual HRESULT STDMETHODCALLTYPE GetText(ITextObject** text) = 0;  // 4
  virtual HRESULT STDMETHODCALLTYPE SetEnabled(ULONG flag) = 0;       // 5
  virtual HRESULT STDMETHODCALLTYPE SetVisible(ULONG flag) = 0;       // 6
};

struct IKestrinSliderActor : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Enable(ULONG flag) = 0;                          // 3
  virtual HRESULT STDMETHODCALLTYPE Show(ULONG flag) = 0;                            // 4
  virtual HRESULT STDMETHODCALLTYPE SetRange(double minimum, double maximum) = 0;    // 5
  virtual HRESULT STDMETHODCALLTYPE GetRange(double* minimum, double* maximum) = 0;  // 6
  virtual HRESULT STDMETHODCALLTYPE SetValue(double value) = 0;                      // 7
  // A plain double with no status beside it, so a caller cannot tell a failed read from a real
  // value; the scrollbar's getters that return double are alike.
  virtual double STDMETHODCALLTYPE GetValue() = 0;                                   // 8
};

struct IKestrinSliderActorClient : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE TrackingStarted(const char* role) = 0;            // 3
  virtual HRESULT STDMETHODCALLTYPE ValueChanged(double value, const char* role) = 0;  // 4
  virtual HRESULT STDMETHODCALLTYPE TrackingEnded(const char* role) = 0;              // 5
};

// Resembles the slider actor but is not interchangeable with it. SetRange is slot 3 here and slot
// 5 there, so calling it on a slider through a wrongly cast pointer would land in Enable.
struct IKestrinScrollbarActor : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetRange(double minimum, double maximum) = 0;    // 3
  virtual HRESULT STDMETHODCALLTYPE GetRange(double* minimum, double* maximum) = 0;  // 4
  virtual HRESULT STDMETHODCALLTYPE SetValue(double value) = 0;                      // 5
  virtual double STDMETHODCALLTYPE GetValue() = 0;                                   // 6
  virtual HRESULT STDMETHODCALLTYPE SetEnabled(ULONG flag) = 0;                      // 7
  virtual double STDMETHODCALLTYPE GetIncrement() = 0;                               // 8
  virtual HRESULT STDMETHODCALLTYPE SetIncrement(double increment) = 0;              // 9
  virtual double STDMETHODCALLTYPE GetPageIncrement() = 0;                           // 10
  virtual HRESULT STDMETHODCALLTYPE SetPageIncrement(double increment) = 0;          // 11
};

// Inherits the slider callbacks in slots 3 to 5, so its own begin at 6 and a method added to the
// slider client would shift them. The interface ID is separate, so a manager serving both controls
// has to answer queries for both IDs.
struct IKestrinScrollbarActorClient : IKestrinSliderActorClient {
  virtual HRESULT STDMETHODCALLTYPE LineDown(const char* role) = 0;  // 6
  virtual HRESULT STDMETHODCALLTYPE LineUp(const char* role) = 0;    // 7
  virtual HRESULT STDMETHODCALLTYPE PageDown(const char* role) = 0;  // 8
  virtual HRESULT STDMETHODCALLTYPE PageUp(const char* role) = 0;    // 9
};

// A paired scroller control from outside the system.
struct IDoubleScroller : IUnknown {
  // The actor arrives as a bare IUnknown, so the control has to query it for
  // IDoubleScrollerListener before it can report a change.
  virtual HRESULT STDMETHODCALLTYPE SetActor(IUnknown* actor) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0;                // 4
  virtual long STDMETHODCALLTYPE GetValue1() = 0;                   // 5
  virtual long STDMETHODCALLTYPE GetValue2() = 0;                   // 6
  virtual long STDMETHODCALLTYPE GetValue3() = 0;                   // 7
  // Values 3 and 4 can only be read; the setters cover values 1 and 2, singly or both in one call
  // through SetValues.
  virtual long STDMETHODCALLTYPE GetValue4() = 0;                   // 8
  virtual HRESULT STDMETHODCALLTYPE SetValue1(long value) = 0;      // 9
  virtual HRESULT STDMETHODCALLTYPE SetValue2(long value) = 0;      // 10
  virtual HRESULT STDMETHODCALLTYPE SetValues(long first, long second) = 0;  // 11
};

struct IDoubleScrollerListener : IUnknown {
  // Carries no values, so the receiver has to read them back through the getters of
  // IDoubleScroller.
  virtual HRESULT STDMETHODCALLTYPE ScrollerChanged() = 0;  // 3
};

// Offers the control's getters and setters one slot lower, for example GetValue1 at 4 instead of
// 5, since there is no SetActor here. The two tables therefore cannot stand in for each other, and
// calls have to be forwarded method by method.
struct IKestrinDoubleScrollerActor : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;  // 3
  virtual long STDMETHODCALLTYPE GetValue1() = 0;     // 4
  virtual long STDMETHODCALLTYPE GetValue2() = 0;     // 5
  virtual long STDMETHODCALLTYPE GetValue3() = 0;     // 6
  virtual long STDMETHODCALLTYPE GetValue4() = 0;     // 7
  virtual HRESULT STDMETHODCALLTYPE SetValue1(long value) = 0;  // 8
  virtual HRESULT STDMETHODCALLTYPE SetValue2(long value) = 0;  // 9
  virtual HRESULT STDMETHODCALLTYPE SetValues(long first, long second) = 0;  // 10
};

struct IKestrinDoubleScrollerActorClient : IUnknown {
  // Only the role is passed, so a manager that needs the new positions must ask the actor for them
  // through GetValue1 to GetValue4.
  virtual HRESULT STDMETHODCALLTYPE ScrollerChanged(const char* role) = 0;  // 3
};

// Ties each interface type to its ID, so code that knows only the type can find the ID. A
// mismatched pair would still compile, but a query would then return a pointer to one table that
// is used as another; a new interface needs its GUID, its struct and its line here to agree.
OSTREL_INTERFACE_ID(IKestrinListboxActor, IID_IKestrinListboxActor);
OSTREL_INTERFACE_ID(IKestrinListboxActorClient, IID_IKestrinListboxActorClient);
OSTREL_INTERFACE_ID(IKestrinDropListActor, IID_IKestrinDropListActor);
OSTREL_INTERFACE_ID(IKestrinDropListActorClient, IID_IKestrinDropListActorClient);
OSTREL_INTERFACE_ID(IKestrinCheckBoxActor, IID_IKestrinCheckBoxActor);
OSTREL_INTERFACE_ID(IKestrinCheckBoxActorClient, IID_IKestrinCheckBoxActorClient);
OSTREL_INTERFACE_ID(IKestrinRadioButtonActorClient, IID_IKestrinRadioButtonActorClient);
OSTREL_INTERFACE_ID(IKestrinRadioButtonActor, IID_IKestrinRadioButtonActor);
OSTREL_INTERFACE_ID(IKestrinEditTextActor, IID_IKestrinEditTextActor);
OSTREL_INTERFACE_ID(IKestrinEditTextActorClient, IID_IKestrinEditTextActorClient);
OSTREL_INTERFACE_ID(IKestrinStaticTextActor, IID_IKestrinStaticTextActor);
OSTREL_INTERFACE_ID(IKestrinSliderActor, IID_IKestrinSliderActor);
OSTREL_INTERFACE_ID(IKestrinSliderActorClient, IID_IKestrinSliderActorClient);
OSTREL_INTERFACE_ID(IKestrinScrollbarActor, IID_IKestrinScrollbarActor);
OSTREL_INTERFACE_ID(IKestrinScrollbarActorClient, IID_IKestrinScrollbarActorClient);
OSTREL_INTERFACE_ID(IDoubleScroller, IID_IDoubleScroller);
OSTREL_INTERFACE_ID(IDoubleScrollerListener, IID_IDoubleScrollerListener);
OSTREL_INTERFACE_ID(IKestrinDoubleScrollerActor, IID_IKestrinDoubleScrollerActor);
OSTREL_INTERFACE_ID(IKestrinDoubleScrollerActorClient, IID_IKestrinDoubleScrollerActorClient);
