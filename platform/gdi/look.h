// The handheld's colours, shared by the controls, the shell's bars and the input panel, so that
// every part of the screen is drawn in one look: white forms and fields with thin dark borders,
// dark blue bars and selections with white text, light grey buttons and keys.
#pragma once

#include "platform/api.h"

namespace zk::look {

inline constexpr COLORREF kWindow = RGB(255, 255, 255);
inline constexpr COLORREF kText = RGB(0, 0, 0);
inline constexpr COLORREF kGreyText = RGB(128, 128, 128);
inline constexpr COLORREF kBorder = RGB(64, 64, 64);
// Read-only and disabled fields
inline constexpr COLORREF kInactiveField = RGB(236, 236, 236);
inline constexpr COLORREF kHighlight = RGB(10, 36, 106);
inline constexpr COLORREF kHighlightText = RGB(255, 255, 255);
// Buttons, arrows and keys
inline constexpr COLORREF kFace = RGB(222, 222, 222);
inline constexpr COLORREF kFaceLight = RGB(255, 255, 255);
inline constexpr COLORREF kFaceShadow = RGB(140, 140, 140);
inline constexpr COLORREF kSunkenEdge = RGB(160, 160, 160);
inline constexpr COLORREF kSunkenLight = RGB(226, 226, 226);
// The navigation bar and the menu bar: a band shading from light to dark blue
inline constexpr COLORREF kBarTop = RGB(52, 96, 180);
inline constexpr COLORREF kBarBottom = RGB(12, 40, 112);
inline constexpr COLORREF kBarLine = RGB(120, 156, 220);
inline constexpr COLORREF kBarText = RGB(255, 255, 255);
inline constexpr COLORREF kBarGreyText = RGB(150, 165, 200);
// The input panel
inline constexpr COLORREF kPanel = RGB(200, 204, 212);
inline constexpr COLORREF kKey = RGB(250, 250, 250);
inline constexpr COLORREF kKeyBorder = RGB(130, 134, 146);
inline constexpr COLORREF kKeyLatched = RGB(180, 200, 240);

// The handheld's screen in pixels, and the bars the shell keeps at its top and bottom. The
// screen is 240 wide and 320 tall unless a display asks for a taller one (gdi::SetScreenHeight),
// as taller handhelds of the same width have: up to kMaxScreenHeight.
inline constexpr int kScreenWidth = 240;
inline constexpr int kScreenHeight = 320;
inline constexpr int kMaxScreenHeight = 960;
inline constexpr int kNavigationBarHeight = 26;
inline constexpr int kMenuBarHeight = 26;

} // namespace zk::look
