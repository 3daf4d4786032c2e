/*
 * Turns plain strings into text objects and hands them to a label or to the window title. A
 * missing target counts as success, so callers need not test for one, while a failure to create
 * the text is returned and leaves the target untouched.
 */
#include "mainwindow/ActorTexts.h"

#include "core/com/InterfacePtr.h"
#include "core/text/TextFunctions.h"

HRESULT SetActorText(IKestrinStaticTextActor* label, const std::string& text) {
  if (!label) return S_OK;
  InterfacePtr<ITextObject> object;
  const HRESULT hr = CreateTextFromString(text.c_str(), object.Receive());
  return SUCCEEDED(hr) ? label->SetText(object.Get()) : hr;
}

HRESULT SetWindowTitle(IKestrinBasicWindowActor* window, const std::string& title) {
  if (!window) return S_OK;
  InterfacePtr<ITextObject> object;
  const HRESULT hr = CreateTextFromString(title.c_str(), object.Receive());
  return SUCCEEDED(hr) ? window->SetTitle(object.Get()) : hr;
}
