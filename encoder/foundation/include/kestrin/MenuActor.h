#pragma once
// "MenuActor" (and "SingleMenuActor", the same class): ties the items of a
// layout's menu to a window manager. Attached to many items, it keeps each
// under its "role", tells the manager of choices, toggles and openings, and
// lets the manager enable, check and rename live items and add, remove,
// rename and read items in the XML below its root menu. It holds its manager
// from the first attach to the last detach.
#include <map>
#include <string>

#include "core/com/InterfacePtr.h"
#include "interfaces/Component.h"
#include "interfaces/ComponentContainer.h"
#include "interfaces/Events.h"
#include "kestrin/MenuActorFaces.h"
#include "kestrin/WindowManager.h"
#include "startup/ActorBase.h"

class MenuActor final : public ActorWith<IKestrinMenuActor, IActivateListener, IToggleListener, IMenuListener> {
 public:
  HRESULT STDMETHODCALLTYPE ListenTo(IUnknown* control, IKSOXmlElement* element) override;
  HRESULT STDMETHODCALLTYPE StopListening(IUnknown* control) override;

  HRESULT STDMETHODVCALLTYPE EnableMenuItems(long state, long count, ...) override;
  HRESULT STDMETHODVCALLTYPE CheckMenuItems(long state, long count, ...) override;
  HRESULT STDMETHODCALLTYPE AddMenuItem(const char* name, const char* elementName, const char* parentRole) override;
  HRESULT STDMETHODCALLTYPE RemoveMenuItem(ULONG position, const char* elementName,
                                           const char* parentRole) override;
  HRESULT STDMETHODCALLTYPE RenameMenuItem(ULONG position, const char* newName, const char* elementName,
                                           const char* parentRole) override;
  HRESULT STDMETHODCALLTYPE SetMenuItemText(const char* role, const char* text) override;
  long STDMETHODCALLTYPE GetAddedItemCount() override { return addedItems_; }
  HRESULT STDMETHODCALLTYPE GetMenuItemText(ULONG position, const char* elementName, const char* parentRole,
                                            ITextObject** text) override;

  HRESULT STDMETHODCALLTYPE Activated(IUnknown* sender) override;
  HRESULT STDMETHODCALLTYPE StateChanged(IToggleState* sender, long state) override;
  HRESULT STDMETHODCALLTYPE MenuOpening(IUnknown* menu) override;
  HRESULT STDMETHODCALLTYPE MenuClosed(IUnknown*) override { return S_OK; }

 protected:
  void STDMETHODCALLTYPE Shutdown() override;

 private:
  HRESULT RegisterFirst(IKSOXmlElement* element);
  // The actor's identity, as managers keep it.
  InterfacePtr<IUnknown> Self();
  // The item the role map holds under the role; null when it has none.
  IOstrelComponent* ItemOf(const char* role) const;
  // The element below the root menu that a position counts from; the root
  // itself when `rootFallback` and its own "role" matches.
  InterfacePtr<IComponentContainer> FindParent(const char* elementName, const char* parentRole,
                                               bool rootFallback);
  bool RootIsMenuBar() const;

  long attachments_ = 0;
  std::map<std::string, InterfacePtr<IOstrelComponent>> items_;
  std::string managerName_;
  std::string registrationRole_ = "MenuActor";
  InterfacePtr<IKestrinWindowManager> manager_;
  InterfacePtr<IKestrinMenuActorClient> client_;
  InterfacePtr<IKSOXmlElement> rootMenu_;
  long addedItems_ = 0;
};
