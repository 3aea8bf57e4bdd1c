// The window-system interface the program is written against: types, messages, styles and
// functions in the style of a Windows CE handheld, declared here from scratch. Only what the
// program (and its tests) call is declared; everything is implemented by this platform.
//
// Index
//   1. Basic types and handles
//   2. Messages and notifications
//   3. Structures
//   4. Functions: windows and messages, dialogs, painting, resources, common controls, shell
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/resdefs.h"

// 1. Basic types and handles ---------------------------------------------------------------------

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using LONG = std::int32_t;
using ATOM = WORD;
using WCHAR = char16_t;
using LPWSTR = WCHAR*;
using LPCWSTR = const WCHAR*;
using LPVOID = void*;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using INT_PTR = std::intptr_t;
using LONG_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using COLORREF = DWORD;

// BOOL is a plain int, so a condition treats any nonzero value as true, and only TRUE and FALSE
// are spelled out here.
inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;

// Handles are opaque pointers to the platform's own objects.
struct ZkWindow;
// Each kind of handle points to its own incomplete struct, so the compiler rejects an HWND where
// an HMENU is asked for. HINSTANCE and HMODULE share ZkModule, and every GDI object handle
// (bitmap, brush, font, icon, cursor) shares ZkGdiObject, so handles within each of those groups
// convert freely.
struct ZkModule;
struct ZkMenu;
struct ZkAccelTable;
struct ZkGdiObject;
struct ZkDeviceContext;
struct ZkResourceEntry;
struct ZkImageList;
using HWND = ZkWindow*;
using HINSTANCE = ZkModule*;
using HMODULE = ZkModule*;
using HMENU = ZkMenu*;
using HACCEL = ZkAccelTable*;
using HGDIOBJ = ZkGdiObject*;
using HBITMAP = ZkGdiObject*;
using HBRUSH = ZkGdiObject*;
using HFONT = ZkGdiObject*;
using HICON = ZkGdiObject*;
using HCURSOR = ZkGdiObject*;
using HDC = ZkDeviceContext*;
using HRSRC = ZkResourceEntry*;
using HGLOBAL = const void*;
using HIMAGELIST = ZkImageList*;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

// Keeps bits 0 to 15 of the value: LOWORD(0x00030005) is 5.
constexpr WORD LOWORD(std::uintptr_t v) {
    return static_cast<WORD>(v & 0xFFFF);
}
// Keeps bits 16 to 31 and drops any bits above them on a 64-bit value: HIWORD(0x00030005) is 3.
constexpr WORD HIWORD(std::uintptr_t v) {
    return static_cast<WORD>((v >> 16) & 0xFFFF);
}
// The inverse of LOWORD and HIWORD: MAKELONG(5, 3) is 0x00030005.
constexpr DWORD MAKELONG(WORD lo, WORD hi) {
    return DWORD(lo) | (DWORD(hi) << 16);
}
// The 32-bit result is zero-extended into the wider WPARAM.
constexpr WPARAM MAKEWPARAM(WORD lo, WORD hi) {
    return MAKELONG(lo, hi);
}
// The DWORD is converted to a signed LPARAM. Where LPARAM is 64 bits, MAKELPARAM(0xFFFF, 0xFFFF)
// stays 0xFFFFFFFF and does not become -1, so a negative coordinate packed here must be read back
// through LOWORD and a cast to short.
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) {
    return static_cast<LPARAM>(MAKELONG(lo, hi));
}
// Red sits in the low byte, green in bits 8 to 15, blue in bits 16 to 23, and the top byte is
// zero: RGB(10, 36, 106) is 0x006A240A.
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    return r | (DWORD(g) << 8) | (DWORD(b) << 16);
}

// A resource named by number travels as a pointer whose value is the number (below 0x10000).
inline LPCWSTR MAKEINTRESOURCEW(unsigned id) {
    // The id is cut to a WORD first, so 0x10001 becomes 1. The pointer that results only carries
    // the number and must never be read through.
    return reinterpret_cast<LPCWSTR>(static_cast<std::uintptr_t>(static_cast<WORD>(id)));
}
// True for any pointer value below 0x10000, nullptr included, which separates the numbers made by
// MAKEINTRESOURCEW from string names.
inline bool IS_INTRESOURCE(LPCWSTR p) {
    return (reinterpret_cast<std::uintptr_t>(p) >> 16) == 0;
}

