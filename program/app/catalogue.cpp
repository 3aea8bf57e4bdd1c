// The calculator catalogue: a full-screen list of the twenty calculators. "Select" runs the
// selected row's calculator as a dialog owned by the catalogue; "Close" ends the program.
#include <string>

#include "app/application.h"
#include "frame/frame.h"

namespace {

constexpr int kRowImageSize = 16;
constexpr int kColumnWidth = 165;
constexpr COLORREF kListBackground = 0x00FFFFFF;

LRESULT SendToList(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return SendDlgItemMessageW(dialog, IDC_CATALOGUE_LIST, message, wParam, lParam);
}

// The rows' pictures: one 16 x 16 image per row, cut from one bitmap strip. The list owns the
// image list from here on; the bitmap is released once its images are copied.
void AttachRowImages(HWND dialog) {
    HIMAGELIST images = ImageList_Create(kRowImageSize, kRowImageSize, 0, 1, 0);
    if (HBITMAP strip = LoadBitmapW(ProgramModule(), MAKEINTRESOURCEW(IDB_CATALOGUE))) {
        ImageList_Add(images, strip, nullptr);
        DeleteObject(strip);
    }
    SendToList(dialog, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images));
}

void InsertColumn(HWND dialog) {
    std::u16string heading = u"Calculator List";
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    column.cx = kColumnWidth;
    column.pszText = heading.data();
    column.iSubItem = 0;
    SendToList(dialog, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
}

void InsertRows(HWND dialog) {
    SendToList(dialog, LVM_DELETEALLITEMS, 0, 0);
    for (int index = 0; index < kCatalogueSize; ++index) {
        std::u16string text(kCatalogue[index].text);
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_IMAGE;
        item.iItem = index;
        item.iSubItem = 0;
        item.pszText = text.data();
        item.iImage = index;
        SendToList(dialog, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
}

INT_PTR Open(HWND dialog) {
    if (!CreateFormMenuBar(dialog, ProgramModule(), IDR_CATALOGUE_MENU)) return -1;
    SizeFormToScreen(dialog);
    AttachRowImages(dialog);
    InsertColumn(dialog);
    SendToList(dialog, LVM_SETBKCOLOR, 0, kListBackground);
    InsertRows(dialog);
    SendToList(dialog, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_HEADERDRAGDROP);
    return TRUE;
}

// Runs the calculator of the most recently selected row; nothing when no row has been selected.
void OpenSelectedCalculator(HWND dialog) {
    const LRESULT row = SendToList(dialog, LVM_GETSELECTIONMARK, 0, 0);
    if (row < 0 || row >= kCatalogueSize) return;
    const CatalogueEntry& entry = kCatalogue[static_cast<std::size_t>(row)];
    RunDialogResource(entry.templateId, dialog, entry.dialogProc);
}

bool IsListCustomDraw(LPARAM lParam) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    return header != nullptr && header->idFrom == IDC_CATALOGUE_LIST &&
           header->code == NM_CUSTOMDRAW;
}

} // namespace

INT_PTR CatalogueDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: return Open(dialog);
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDM_SELECT: OpenSelectedCalculator(dialog); break;
        // The quit message ends the catalogue's loop and then the program.
        case IDM_CLOSE: PostQuitMessage(0); break;
        default: break;
        }
        return FALSE;
    case WM_NOTIFY:
        // The list draws itself.
        if (!IsListCustomDraw(lParam)) return FALSE;
        SetWindowLongW(dialog, DWL_MSGRESULT, CDRF_DODEFAULT);
        return TRUE;
    default: return FALSE;
    }
}
