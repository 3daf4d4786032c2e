#pragma once
// A tool window that its manager shows and hides, with the check box and
// the menu item that follow it: the window is opened through the product
// by its type the first time it is wanted.
#include <string>

#include "core/com/InterfacePtr.h"
#include "kestrin/ControlActorFaces.h"
#include "kestrin/MenuActorFaces.h"
#include "kestrin/WindowActorFaces.h"
#include "kestrin/WindowOpenerFace.h"

class ToolWindowToggle {
 public:
  ToolWindowToggle(LONG windowType, const char* menuRole, const char* showText, const char* hideText)
      : windowType_(windowType), menuRole_(menuRole), showText_(showText), hideText_(hideText) {}

  // Each keeps the face of the actor, or lets it go for null; the query's result.
  HRESULT KeepWindow(IUnknown* actor);
  HRESULT KeepCheck(IUnknown* actor);
  HRESULT KeepMenuItem(IUnknown* actor);
  void Release();

  HRESULT Show(IKestrinWindowOpener* product, bool show);
  HRESULT Toggle(IKestrinWindowOpener* product);
  // The window was closed by its frame: hidden, the check box and the menu
  // item follow.
  void Closed();
  BOOL IsVisible() const;
  // The window's title, when the window is there.
  void SetTitle(const std::string& title);

 private:
  void Follow(bool shown);

  LONG windowType_;
  std::string menuRole_;
  std::string showText_;
  std::string hideText_;
  InterfacePtr<IKestrinBasicWindowActor> window_;
  InterfacePtr<IKestrinCheckBoxActor> check_;
  InterfacePtr<IKestrinMenuActor> menu_;
};