// Resource types
inline const LPCWSTR RT_CURSOR = MAKEINTRESOURCEW(1);
// These are const, not constexpr, because a constant expression may not contain a
// reinterpret_cast.
inline const LPCWSTR RT_BITMAP = MAKEINTRESOURCEW(2);
inline const LPCWSTR RT_ICON = MAKEINTRESOURCEW(3);
inline const LPCWSTR RT_MENU = MAKEINTRESOURCEW(4);
inline const LPCWSTR RT_DIALOG = MAKEINTRESOURCEW(5);
inline const LPCWSTR RT_STRING = MAKEINTRESOURCEW(6);
inline const LPCWSTR RT_ACCELERATOR = MAKEINTRESOURCEW(9);
inline const LPCWSTR RT_RCDATA = MAKEINTRESOURCEW(10);
inline const LPCWSTR RT_GROUP_ICON = MAKEINTRESOURCEW(14);
// Unlike the numbered types above, this type is named by a string.
inline constexpr char16_t RT_MENUBAR_NAME[] = u"MENUBAR"; // the platform's menu-bar type

// 2. Messages and notifications -----------------------------------------------------------------

inline constexpr UINT WM_NULL = 0x0000;
inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_MOVE = 0x0003;
inline constexpr UINT WM_SIZE = 0x0005;
inline constexpr UINT WM_ACTIVATE = 0x0006;
inline constexpr UINT WM_SETFOCUS = 0x0007;
inline constexpr UINT WM_KILLFOCUS = 0x0008;
inline constexpr UINT WM_ENABLE = 0x000A;
inline constexpr UINT WM_SETTEXT = 0x000C;
inline constexpr UINT WM_GETTEXT = 0x000D;
inline constexpr UINT WM_GETTEXTLENGTH = 0x000E;
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT WM_ERASEBKGND = 0x0014;
inline constexpr UINT WM_SHOWWINDOW = 0x0018;
inline constexpr UINT WM_SETTINGCHANGE = 0x001A;
inline constexpr UINT WM_NOTIFY = 0x004E;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_KEYUP = 0x0101;
inline constexpr UINT WM_CHAR = 0x0102;
inline constexpr UINT WM_INITDIALOG = 0x0110;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_TIMER = 0x0113;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
inline constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
inline constexpr UINT WM_CUT = 0x0300;
inline constexpr UINT WM_COPY = 0x0301;
inline constexpr UINT WM_PASTE = 0x0302;
inline constexpr UINT WM_CLEAR = 0x0303;
inline constexpr UINT WM_HOTKEY = 0x0312;
// Numbers from WM_USER up are free for a class's own messages. UDM_SETBUDDY, UDM_GETBUDDY and
// SHCMBM_OVERRIDEKEY are built as offsets from it.
inline constexpr UINT WM_USER = 0x0400;

// WM_ACTIVATE
inline constexpr WORD WA_INACTIVE = 0;
// These are typed WORD, the width that LOWORD gives.
inline constexpr WORD WA_ACTIVE = 1;

// Edit control messages and notifications
inline constexpr UINT EM_GETSEL = 0x00B0;
inline constexpr UINT EM_SETSEL = 0x00B1;
inline constexpr UINT EM_REPLACESEL = 0x00C2;
inline constexpr UINT EM_SETREADONLY = 0x00CF;
// Notification codes are WORD, the width HIWORD gives, while message numbers are UINT.
inline constexpr WORD EN_SETFOCUS = 0x0100;
inline constexpr WORD EN_KILLFOCUS = 0x0200;
inline constexpr WORD EN_CHANGE = 0x0300;

// List box messages and notifications
inline constexpr UINT LB_ADDSTRING = 0x0180;
inline constexpr UINT LB_RESETCONTENT = 0x0184;
inline constexpr UINT LB_SETCURSEL = 0x0186;
inline constexpr UINT LB_GETCURSEL = 0x0188;
inline constexpr UINT LB_GETTEXT = 0x0189;
inline constexpr UINT LB_GETTEXTLEN = 0x018A;
inline constexpr UINT LB_GETCOUNT = 0x018B;
// LB_ERR is a signed LRESULT, so a negative result from SendMessageW compares equal to it
// directly.
inline constexpr LRESULT LB_ERR = -1;
inline constexpr WORD LBN_SELCHANGE = 1;

