// Start-up: one instance per user, the main window, and the main message loop.
#include <cstdint>

#include "app/application.h"

namespace {

constexpr int kStringBufferSize = 100;
constexpr COLORREF kMainWindowBackground = 0x0000FF00; // pure green

HINSTANCE programModule = nullptr;

// Asks the running instance to bring its most recently active window (the open catalogue or
// calculator) to the front: the lowest bit of the handle asks for that window rather than the
// main window itself.
void BringToFront(HWND runningMainWindow) {
    SetForegroundWindow(
        reinterpret_cast<HWND>(reinterpret_cast<std::uintptr_t>(runningMainWindow) | 1));
}

void RegisterMainWindowClass(HINSTANCE instance, LPCWSTR className) {
    WNDCLASSW windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = MainWindowProc;
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = 0;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_PROGRAM));
    windowClass.hCursor = nullptr;
    windowClass.hbrBackground = CreateSolidBrush(kMainWindowBackground);
    windowClass.lpszMenuName = nullptr;
    windowClass.lpszClassName = className;
    // A class registered earlier in this process (a re-run of the program) keeps its own brush.
    if (!RegisterClassW(&windowClass)) DeleteObject(windowClass.hbrBackground);
}

// Runs the main message loop with the accelerator table and gives the quit message's exit code.
int RunMessageLoop(HINSTANCE instance) {
    HACCEL accelerators = LoadAcceleratorsW(instance, MAKEINTRESOURCEW(IDR_ACCELERATORS));
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0)) {
        if (TranslateAcceleratorW(message.hwnd, accelerators, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

} // namespace

HINSTANCE ProgramModule() {
    return programModule;
}

int WinMain(HINSTANCE hInstance, HINSTANCE /*hPrevInstance*/, LPWSTR /*lpCmdLine*/, int nShowCmd) {
    programModule = hInstance;

    WCHAR className[kStringBufferSize]{};
    WCHAR title[kStringBufferSize]{};
    LoadStringW(hInstance, IDS_APP_CLASS, className, kStringBufferSize);
    LoadStringW(hInstance, IDS_APP_TITLE, title, kStringBufferSize);

    if (HWND running = FindWindowW(className, title)) {
        BringToFront(running);
        return 0;
    }

    RegisterMainWindowClass(hInstance, className);
    // The window's creation runs the catalogue to its end.
    HWND mainWindow =
        CreateWindowExW(0, className, title, WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, hInstance, nullptr);
    if (mainWindow == nullptr) return 0;
    ShowWindow(mainWindow, nShowCmd);
    UpdateWindow(mainWindow);

    return RunMessageLoop(hInstance);
}
