// The predefined controls: their registration, and the private messages the pieces of a spin
// selector (a list box and the up-down control that steps it) and the device interface use
// between them. Private messages lie in each class's own range above WM_USER.
#pragma once

#include <string_view>

#include "gdi/look.h"
#include "platform/api.h"

namespace zk::controls {

// Registers EDIT, LISTBOX, BUTTON, STATIC, msctls_updown32 and SysListView32.
void RegisterControlClasses();

LRESULT EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ListBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT UpDownProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ListViewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// To a list box: step the selection as the user does (wParam: 1 next, 0 previous; lParam: wrap
// around at the ends). Sends LBN_SELCHANGE when the selection moved; gives TRUE then.
inline constexpr UINT kListStep = WM_USER + 0x700;
// To a list box: the up-down control that steps it (lParam), or 0. The list's arrow keys then go
// through that control, so that its wrapping and its enabled state apply.
inline constexpr UINT kListSetSpin = WM_USER + 0x701;
// To an up-down control: step the buddy as a tap on an arrow does (wParam: 1 next, 0 previous).
inline constexpr UINT kSpinStep = WM_USER + 0x702;
// To a list view: the client point at the middle of row wParam, after scrolling the row into
// view, as MAKELONG(x, y); -1 when there is no such row.
inline constexpr UINT kListViewRowPoint = WM_USER + 0x703;
// To a list view: the rows follow a finger dragged over them (wParam: 1 when the drag begins,
// 0 as it goes on; lParam: how far it has moved down since it began, in pixels). The rows move
// by whole rows, as near to the finger as they go; the selection stays as it is and nothing is
// notified.
inline constexpr UINT kListViewFollow = WM_USER + 0x704;

// The colour of a control's text: black, or grey while it is disabled.
COLORREF TextColour(bool enabled);
// Draws one line of text vertically centred in `r`, aligned by `align` (DT_LEFT, DT_CENTER or
// DT_RIGHT), over what is already there, clipped to `r`. Gives the rectangle holding every pixel
// the text changed (see gdi::DrawTextLine).
RECT DrawLine(HDC dc, std::u16string_view text, RECT r, UINT align, COLORREF colour);

// Paints a control's frame and background the common way: `background` (white by default)
// inside a dark one-pixel border when the control has WS_BORDER, inside a sunken edge when it
// has WS_EX_CLIENTEDGE. Gives the client rectangle inside them.
RECT PaintFrame(HWND hwnd, HDC dc, COLORREF background = look::kWindow);
// The client rectangle inside the frame PaintFrame draws.
RECT FrameInside(HWND hwnd);
// A sunken edge just inside r: shaded at the top and left, light at the bottom and right. Gives
// the rectangle inside it.
RECT DrawSunkenEdge(HDC dc, RECT r);
// A raised button face filling r: a dark outline, a light inner edge at the top and left and a
// shadow at the bottom and right. Gives the face inside them.
RECT DrawButtonFace(HDC dc, RECT r);
// The mark of the control that has the focus: a dotted rectangle along the inside of r, every
// other pixel in `colour`.
void DrawFocusMark(HDC dc, RECT r, COLORREF colour);

} // namespace zk::controls