// Button messages and notifications
inline constexpr UINT BM_CLICK = 0x00F5;
// BN_CLICKED is zero, so a command whose high word is zero reads as a click.
inline constexpr WORD BN_CLICKED = 0;

// Up-down messages
inline constexpr UINT UDM_SETBUDDY = WM_USER + 105;
inline constexpr UINT UDM_GETBUDDY = WM_USER + 106;

// List view messages, flags and notifications
inline constexpr UINT LVM_FIRST = 0x1000;
inline constexpr UINT LVM_SETBKCOLOR = LVM_FIRST + 1;
inline constexpr UINT LVM_GETIMAGELIST = LVM_FIRST + 2;
inline constexpr UINT LVM_SETIMAGELIST = LVM_FIRST + 3;
inline constexpr UINT LVM_GETITEMCOUNT = LVM_FIRST + 4;
inline constexpr UINT LVM_DELETEALLITEMS = LVM_FIRST + 9;
inline constexpr UINT LVM_SETEXTENDEDLISTVIEWSTYLE = LVM_FIRST + 54;
inline constexpr UINT LVM_GETSELECTIONMARK = LVM_FIRST + 66;
// Each list-view message is LVM_FIRST plus its own offset, so the order of these lines means
// nothing: LVM_GETITEMTEXTW is 0x1073 and LVM_INSERTITEMW is 0x104D.
inline constexpr UINT LVM_GETITEMTEXTW = LVM_FIRST + 115;
inline constexpr UINT LVM_INSERTITEMW = LVM_FIRST + 77;
inline constexpr UINT LVM_INSERTCOLUMNW = LVM_FIRST + 97;
inline constexpr UINT LVM_GETNEXTITEM = LVM_FIRST + 12;
inline constexpr UINT LVM_ENSUREVISIBLE = LVM_FIRST + 19;
// These indices choose which of a list view's image lists a call reads or replaces.
inline constexpr int LVSIL_NORMAL = 0;
inline constexpr int LVSIL_SMALL = 1;
// These are single bits that are ORed into LVITEMW::mask and LVCOLUMNW::mask to say which fields
// of the struct hold meaning.
inline constexpr UINT LVIF_TEXT = 0x0001;
inline constexpr UINT LVIF_IMAGE = 0x0002;
inline constexpr UINT LVIF_STATE = 0x0008;
inline constexpr UINT LVCF_WIDTH = 0x0002;
inline constexpr UINT LVCF_TEXT = 0x0004;
inline constexpr UINT LVCF_SUBITEM = 0x0008;
// These are bits of LVITEMW::state, chosen through stateMask.
inline constexpr UINT LVIS_FOCUSED = 0x0001;
inline constexpr UINT LVIS_SELECTED = 0x0002;
// LVNI_SELECTED has the same value as LVIS_SELECTED but is a flag for LVM_GETNEXTITEM, not a state
// bit.
inline constexpr UINT LVNI_SELECTED = 0x0002;
inline constexpr DWORD LVS_EX_HEADERDRAGDROP = 0x00000010;

// Common notification codes (WM_NOTIFY)
inline constexpr UINT NM_FIRST = 0;
// The subtraction wraps in unsigned arithmetic: NM_CLICK is 0xFFFFFFFE and NM_CUSTOMDRAW is
// 0xFFFFFFF4, which compare directly with the UINT NMHDR::code.
inline constexpr UINT NM_CLICK = NM_FIRST - 2;
inline constexpr UINT NM_DBLCLK = NM_FIRST - 3;
inline constexpr UINT NM_CUSTOMDRAW = NM_FIRST - 12;
// CDDS_PREPAINT is a value of NMCUSTOMDRAW::dwDrawStage. The CDRF values are what a handler
// returns: CDRF_SKIPDEFAULT (4) rather than CDRF_DODEFAULT (0).
inline constexpr DWORD CDDS_PREPAINT = 0x00000001;
inline constexpr LRESULT CDRF_DODEFAULT = 0;
inline constexpr LRESULT CDRF_SKIPDEFAULT = 0x00000004;

