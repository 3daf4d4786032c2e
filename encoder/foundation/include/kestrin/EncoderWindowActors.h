#pragma once
// Actors that bind a top-level window to its window manager. CloseWindowActor
// lets the manager close the window and tells it when it closed; WindowActor
// relays the window's events to the manager's own window listener;
// BasicWindowActor shows, hides and closes the window for the manager, keeps
// it on the screen and can remember where the user left it.
#include <mutex>
#include <string>

#include "core/util/RecursiveMutex.h"
#include "interfaces/Component.h"
#include "interfaces/EditTextFace.h"
#include "interfaces/Events.h"
#include "interfaces/Layout.h"
#include "interfaces/WindowFace.h"
#include "interfaces/WindowGeometry.h"
#include "kestrin/ButtonActorFaces.h"
#include "kestrin/KestrinPreferences.h"
#include "kestrin/ManagedActor.h"
#include "kestrin/WindowActorFaces.h"

class CloseWindowActor final : public ManagedActor<IKestrinCloseWindowActor, IWindowListener> {
 public:
  HRESULT STDMETHODCALLTYPE CloseWindow() override;

  HRESULT STDMETHODCALLTYPE WindowActivated(IUnknown*, long) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE WindowShowStateChanged(IUnknown*, long) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE WindowCloseQuery(IUnknown* window, long* proceed) override;

 protected:
  REFIID ClientId() const override { return IID_IKestrinCloseWindowActorClient; }
  HRESULT TakeControl(IUnknown* control, IKSOXmlElement*) override { return window_.QueryFrom(control); }
  void DropControl() override { window_.Release(); }
  bool CountsAttachments() const override { return true; }
  void OnUnregistering() override;

 private:
  InterfacePtr<IWindow> window_;
};

class WindowActor final : public ManagedActor<IKestrinControlActor, ITextProperty, IWindowListener> {
 public:
  HRESULT STDMETHODCALLTYPE Enable(ULONG flag) override;
  HRESULT STDMETHODCALLTYPE Show(ULONG flag) override;
  // The window's title.
  HRESULT STDMETHODCALLTYPE SetText(ITextObject* text) override;
  HRESULT STDMETHODCALLTYPE GetText(ITextObject** text) override;
  long STDMETHODCALLTYPE GetTextLength() override;

  HRESULT STDMETHODCALLTYPE WindowActivated(IUnknown* window, long active) override;
  HRESULT STDMETHODCALLTYPE WindowShowStateChanged(IUnknown* window, long state) override;
  // The manager's vote; a window it keeps is hidden instead.
  HRESULT STDMETHODCALLTYPE WindowCloseQuery(IUnknown* window, long* proceed) override;

 protected:
  REFIID ClientId() const override { return IID_IWindowListener; }
  HRESULT TakeControl(IUnknown* control, IKSOXmlElement*) override;
  void DropControl() override {
    component_.Release();
    title_.Release();
  }
  bool CountsAttachments() const override { return true; }
  void OnUnregistering() override;

 private:
  InterfacePtr<IOstrelComponent> component_;
  InterfacePtr<ITextProperty> title_;
};

class BasicWindowActor final : public ManagedActor<IKestrinBasicWindowActor, IWindowListener> {
 public:
  // Also makes the encoder preferences through the site.
  HRESULT STDMETHODCALLTYPE SetSite(IUnknown* site) override;
  // Writes the window's place into the preferences first when tracking.
  HRESULT STDMETHODCALLTYPE StopListening(IUnknown* control) override;

  HRESULT STDMETHODCALLTYPE ShowWindow(BOOL show) override;
  HRESULT STDMETHODCALLTYPE CloseWindow() override;
  HRESULT STDMETHODCALLTYPE FixMinimumSize() override;
  HRESULT STDMETHODCALLTYPE GetWindow(IWindow** window) override;
  HRESULT STDMETHODCALLTYPE SetTitle(ITextObject* text) override;
  HRESULT STDMETHODCALLTYPE GetTitle(ITextObject** text) override;
  BOOL STDMETHODCALLTYPE IsVisible() override;
  BOOL STDMETHODCALLTYPE IsTopmostWindow() override;
  long STDMETHODCALLTYPE GetActivationValue() override { return activationValue_; }
  HRESULT STDMETHODCALLTYPE SetHideOnClose(BOOL hide) override;

  HRESULT STDMETHODCALLTYPE WindowActivated(IUnknown* window, long value) override;
  HRESULT STDMETHODCALLTYPE WindowShowStateChanged(IUnknown* window, long state) override;
  HRESULT STDMETHODCALLTYPE WindowCloseQuery(IUnknown* window, long* proceed) override;

 protected:
  REFIID ClientId() const override { return IID_IKestrinBasicWindowActorClient; }
  // Reads "manager" and "hideonclose" and takes the window's faces, all required.
  HRESULT TakeControl(IUnknown* control, IKSOXmlElement* element) override;
  void DropControl() override;
  // Puts the window where the preferences say, when tracking, inside the
  // work area; a hidden window kept maximised is maximised when shown.
  void OnRegistered(IKSOXmlElement* element) override;

 private:
  // Moves the window into its monitor's work area when it lies outside.
  void KeepOnScreen();
  // The window's outer rectangle on the screen.
  RECT OuterRect();
  // Writes where the window stands when restored (a minimised or maximised
  // window's normal place) into the preferences, when tracking; nothing once
  // the window is gone.
  void StorePlace();
  bool ReadPair(const char* first, const char* second, long* a, long* b);

  InterfacePtr<IWindow> window_;
  InterfacePtr<IWindowGeometry> geometry_;
  InterfacePtr<IOstrelComponent> component_;
  InterfacePtr<ITextProperty> title_;
  InterfacePtr<IVYNUIVariableSizeConstraints> limits_;
  InterfacePtr<IKestrinPreferences> preferences_;
  std::string section_;
  bool hideOnClose_ = false;
  bool tracking_ = false;
  bool maximized_ = false;
  bool maximizeWhenShown_ = false;  // kept maximised, not yet shown
  long activationValue_ = 0;
  // Held by CloseWindow, which any thread may call, and by DropControl;
  // a close on the window's thread may take the window down within it.
  RecursiveMutex closing_;
};
