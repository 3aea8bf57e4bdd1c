// The names of the platform's predefined window classes, as the core, the controls, the shell's
// bars, dialog templates and the device interface name them (class names compare without case).
#pragma once

#include "platform/resdefs.h"

namespace zk::classes {

inline constexpr char16_t kEdit[] = u"EDIT";
inline constexpr char16_t kListBox[] = u"LISTBOX";
inline constexpr char16_t kButton[] = u"BUTTON";
inline constexpr char16_t kStatic[] = u"STATIC";
inline constexpr char16_t kScrollBar[] = u"SCROLLBAR";
inline constexpr char16_t kComboBox[] = u"COMBOBOX";
inline constexpr char16_t kUpDown[] = u"" ZK_CLASS_UPDOWN;
inline constexpr char16_t kListView[] = u"" ZK_CLASS_LISTVIEW;
inline constexpr char16_t kDialog[] = u"#32770";
inline constexpr char16_t kMenuBar[] = u"menu_worker";
inline constexpr char16_t kPopupMenu[] = u"zk_popup_menu";

} // namespace zk::classes
