#pragma once
// The control library's registration rows: the shared row format, with
// creators that take the library lock before the usual (outer, out).
#include "controls/common/LibraryLock.h"
#include "startup/RegistrationRow.h"

using ControlCreator = HRESULT (*)(ILibraryLock* lock, IUnknown* outer, IUnknown** out);

using ControlRegistrationRow = RegistrationRow<ControlCreator>;

#ifndef _WIN64
static_assert(sizeof(ControlRegistrationRow) == 20);
static_assert(offsetof(ControlRegistrationRow, creator) == 16);
#endif
