/* Constants shared by resource scripts and C++ code: window, control and dialog styles, and the
 * identifiers of the platform's own resource types. Plain preprocessor definitions only, so that
 * llvm-rc can include this file too. */
#ifndef ZK_PLATFORM_RESDEFS_H
#define ZK_PLATFORM_RESDEFS_H

/* Window styles */
#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L

#define WS_EX_DLGMODALFRAME 0x00000001L
#define WS_EX_CLIENTEDGE 0x00000200L
#define WS_EX_STATICEDGE 0x00020000L

/* Dialog styles */
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_CENTER 0x0800L

/* Edit styles */
#define ES_LEFT 0x0000L
#define ES_CENTER 0x0001L
#define ES_RIGHT 0x0002L
#define ES_MULTILINE 0x0004L
#define ES_AUTOHSCROLL 0x0080L
#define ES_READONLY 0x0800L
#define ES_NUMBER 0x2000L

/* Static styles */
#define SS_LEFT 0x0000L
#define SS_CENTER 0x0001L
#define SS_RIGHT 0x0002L
#define SS_SUNKEN 0x1000L

/* Button styles */
#define BS_PUSHBUTTON 0x0000L
#define BS_DEFPUSHBUTTON 0x0001L

/* List box styles */
#define LBS_NOTIFY 0x0001L
#define LBS_NOINTEGRALHEIGHT 0x0100L

/* Up-down styles */
#define UDS_WRAP 0x0001L
#define UDS_SETBUDDYINT 0x0002L
#define UDS_ALIGNRIGHT 0x0004L
#define UDS_ALIGNLEFT 0x0008L
#define UDS_AUTOBUDDY 0x0010L
#define UDS_ARROWKEYS 0x0020L
#define UDS_HORZ 0x0040L

/* List view styles */
#define LVS_REPORT 0x0001L
#define LVS_SINGLESEL 0x0004L
#define LVS_NOCOLUMNHEADER 0x4000L

/* Accelerator flags */
#define FVIRTKEY 0x01
#define FNOINVERT 0x02
#define FSHIFT 0x04
#define FCONTROL 0x08

/* Menu item flags */
#define MF_POPUP 0x0010L

/* The platform's own menu-bar resource type (used in resource scripts as "MENUBAR"). Its data is
 * a list of 16-bit words:
 *   menu id, button count,
 *   then per button: image index (0xFFFE: no image), command, state (4: enabled),
 *                    opens-pop-up flag (0 or 1), string id of the text, pop-up index (0xFFFF: none)
 * Pop-up index N is the Nth top-level item of the menu, counting from 0; it must be a pop-up.
 */
#define ZK_MENUBAR_NO_IMAGE 0xFFFE
#define ZK_MENUBAR_NO_POPUP 0xFFFF
#define ZK_MENUBAR_ENABLED 4

/* Common controls' class names as templates name them */
#define ZK_CLASS_LISTVIEW "SysListView32"
#define ZK_CLASS_UPDOWN "msctls_updown32"

/* Virtual keys the program names */
#define VK_TBACK 0x1B

#endif
