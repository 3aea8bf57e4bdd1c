// Forms are built from the program's own dialog templates, found and loaded each time they open.
#include "app/application.h"

INT_PTR RunDialogResource(int templateId, HWND owner, DLGPROC dialogProc) {
    HINSTANCE module = ProgramModule();
    HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(templateId), RT_DIALOG);
    if (resource == nullptr) return -1;
    HGLOBAL loaded = LoadResource(module, resource);
    const auto* dialogTemplate = static_cast<const DLGTEMPLATE*>(LockResource(loaded));
    if (dialogTemplate == nullptr) return -1;
    return DialogBoxIndirectParamW(module, dialogTemplate, owner, dialogProc, 0);
}