// Pocket PC shell
inline constexpr UINT SHCMBM_OVERRIDEKEY = WM_USER + 403;
// These are bit flags, so both can be ORed into one value.
inline constexpr DWORD SHMBOF_NODEFAULT = 0x00000001;
inline constexpr DWORD SHMBOF_NOTIFY = 0x00000002;
// SHIDIM_FLAGS is a bit of SHINITDLGINFO::dwMask that marks dwFlags as set, and the SHIDIF values
// are the bits ORed into dwFlags.
inline constexpr DWORD SHIDIM_FLAGS = 0x0001;
inline constexpr DWORD SHIDIF_DONEBUTTON = 0x0001;
inline constexpr DWORD SHIDIF_SIZEDLG = 0x0002;
inline constexpr DWORD SHIDIF_SIZEDLGFULLSCREEN = 0x0004;
inline constexpr DWORD SHIDIF_SIPDOWN = 0x0008;
inline constexpr UINT MOD_KEYUP = 0x1000;

// The enumerators are numbered 0 to 4 in the order they are listed.
enum SIPSTATE { SIP_UP = 0, SIP_DOWN, SIP_FORCEDOWN, SIP_UNCHANGED, SIP_INPUTDIALOG };

// Commands and identifiers with a fixed meaning
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

// ShowWindow
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOW = 5;

// CreateWindowExW
inline constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000);

// Window classes
inline constexpr UINT CS_VREDRAW = 0x0001;
// Class-style bits, ORed into WNDCLASSW::style.
inline constexpr UINT CS_HREDRAW = 0x0002;
inline constexpr UINT CS_DBLCLKS = 0x0008;

// GetWindowLongW
inline constexpr int GWL_STYLE = -16;
// The GWL and GWLP indices are negative, apart from DWL_MSGRESULT, which is offset 0 of a dialog's
// own slots.
inline constexpr int GWL_EXSTYLE = -20;
inline constexpr int GWL_ID = -12;
inline constexpr int DWL_MSGRESULT = 0;
// GetWindowLongPtrW: a value the program keeps on any window, and one more on a dialog (free for
// its dialog procedure, as DWLP_USER is on a handheld's dialogs).
inline constexpr int GWLP_USERDATA = -21;
// This is the third pointer-sized slot of a dialog, offset 16 where LONG_PTR is 8 bytes and 8
// where it is 4.
inline constexpr int DWLP_USER = 2 * static_cast<int>(sizeof(LONG_PTR));

// GetWindow
inline constexpr UINT GW_HWNDFIRST = 0;
// These are values of GetWindow's cmd, not bits, so they must not be combined.
inline constexpr UINT GW_HWNDLAST = 1;
inline constexpr UINT GW_HWNDNEXT = 2;
inline constexpr UINT GW_HWNDPREV = 3;
inline constexpr UINT GW_OWNER = 4;
inline constexpr UINT GW_CHILD = 5;

// Painting
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;
// DT_LEFT is zero, so text without DT_CENTER or DT_RIGHT is laid out from the left. The other DT
// values are bits to OR together.
inline constexpr UINT DT_LEFT = 0x0000;
inline constexpr UINT DT_CENTER = 0x0001;
inline constexpr UINT DT_RIGHT = 0x0002;
inline constexpr UINT DT_VCENTER = 0x0004;
inline constexpr UINT DT_BOTTOM = 0x0008;
inline constexpr UINT DT_WORDBREAK = 0x0010;
inline constexpr UINT DT_SINGLELINE = 0x0020;
inline constexpr UINT DT_NOPREFIX = 0x0800;
// These are indices for GetStockObject.
inline constexpr int WHITE_BRUSH = 0;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;

