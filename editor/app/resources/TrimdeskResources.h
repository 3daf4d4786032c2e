#pragma once
// Resource ids of the editor program trimdesk.

// The progress dialog.
#define IDD_PROGRESS 168
#define IDC_PROGRESS_CAPTION 1266
#define IDC_PROGRESS_BAR 1278

// The timeline view's scroll bar skin.
#define IDB_VIEW_SKIN 122
