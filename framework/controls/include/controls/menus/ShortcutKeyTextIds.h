#pragma once
// String resources 1-26 of the control library: the texts a menu entry shows
// for its shortcut. Shared by the resource script and the code.
#define IDS_SHORTCUT_CTRL 1
#define IDS_SHORTCUT_ALT 2
#define IDS_SHORTCUT_SHIFT 3
#define IDS_SHORTCUT_UP 4
#define IDS_SHORTCUT_DOWN 5
#define IDS_SHORTCUT_PGUP 6
#define IDS_SHORTCUT_PGDN 7
#define IDS_SHORTCUT_HOME 8
#define IDS_SHORTCUT_BACK 9
#define IDS_SHORTCUT_END 10
#define IDS_SHORTCUT_DEL 11
#define IDS_SHORTCUT_INS 12
#define IDS_SHORTCUT_ENTER 13
#define IDS_SHORTCUT_ESC 14
#define IDS_SHORTCUT_F1 15  /* F1-F9 are 15-23 */
#define IDS_SHORTCUT_F10 24 /* F10-F12 are 24-26 */
