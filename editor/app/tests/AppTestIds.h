#pragma once
// The application tests' own dialog template, menu and icon.
#define IDD_APP_TEST 300
#define IDM_APP_TEST 301
#define IDI_APP_TEST 302
#define IDC_TEST_GO 1010
#define IDC_TEST_EDIT1 1011
#define IDC_TEST_EDIT2 1012
#define IDC_TEST_MISSING 1099
#define IDM_TEST_OPEN 2010
