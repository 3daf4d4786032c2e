#pragma once
// "debug.txt" beside the host program's executable switches the log's
// debug-only messages on, for the viewer and the log file alike.

// Whether the marker file can be opened for reading.
bool DebugMarkerPresent();
