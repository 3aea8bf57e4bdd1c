/* Identifiers of the driver's test program, shared by its resource script and its code. */
#ifndef ZK_DRIVER_APP_IDS_H
#define ZK_DRIVER_APP_IDS_H

#define IDD_MAIN 100
#define IDD_SECOND 101
#define IDM_MAIN 200
#define IDM_SECOND 201

#define IDC_ROWS 1001
#define IDC_NUMBER 1144
#define IDC_ECHO 1145
#define IDC_UNIT 1146
#define IDC_UNIT_ARROWS 1147
#define IDC_PUSH 1148
#define IDC_EVENT 1149
#define IDC_OFF 1151
#define IDC_WORDS 1152
#define IDC_NOTE 2001

#define IDS_CLOSE 300
#define IDS_MENU 301
#define IDS_BACK 302
#define IDS_CUT 303

#define CMD_CLOSE 8
#define CMD_MENU 40012
#define CMD_CLEAR 40020
#define CMD_OPEN_SECOND 40021
#define CMD_QUIT_WITH_3 40022
#define CMD_CUT 40031

#endif
