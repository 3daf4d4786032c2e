/*
 * Creates text objects through the object broker's root factory and reads texts and buffers back
 * as std::string, giving "(none)" for a null pointer.
 */
#include "TestText.h"

#include "core/ObjectBrokerClient.h"
#include "core/TextFunctions.h"

namespace testsupport {

InterfacePtr<ITextObject> MakeText(const char* string, REFCLSID clsid) {
  InterfacePtr<IKSOObjectFactory> factory;
  InterfacePtr<IUnknown> object;
  InterfacePtr<ITextObject> text;
  // Each call needs the pointer the one before it filled, so the first failure skips the rest and
  // `text` is returned unset.
  if (SUCCEEDED(ObjectBrokerClient::Instance().GetRootFactory(factory.Receive())) &&
      SUCCEEDED(factory->CreateInstance(clsid, object.Receive())) &&
      SUCCEEDED(text.QueryFrom(object.Get()))) {
    SetTextFromString(string, text.Get());
  }
  return text;
}

std::string Narrow(ITextObject* text) {
  if (!text) return "(none)";
  ShortString narrow;
  TextToShortString(text, narrow);
  return narrow.c_str();
}

std::string BufferText(IKSOBuffer* buffer) {
  // The bytes are read as a C string: they must end in a zero, and the result stops at the first
  // one.
  return buffer ? reinterpret_cast<const char*>(buffer->GetBuffer()) : "(none)";
}

}  // namespace testsupport
