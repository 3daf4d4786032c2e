/*
 * Connects edit and static text controls to the actor framework. TakeControl gathers the
 * interfaces an actor needs from its control, or keeps none of them if one is missing, and the
 * forwarding calls then test their pointer before using it. An edit actor also joins the focus
 * manager once registered and leaves it in StopListening. Its control events become client calls:
 * EditStarted, TextChanged, TextCommitted and EditEnded, steered by three pieces of shared state,
 * namely active_, changed_ and programChanges_.
 */
#include "kestrin/TextActors.h"

#include <string>

#include "TakeRequired.h"
#include "core/components/SiteLookups.h"
#include "interfaces/HostServices.h"
#include "kestrin/Beep.h"

// Comes back empty without a context or when the lookup yields nothing, so callers test IsSet
// before use.
InterfacePtr<IFocusManager> FocusManagerOf(IKSOObjectFactory* context) {
  InterfacePtr<IFocusManager> manager;
  if (context) CreateSiteObject(context, IID_IHostServices, manager.Receive());
  return manager;
}

InterfacePtr<IFocusManager> AddFocusClient(IKSOObjectFactory* context, IFocusManagerClient* client) {
  InterfacePtr<IFocusManager> manager = FocusManagerOf(context);
  if (manager.IsSet()) manager->AddClient(client);
  return manager;
}

// Releasing the caller's own pointer leaves it empty, so a second call does nothing.
void RemoveFocusClient(InterfacePtr<IFocusManager>& manager, IFocusManagerClient* client) {
  if (!manager.IsSet()) return;
  manager->RemoveClient(client);
  manager.Release();
}

// --- EditTextActor

HRESULT EditTextActor::InnerQueryInterface(REFIID iid, void** out) {
  if (out && IsEqualIID(iid, IID_IKestrinControlActor)) return Answer(static_cast<IKestrinEditTextActor*>(this), out);
  return ManagedActor::InnerQueryInterface(iid, out);
}

HRESULT EditTextActor::TakeControl(IUnknown* control, IKSOXmlElement*) {
  if (!control) return E_INVALIDARG;
  HRESULT hr;
  // The chain stops at the first interface the control lacks; DropControl then releases those
  // already taken, so a failed actor holds no part of the control.
  if (FAILED(hr = TakeRequired(control, IID_ITextProperty, &text_)) ||
      FAILED(hr = TakeRequired(control, IID_IOstrelComponentEx, &component_)) ||
      FAILED(hr = TakeRequired(control, IID_IFocusable, &focus_)) ||
      FAILED(hr = TakeRequired(control, IID_IEditText, &edit_))) {
    DropControl();
    return hr;
  }
  // Only the exact word makes a multi-line edit.
  std::string editType;
  multiline_ = ActorBase::ReadComponentAttribute(control, "edittype", &editType) && editType == "multiline";
  return hr;
}

void EditTextActor::DropControl() {
  text_.Release();
  component_.Release();
  focus_.Release();
  edit_.Release();
}

void EditTextActor::OnRegistered(IKSOXmlElement*) {
  focusManager_ = AddFocusClient(Context(), this);
}

HRESULT EditTextActor::StopListening(IUnknown* control) {
  // The focus manager was given this actor as its client, so that tie is cut before the base class
  // stops listening to the control.
  RemoveFocusClient(focusManager_, this);
  return ManagedActor::StopListening(control);
}

HRESULT EditTextActor::Enable(ULONG flag) {
  // Only the low byte counts: a flag of 0x100 disables the control here, while EnableWhole passes
  // on the full 256, which is non-zero.
  if (component_.IsSet()) component_->SetEnabled(static_cast<BYTE>(flag) != 0);
  return S_OK;
}

HRESULT EditTextActor::Show(ULONG flag) {
  if (component_.IsSet()) component_->SetVisible(static_cast<BYTE>(flag) != 0);
  return S_OK;
}

HRESULT EditTextActor::SetText(ITextObject* text) { return text_.IsSet() ? text_->SetText(text) : E_FAIL; }

HRESULT EditTextActor::EnableWhole(ULONG flag) {
  if (!component_.IsSet()) return E_FAIL;
  component_->SetEnabled(static_cast<BOOL>(flag));
  return S_OK;
}

HRESULT EditTextActor::GetText(ITextObject** text) { return text_.IsSet() ? text_->GetText(text) : E_FAIL; }

