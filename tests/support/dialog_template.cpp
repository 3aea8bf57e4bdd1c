/*
 * Finds a numbered dialog template among a module's resources and runs it as a modal dialog of the
 * running binary.
 */
#include "dialog_template.h"

namespace zk::test {

const DLGTEMPLATE* DialogTemplate(int id, HMODULE module) {
    if (module == nullptr) module = GetModuleHandleW(nullptr);
    // The id is passed as an integer resource name, not as a string.
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(static_cast<unsigned>(id)), RT_DIALOG);
    if (found == nullptr) return nullptr;
    return static_cast<const DLGTEMPLATE*>(LockResource(LoadResource(module, found)));
}

INT_PTR RunTemplate(int id, DLGPROC dialogProc, HWND owner, LPARAM param) {
    const DLGTEMPLATE* dialogTemplate = DialogTemplate(id);
    // A missing template returns -1 before DialogBoxIndirectParamW is reached.
    if (dialogTemplate == nullptr) return -1;
    return DialogBoxIndirectParamW(GetModuleHandleW(nullptr), dialogTemplate, owner, dialogProc,
                                   param);
}

} // namespace zk::test
