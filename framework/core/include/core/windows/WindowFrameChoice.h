#pragma once
// A window's frame: whether the system draws one (with a caption), whether
// the client area drags the window, and the frame object the window wears (a
// standard frame, or a layout's named frame through "userframe").
#include <windows.h>

#include "core/com/InterfacePtr.h"
#include "interfaces/ObjectFactory.h"
#include "interfaces/WindowFace.h"
#include "interfaces/WindowFrame.h"
#include "interfaces/XmlElement.h"

class ComponentObject;

class WindowFrameChoice {
 public:
  // Decides from "frametype", "userframe" and "draggable" (a popup window is
  // always frameless) and sets the window's styles; the frame object comes
  // from `site` and attaches to `window`. Failures are reported through
  // `reporter`, and a user frame that fails falls back to the standard one.
  void Decide(ComponentObject& reporter, IKSOObjectFactory* site, IWindow* window, HWND handle,
              IKSOXmlElement* element, bool popup, bool resizeable);
  // Lets go of the frame object.
  void Drop();

  bool IsFramed() const { return framed_; }
  bool HasCaption() const { return caption_; }
  bool IsDraggable() const { return draggable_; }
  // The frame object, or null.
  IWindowFrame* Frame() const { return frame_.Get(); }

 private:
  bool LoadUserFrame(IKSOObjectFactory* site, IWindow* window, const char* name);
  void LoadStandardFrame(ComponentObject& reporter, IKSOObjectFactory* site, IWindow* window, bool raised);

  InterfacePtr<IWindowFrame> frame_;
  bool framed_ = true;
  bool caption_ = true;
  bool draggable_ = false;
};