// Zero opens a span of changes made by the program and any other value closes one. Spans nest:
// after 0, 0, 1 the count is still 1, and TextChanged and Commit stay silent until it is back at
// zero.
HRESULT EditTextActor::ProgramChange(ULONG flag) {
  if (flag == 0) {
    ++programChanges_;
  } else {
    --programChanges_;
  }
  return S_OK;
}

HRESULT EditTextActor::SetEditMode(ULONG flag) {
  if (!focus_.IsSet()) return E_FAIL;
  if (static_cast<BYTE>(flag) != 0) {
    focus_->TakeFocus();
    if (Client()) Client()->EditStarted(Self());
    return S_OK;
  }
  // Edit mode can be left only while the control has the focus; otherwise the call fails and the
  // client hears of no end.
  if (!focus_->HasFocus()) return E_FAIL;
  focus_->ReleaseFocus();
  EndEditing();
  return S_OK;
}

HRESULT EditTextActor::SetSelection(long start, long end) {
  return edit_.IsSet() ? edit_->SetSelection(start, end) : E_FAIL;
}

long EditTextActor::GetMaxCharacters() { return edit_.IsSet() ? edit_->GetMaxCharacters() : 0; }

HRESULT EditTextActor::SetReadOnly(BOOL readOnly) { return edit_.IsSet() ? edit_->SetReadOnly(readOnly) : E_FAIL; }

HRESULT EditTextActor::TextChanged(IUnknown*) {
  // A change ignored here also leaves changed_ alone, so text set by the program does not by
  // itself cause a commit when editing ends.
  if (!Client() || programChanges_ != 0 || !text_.IsSet()) return S_OK;
  InterfacePtr<ITextObject> text;
  text_->GetText(text.Receive());
  Client()->TextChanged(text.Get(), Role());
  changed_ = true;
  return S_OK;
}

HRESULT EditTextActor::FocusGained(IFocusable*) {
  active_ = true;
  // Cleared at the start, so that the commit in EndEditing depends on edits made since the focus
  // arrived.
  changed_ = false;
  if (Client()) Client()->EditStarted(Self());
  return S_OK;
}

HRESULT EditTextActor::FocusLost(IFocusable*) {
  // A loss with no gain before it is ignored, which keeps the client from getting an EditEnded for
  // it.
  if (!active_) return S_OK;
  active_ = false;
  EndEditing();
  return S_OK;
}

HRESULT EditTextActor::Key(ULONG code) {
  // Enter commits a single-line edit only. The answer is S_FALSE whether or not a commit took
  // place.
  if (active_ && !multiline_ && (code == kEnterKey || code == kKeypadEnterKey)) Commit();
  return S_FALSE;
}

void EditTextActor::Commit() {
  if (!Client() || programChanges_ != 0 || !text_.IsSet()) return;
  InterfacePtr<ITextObject> text;
  text_->GetText(text.Receive());
  Client()->TextCommitted(text.Get(), Role());
}

// The commit comes first, so the client has the final text before it is asked to accept the end of
// editing. A failure from EditEnded is answered with a beep.
void EditTextActor::EndEditing() {
  if (changed_) Commit();
  if (Client() && FAILED(Client()->EditEnded(Self()))) ActorBeep(1);
}

// --- StaticTextActor

HRESULT StaticTextActor::TakeControl(IUnknown* control, IKSOXmlElement*) {
  if (!control) return E_INVALIDARG;
  HRESULT hr = TakeRequired(control, IID_ITextProperty, &text_);
  if (SUCCEEDED(hr)) hr = TakeRequired(control, IID_IOstrelComponentEx, &component_);
  // If the second interface is missing, the first is given back too.
  if (FAILED(hr)) DropControl();
  return hr;
}

void StaticTextActor::DropControl() {
  text_.Release();
  component_.Release();
}

HRESULT StaticTextActor::SetText(ITextObject* text) { return text_.IsSet() ? text_->SetText(text) : E_FAIL; }
HRESULT StaticTextActor::GetText(ITextObject** text) { return text_.IsSet() ? text_->GetText(text) : E_FAIL; }

HRESULT StaticTextActor::SetEnabled(ULONG flag) {
  if (component_.IsSet()) component_->SetEnabled(static_cast<BOOL>(flag));
  return S_OK;
}

HRESULT StaticTextActor::SetVisible(ULONG flag) {
  if (component_.IsSet()) component_->SetVisible(static_cast<BOOL>(flag));
  return S_OK;
}
