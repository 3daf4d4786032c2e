#pragma once
// Class ids that callers create but no plug-in registers, mapped to the
// plug-in class that does the work.
#include <windows.h>

// The class to create instead of `classId`, or null when it is no alias.
const CLSID* FindClassAlias(REFCLSID classId);
