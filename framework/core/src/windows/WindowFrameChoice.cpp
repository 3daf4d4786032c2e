/*
 * Decides from the layout element whether a window has a system frame, a caption and dragging,
 * applies that to the window handle, then attaches a frame object. Decide works in two stages:
 * "frametype" settles the flags and the window style first, and "userframe" may then override the
 * flags and name its own frame object. The attached object is held in frame_ until Drop detaches
 * it.
 */
#include "core/windows/WindowFrameChoice.h"

#include "core/attributes/AttributeValues.h"
#include "core/com/FaceOf.h"
#include "core/components/ComponentObject.h"
#include "core/text/ShortString.h"
#include "core/windows/FrameStyles.h"

namespace {

// The site's object of the class as `Interface`; empty when it has none.
template <class Interface>
InterfacePtr<Interface> SiteObject(IKSOObjectFactory* site, REFCLSID classId) {
  InterfacePtr<IUnknown> object;
  // A null site and a failed creation both end in an empty pointer, so callers need only test
  // IsSet.
  if (!site || FAILED(site->CreateInstance(classId, object.Receive()))) return {};
  return FaceOf<Interface>(object.Get());
}

}  // namespace

void WindowFrameChoice::Decide(ComponentObject& reporter, IKSOObjectFactory* site, IWindow* window, HWND handle,
                               IKSOXmlElement* element, bool popup, bool resizeable) {
  ShortString frameType;
  const bool hasFrameType = SUCCEEDED(GetAttributeString(element, "frametype", frameType));
  bool raised = false;
  framed_ = true;
  caption_ = true;
  draggable_ = false;
  // A popup goes frameless whatever its "frametype" says, and only this branch reads "draggable";
  // framed windows keep it false.
  if (popup || (hasFrameType && lstrcmpiA(frameType.c_str(), "noframe") == 0)) {
    framed_ = false;
    caption_ = false;
    draggable_ = ReadBoolAttribute(element, "draggable", true);
  } else if (hasFrameType && lstrcmpiA(frameType.c_str(), "raised") == 0) {
    raised = true;
  }

  if (framed_) {
    // Bits are only added to the current style: a thick frame the window already has stays even
    // when resizeable is false.
    LONG_PTR style = GetWindowLongPtrA(handle, GWL_STYLE) | WS_CAPTION;
    if (resizeable) style |= WS_THICKFRAME;
    SetWindowLongPtrA(handle, GWL_STYLE, style);
    if (raised) SetClientEdge(handle, true);
    // A null region removes any shape set earlier, so the window shows its full rectangle again.
    SetWindowRgn(handle, nullptr, TRUE);
  } else {
    MakeFrameless(handle);
  }

  ShortString userFrame;
  if (SUCCEEDED(GetAttributeString(element, "userframe", userFrame))) {
    framed_ = false;
    caption_ = false;
    draggable_ = ReadBoolAttribute(element, "draggable", true);
    // The flags are set before the load and turned back below if it fails, so a failed user frame
    // ends with the flags of a standard one.
    if (LoadUserFrame(site, window, userFrame.c_str())) return;
    reporter.ReportError(userFrame.c_str(), " - User specified frame failed to load. Loading standard frame.");
    framed_ = true;
    caption_ = true;
    draggable_ = false;
    LoadStandardFrame(reporter, site, window, false);
    return;
  }
  // The frame object follows the exact word; other spellings keep the
  // style decided above but get no frame object.
  const char* exact = hasFrameType ? frameType.c_str() : "standard";
  if (lstrcmpA(exact, "standard") == 0) {
    LoadStandardFrame(reporter, site, window, false);
  } else if (lstrcmpA(exact, "raised") == 0) {
    LoadStandardFrame(reporter, site, window, true);
  }
}

bool WindowFrameChoice::LoadUserFrame(IKSOObjectFactory* site, IWindow* window, const char* name) {
  auto service = SiteObject<IFrameService>(site, CLSID_FrameService);
  InterfacePtr<IUnknown> frameObject;
  InterfacePtr<IWindowFrame> frame;
  // The order matters: each step needs the pointer the one before it filled, and the first failure
  // ends the chain. frame_ is assigned only after Attach succeeds, so a failed load leaves it
  // unchanged.
  if (!service.IsSet() || FAILED(service->GetFrame(name, frameObject.Receive())) ||
      FAILED(frame.QueryFrom(frameObject.Get())) ||
      FAILED(frame->Attach(window))) {
    return false;
  }
  frame_ = frame;
  return true;
}

void WindowFrameChoice::LoadStandardFrame(ComponentObject& reporter, IKSOObjectFactory* site, IWindow* window,
                                          bool raised) {
  auto standard = SiteObject<IStandardFrame>(site, CLSID_StandardFrame);
  if (!standard.IsSet()) {
    reporter.ReportError("Standard frame failed to load. ", "The default frame will be used.");
    return;
  }
  standard->Attach(window);
  standard->SetRaised(raised);
  // Held through the same member as a user frame, so Drop can detach either kind in the same way.
  frame_.QueryFrom(standard.Get());
}

void WindowFrameChoice::Drop() {
  // Detach has to come first, while frame_ still refers to the object.
  if (frame_.IsSet()) frame_->Detach();
  frame_.Release();
}
