#pragma once
// Files dropped on a top-level host window reach the application's message
// targets as the message 'prdl': a property list with ULONG32 "Count",
// "XCoord" and "YCoord" (the drop point in the window's client area) and the
// C strings "URL0", "URL1", ... = "file://" + path. The targets are asked in
// order of registration until one takes the message (S_OK). GUI thread.
#include <windows.h>
#include <shellapi.h>

#include "services/TargetRegistry.h"

inline constexpr ULONG kDroppedFilesMessage = 0x6C647270;  // 'prdl'

// The registry that receives drops (the application's); null stops delivery.
void SetDropTargets(TargetRegistry* targets);

// Delivers the drop and lets the system's drop record go.
void DeliverDroppedFiles(HDROP drop);
