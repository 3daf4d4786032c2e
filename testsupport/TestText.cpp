/*
 * Creates text objects through the object broker and turns texts and buffers into strings that a
 * test can compare, with "(none)" standing for null.
 */
#include "TestText.h"

#include "core/dll/ObjectBrokerClient.h"
#include "core/text/TextFunctions.h"

namespace testsupport {

InterfacePtr<ITextObject> MakeText(const char* string, REFCLSID clsid) {
  InterfacePtr<ITextObject> text;
  // The string is set only on a text that was made; otherwise the holder returned is empty.
  if (SUCCEEDED(ObjectBrokerClient::Instance().CreateInstance(clsid, IID_ITextObject,
                                                              reinterpret_cast<void**>(text.Receive())))) {
    SetTextFromString(string, text.Get());
  }
  return text;
}

std::string Narrow(ITextObject* text) { return text ? NarrowText(text) : "(none)"; }

std::string BufferText(IKSOBuffer* buffer) {
  // Reads up to the first zero byte, so the buffer must hold a terminated text.
  return buffer ? reinterpret_cast<const char*>(buffer->GetBuffer()) : "(none)";
}

}  // namespace testsupport
