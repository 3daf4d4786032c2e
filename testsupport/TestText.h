#pragma once
// Text objects for tests, made through the object broker (call
// UseStagedBroker first), and their characters as narrow strings.
#include <string>

#include "core/com/InterfacePtr.h"
#include "interfaces/Buffer.h"
#include "interfaces/TextObject.h"

namespace testsupport {

// A text of the class holding the string; empty holder when it cannot be made.
InterfacePtr<ITextObject> MakeText(const char* string, REFCLSID clsid = CLSID_TextObject);
// The characters of a text, narrowed; "(none)" for null.
std::string Narrow(ITextObject* text);
// The characters of a buffer holding a text; "(none)" for null.
std::string BufferText(IKSOBuffer* buffer);

}  // namespace testsupport