// Virtual keys
inline constexpr UINT VK_BACK = 0x08;
// Virtual-key codes, compared against the codes that WM_KEYDOWN and WM_KEYUP carry.
inline constexpr UINT VK_TAB = 0x09;
inline constexpr UINT VK_RETURN = 0x0D;
inline constexpr UINT VK_SHIFT = 0x10;
inline constexpr UINT VK_CONTROL = 0x11;
inline constexpr UINT VK_ESCAPE = 0x1B;
inline constexpr UINT VK_PRIOR = 0x21; // Page Up
inline constexpr UINT VK_NEXT = 0x22;  // Page Down
inline constexpr UINT VK_END = 0x23;
inline constexpr UINT VK_HOME = 0x24;
inline constexpr UINT VK_LEFT = 0x25;
inline constexpr UINT VK_UP = 0x26;
inline constexpr UINT VK_RIGHT = 0x27;
inline constexpr UINT VK_DOWN = 0x28;
inline constexpr UINT VK_DELETE = 0x2E;
inline constexpr UINT VK_F1 = 0x70;
inline constexpr UINT VK_F2 = 0x71;

// 3. Structures ----------------------------------------------------------------------------------

struct POINT {
    // Coordinates are 32-bit signed LONGs.
    LONG x;
    LONG y;
};

// In the text code, right and bottom are exclusive: a box with left >= right or top >= bottom is
// treated as empty, and RECT{} is the empty box.
struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

// One queued message, filled in by GetMessageW and handed on to TranslateMessage and
// DispatchMessageW.
struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};

// A pointer to this struct is what RegisterClassW takes. lpfnWndProc is the procedure that every
// window of the class uses.
struct WNDCLASSW {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCWSTR lpszMenuName;
    LPCWSTR lpszClassName;
};

// The sizes and positions run cy, cx, y, x, the reverse of CreateWindowExW's argument order. Code
// that reads the struct depends on this layout, so the fields must not be reordered.
struct CREATESTRUCTW {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCWSTR lpszName;
    LPCWSTR lpszClass;
    DWORD dwExStyle;
};

// rcPaint is the part of the window that is to be painted.
struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
};

// A dialog template's fixed header, as resource compilers lay it out; the variable-length parts
// (menu, class, caption, font, items) follow it in memory. Use it only through a pointer to the
// bytes of a dialog resource.
#pragma pack(push, 2)
struct DLGTEMPLATE {
    // Packing to 2 bytes keeps the header at 18 bytes (4 + 4 + 2 + 4 × 2), the size it has in a
    // resource's bytes. Natural alignment would pad it to 20 and shift every part that follows.
    DWORD style;
    DWORD dwExtendedStyle;
    WORD cdit;
    short x;
    short y;
    short cx;
    short cy;
};
#pragma pack(pop)

// NMHDR is the first member of NMCUSTOMDRAW, so the NMHDR pointer that WM_NOTIFY brings can be
// cast to NMCUSTOMDRAW once code is NM_CUSTOMDRAW.
struct NMHDR {
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
};

struct NMCUSTOMDRAW {
    NMHDR hdr;
    DWORD dwDrawStage;
    HDC hdc;
    RECT rc;
    std::uintptr_t dwItemSpec;
    UINT uItemState;
    LPARAM lItemlParam;
};

// mask (LVCF bits) says which of the other fields a call reads or fills.
struct LVCOLUMNW {
    UINT mask;
    int fmt;
    int cx;
    LPWSTR pszText;
    int cchTextMax;
    int iSubItem;
};

// mask (LVIF bits) says which fields count. pszText with cchTextMax gives a buffer and its length
// in WCHARs.
struct LVITEMW {
    UINT mask;
    int iItem;
    int iSubItem;
    UINT state;
    UINT stateMask;
    LPWSTR pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
};

// cbSize gives the size of the struct, to be set before the struct is passed to SHCreateMenuBar.
struct SHMENUBARINFO {
    DWORD cbSize;
    HWND hwndParent;
    DWORD dwFlags;
    UINT nToolBarId;
    HINSTANCE hInstRes;
    int nBmpId;
    int cBmpImages;
    HWND hwndMB;
    COLORREF clrBk;
};

struct SHINITDLGINFO {
    DWORD dwMask;
    HWND hDlg;
    DWORD dwFlags;
};

// The bit-fields add up to 1 + 1 + 1 + 29 = 32 bits, one UINT.
struct SHACTIVATEINFO {
    DWORD cbSize;
    HWND hwndLastFocus;
    UINT fSipUp : 1;
    UINT fSipOnDeactivation : 1;
    UINT fActive : 1;
    UINT fReserved : 29;
};

// 4. Functions -----------------------------------------------------------------------------------

