// Dialog templates of a test binary's own resources, found by number.
#pragma once

#include "platform/api.h"

namespace zk::test {

// Dialog template `id` of `module` (the running binary when null); null when there is none.
const DLGTEMPLATE* DialogTemplate(int id, HMODULE module = nullptr);

// Runs dialog template `id` of the running binary as a modal dialog; -1 when there is none.
INT_PTR RunTemplate(int id, DLGPROC dialogProc, HWND owner = nullptr, LPARAM param = 0);

} // namespace zk::test
