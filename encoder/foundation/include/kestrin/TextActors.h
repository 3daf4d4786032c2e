#pragma once
// Actors of text controls. EditTextActor tells its manager of changes the
// user makes and commits the text when the edit loses the focus or, on a
// single-line edit, on Enter; changes the program makes (between operation 6
// with 0 and with 1) are not told. StaticTextActor only lets the manager set
// and read the text.
#include "interfaces/Component.h"
#include "interfaces/EditTextFace.h"
#include "interfaces/Events.h"
#include "interfaces/FocusManager.h"
#include "interfaces/Input.h"
#include "kestrin/ControlActorFaces.h"
#include "kestrin/ManagedActor.h"

class EditTextActor final
    : public ManagedActor<IKestrinEditTextActor, ITextListener, IFocusListener, IFocusManagerClient> {
 public:
  // The key codes that commit a single-line edit.
  static constexpr ULONG kEnterKey = 13;
  static constexpr ULONG kKeypadEnterKey = 0x1000041;

  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;
  // Leaves the focus manager before unregistering.
  HRESULT STDMETHODCALLTYPE StopListening(IUnknown* control) override;

  HRESULT STDMETHODCALLTYPE Enable(ULONG flag) override;
  HRESULT STDMETHODCALLTYPE Show(ULONG flag) override;
  HRESULT STDMETHODCALLTYPE SetText(ITextObject* text) override;
  HRESULT STDMETHODCALLTYPE EnableWhole(ULONG flag) override;
  HRESULT STDMETHODCALLTYPE GetText(ITextObject** text) override;
  HRESULT STDMETHODCALLTYPE ProgramChange(ULONG flag) override;
  HRESULT STDMETHODCALLTYPE SetEditMode(ULONG flag) override;
  HRESULT STDMETHODCALLTYPE SetSelection(long start, long end) override;
  long STDMETHODCALLTYPE GetMaxCharacters() override;
  HRESULT STDMETHODCALLTYPE SetReadOnly(BOOL readOnly) override;
  HRESULT STDMETHODCALLTYPE Reserved13(ULONG) override { return S_OK; }

  HRESULT STDMETHODCALLTYPE TextChanged(IUnknown* sender) override;
  HRESULT STDMETHODCALLTYPE FocusGained(IFocusable* sender) override;
  HRESULT STDMETHODCALLTYPE FocusLost(IFocusable* sender) override;

  HRESULT STDMETHODCALLTYPE FocusChanged(long) override { return S_FALSE; }
  // Enter commits an active single-line edit; every key passes on.
  HRESULT STDMETHODCALLTYPE Key(ULONG code) override;
  HRESULT STDMETHODCALLTYPE Activated(long) override { return S_FALSE; }

  bool IsMultiline() const { return multiline_; }

 protected:
  REFIID ClientId() const override { return IID_IKestrinEditTextActorClient; }
  // All four faces are required; reads the control's "edittype".
  HRESULT TakeControl(IUnknown* control, IKSOXmlElement*) override;
  void DropControl() override;
  void OnRegistered(IKSOXmlElement*) override;

 private:
  void Commit();
  void EndEditing();
  IKestrinEditTextActorClient* Client() const { return ManagerClient<IKestrinEditTextActorClient>(); }
  IUnknown* Self() { return static_cast<AggregatableObject*>(this); }

  InterfacePtr<ITextProperty> text_;
  InterfacePtr<IOstrelComponent> component_;
  InterfacePtr<IFocusable> focus_;
  InterfacePtr<IEditText> edit_;
  InterfacePtr<IFocusManager> focusManager_;
  bool multiline_ = false;
  bool changed_ = false;
  bool active_ = false;
  long programChanges_ = 0;
};

class StaticTextActor final : public ManagedActor<IKestrinStaticTextActor> {
 public:
  HRESULT STDMETHODCALLTYPE SetText(ITextObject* text) override;
  HRESULT STDMETHODCALLTYPE GetText(ITextObject** text) override;
  HRESULT STDMETHODCALLTYPE SetEnabled(ULONG flag) override;
  HRESULT STDMETHODCALLTYPE SetVisible(ULONG flag) override;

 protected:
  // It calls no client.
  REFIID ClientId() const override { return GUID_NULL; }
  HRESULT TakeControl(IUnknown* control, IKSOXmlElement*) override;
  void DropControl() override;

 private:
  InterfacePtr<ITextProperty> text_;
  InterfacePtr<IOstrelComponent> component_;
};

// The focus manager of the window the context belongs to, or empty.
InterfacePtr<IFocusManager> FocusManagerOf(IKSOObjectFactory* context);
// Adds the client to the focus manager of the context's window; that
// manager (kept for the removal), or empty when there is none.
InterfacePtr<IFocusManager> AddFocusClient(IKSOObjectFactory* context, IFocusManagerClient* client);
// Removes the client from the manager AddFocusClient gave, and lets go of it.
void RemoveFocusClient(InterfacePtr<IFocusManager>& manager, IFocusManagerClient* client);
