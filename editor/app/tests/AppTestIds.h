/*
 * Numbers the resources and dialog items that the application tests look up.
 */
#pragma once
// The application tests' own dialog template, menu and icon.
#define IDD_APP_TEST 300
#define IDM_APP_TEST 301
#define IDI_APP_TEST 302
#define IDC_TEST_GO 1010
#define IDC_TEST_EDIT1 1011
#define IDC_TEST_EDIT2 1012
// The tests expect attaching to this item to fail, so no control in their dialogs may take the
// number.
#define IDC_TEST_MISSING 1099
#define IDD_APP_CONTROLS 303
#define IDC_TEST_CHECK 1020
#define IDC_TEST_RADIO1 1021
#define IDC_TEST_RADIO2 1022
#define IDC_TEST_LIST 1023
#define IDC_TEST_AREA 1024
#define IDM_TEST_OPEN 2010
#define IDD_VIEW_TEST 304
#define IDC_VIEW_AREA 1030
#define IDC_VIEW_ZOOM_IN 1031
#define IDC_VIEW_ZOOM_OUT 1032