// The program's entry point, which the platform calls as the handheld's runtime would.
int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPWSTR lpCmdLine, int nShowCmd);

// Windows and classes
ATOM RegisterClassW(const WNDCLASSW* wc);
// x and y may be CW_USEDEFAULT. The last argument is lpCreateParams, which CREATESTRUCTW hands
// back.
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param);
BOOL DestroyWindow(HWND hwnd);
BOOL ShowWindow(HWND hwnd, int cmdShow);
BOOL UpdateWindow(HWND hwnd);
// A null rect stands for the whole client area.
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL IsWindow(HWND hwnd);
BOOL IsWindowVisible(HWND hwnd);
BOOL IsWindowEnabled(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL SetWindowTextW(HWND hwnd, LPCWSTR text);
// maxCount counts WCHARs in buffer.
int GetWindowTextW(HWND hwnd, LPWSTR buffer, int maxCount);
int GetWindowTextLengthW(HWND hwnd);
int GetClassNameW(HWND hwnd, LPWSTR buffer, int maxCount);
LONG GetWindowLongW(HWND hwnd, int index);
LONG SetWindowLongW(HWND hwnd, int index, LONG value);
LONG_PTR GetWindowLongPtrW(HWND hwnd, int index);
LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value);
HWND GetParent(HWND hwnd);
HWND GetWindow(HWND hwnd, UINT cmd);
BOOL GetClientRect(HWND hwnd, RECT* rect);
BOOL GetWindowRect(HWND hwnd, RECT* rect);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
HWND FindWindowW(LPCWSTR className, LPCWSTR windowName);
BOOL SetForegroundWindow(HWND hwnd);
HWND GetForegroundWindow();
HWND GetActiveWindow();
HMODULE GetModuleHandleW(LPCWSTR moduleName);

// Focus
HWND GetFocus();
HWND SetFocus(HWND hwnd);

// Keyboard state: the high bit is set while the key is down.
short GetKeyState(int virtualKey);

// Messages
LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// PostMessageW queues the message for GetMessageW, while SendMessageW returns the procedure's
// LRESULT.
BOOL PostMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
BOOL GetMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageW(const MSG* msg);
LRESULT DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Accelerators
HACCEL LoadAcceleratorsW(HINSTANCE instance, LPCWSTR tableName);
// Both tables and messages are passed by handle or by pointer, so the MSG can be read from or
// written to.
int TranslateAcceleratorW(HWND hwnd, HACCEL table, MSG* msg);

// Dialogs
INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, const DLGTEMPLATE* dialogTemplate, HWND owner,
                                DLGPROC dialogProc, LPARAM initParam);
// The result of EndDialog is the value that DialogBoxIndirectParamW gives back.
BOOL EndDialog(HWND dialog, INT_PTR result);
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND hwnd);
UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int maxCount);
BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text);
LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL MapDialogRect(HWND dialog, RECT* rect);

// Painting
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint);
// Takes the same PAINTSTRUCT that BeginPaint filled in.
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);
HDC GetDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC dc);
int SetBkMode(HDC dc, int mode);
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF SetBkColor(HDC dc, COLORREF color);
int DrawTextW(HDC dc, LPCWSTR text, int count, RECT* rect, UINT format);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
HBRUSH CreateSolidBrush(COLORREF color);
HGDIOBJ GetStockObject(int object);
// Returns the object that was selected before, so it can be selected back.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);

// Resources
HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL resource);
DWORD SizeofResource(HMODULE module, HRSRC resource);
int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int maxCount);
HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name);
HICON LoadIconW(HINSTANCE instance, LPCWSTR name);

// Image lists
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
// mask is a second bitmap given with the image.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
int ImageList_GetImageCount(HIMAGELIST list);
BOOL ImageList_Destroy(HIMAGELIST list);

// Pocket PC shell
BOOL SHCreateMenuBar(SHMENUBARINFO* info);
BOOL SHInitDialog(SHINITDLGINFO* info);
BOOL SHSipPreference(HWND hwnd, SIPSTATE state);
// info is the caller's own SHACTIVATEINFO, with cbSize set.
BOOL SHHandleWMSettingChange(HWND hwnd, WPARAM wParam, LPARAM lParam, SHACTIVATEINFO* info);
