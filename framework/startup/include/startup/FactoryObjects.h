#pragma once
// Broker objects made through a host context's object factory, and the text
// of a buffer.
#include <windows.h>

#include "core/text/ShortString.h"
#include "interfaces/Buffer.h"
#include "interfaces/ObjectFactory.h"
#include "interfaces/PropertyList.h"

// A new buffer holding `length` bytes of `data`. E_FAIL when the factory makes
// no buffer; the buffer's own error when it cannot take the bytes.
HRESULT CreateFilledBuffer(IKSOObjectFactory* factory, const void* data, ULONG length, IKSOBuffer** out);

// A new buffer holding the text and its NUL.
HRESULT CreateTextBuffer(IKSOObjectFactory* factory, const char* text, IKSOBuffer** out);

// A new, empty property list; E_FAIL when the factory makes none.
HRESULT CreatePropertyList(IKSOObjectFactory* factory, IKSOPropertyList** out);

// The text a buffer holds: its bytes up to the first NUL or the buffer's end.
ShortString BufferText(IKSOBuffer* buffer);
