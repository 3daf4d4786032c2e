#pragma once
// Ids of the stand-in tests' dialog template and its items.
#define IDD_GUI_TEST 100
#define IDM_GUI_TEST 101
#define IDC_GO 1001
#define IDC_EDIT 1002
#define IDC_LIST 1003
#define IDC_LABEL 1004
#define IDM_OPEN 2001
// A 6 by 4 bitmap whose pixel (x, y) is RGB(40 x, 60 y, 200).
#define IDB_PROBE 102
