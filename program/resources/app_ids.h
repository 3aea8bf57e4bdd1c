// Identifiers of the program's own resources (zelkor.rc) and of the commands its menus and keys
// send, shared by the resource script and the code. Plain #defines, so that the resource
// compiler reads them too. The calculators' forms have a header per family.
#ifndef ZELKOR_APP_IDS_H
#define ZELKOR_APP_IDS_H

// Strings
#define IDS_APP_TITLE 1   // the main window's title
#define IDS_APP_PAINTED 2 // painted in the main window
#define IDS_APP_CLASS 3   // the main window's class
#define IDS_TOOLS 104
#define IDS_DONE 301
#define IDS_EXIT 40006
#define IDS_CLOSE 40009
#define IDS_CLEAR 40011
#define IDS_MENU 40014
#define IDS_SELECT 40019

// The catalogue
#define IDD_CATALOGUE 176
#define IDC_CATALOGUE_LIST 1001

// Menus and their menu bars (a menu and its bar share the number)
#define IDR_CALCULATOR_MENU 137
#define IDR_CATALOGUE_MENU 138
#define IDR_TOOLS_MENU 139

// Commands: menu items, soft keys and keys. Close and Done are the dialog box results IDCLOSE
// and IDOK.
#define IDM_DONE 1
#define IDM_CLOSE 8
#define IDM_CTRL_A 40003 // Ctrl+A: the main window leaves it to default processing
#define IDM_EXIT 40006
#define IDM_CLEAR 40011
#define IDM_TOOLS 40010
#define IDM_MENU 40012
#define IDM_BACKSPACE 40015
#define IDM_DECIMAL_POINT 40016
#define IDM_SELECT 40017

// Keys
#define IDR_ACCELERATORS 3

// Pictures
#define IDI_PROGRAM 101
#define IDB_CATALOGUE 129
#define IDB_PANEL_METER 143
#define IDB_CIRCUIT_BOARD 144
#define IDB_POWER_LINE 145

#endif
