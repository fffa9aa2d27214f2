// Prints documents of one tool to the default printer, as the print command does once the
// dialog has given the printer: the test side of the private print queue (tools/print-test).
//
//   print_probe.exe OUT TOOL JOB...          JOB is LANG:sample or LANG:PATH (a data file);
//                                            LANG ru, kk or en. Writes one line per job to
//                                            the file OUT: "pages N". A JOB ending in
//                                            ":print" or ":cancel" goes through the print
//                                            command and its dialog, which that button of the
//                                            dialog then answers: "done, pages 1-N" with the
//                                            pages the dialog offered.
//   print_probe.exe OUT TOOL --dialog LANG   the print command with no document loaded:
//                                            "done", or "message: TEXT" for its UserError.
// The lines go to a file because the runtime sends the standard streams to the null device.
// Exit code 0 when every job printed, 1 on a refused job (its message in OUT), 2 on bad usage
// or a runtime that did not load.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <utility>

#include "calc/python_runtime.h"
#include "files/file_access.h"
#include "files/text_conversion.h"
#include "model/helpers.h"
#include "texts/dictionary.h"
#include "texts/tools.h"
#include "ui/binding_win32.h"
#include "ui/print.h"
#include "ui/print_win32.h"
#include "ui/session.h"

// After windows.h, which they need.
#include <objbase.h>
// After objbase.h: without the COM declarations there is no print dialog.
#include <commdlg.h>

namespace {

FILE* out = nullptr;

void say(const std::string& line) {
    std::fputs((line + "\n").c_str(), out);
    std::fflush(out);
}

bool toolNamed(const std::wstring& name) {
    for (ToolKind tool : {ToolKind::Stock, ToolKind::Payments, ToolKind::Plan})
        if (name == std::wstring(toolKey(tool), toolKey(tool) + std::strlen(toolKey(tool)))) {
            currentTool = tool;
            return true;
        }
    return false;
}

bool languageNamed(const std::wstring& name) {
    const wchar_t* names[] = {L"ru", L"kk", L"en"};
    for (int i = 0; i < 3; ++i)
        if (name == names[i]) {
            currentLanguage = static_cast<Language>(i);
            return true;
        }
    return false;
}

// The default printer's device context, as the dialog gives it.
HDC defaultPrinter(HWND owner) {
    PRINTDLGEXW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.Flags = PD_RETURNDC | PD_RETURNDEFAULT | PD_NOPAGENUMS;
    dialog.nStartPage = START_PAGE_GENERAL;
    if (PrintDlgExW(&dialog) != S_OK) return nullptr;
    if (dialog.hDevMode != nullptr) GlobalFree(dialog.hDevMode);
    if (dialog.hDevNames != nullptr) GlobalFree(dialog.hDevNames);
    return dialog.hDC;
}

// Presses a button of the print dialog once it shows.
struct Answer {
    DWORD thread;
    WPARAM button;
};

BOOL CALLBACK findDialog(HWND window, LPARAM found) {
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    if (std::wstring(name) != L"#32770" || !IsWindowVisible(window)) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

DWORD WINAPI answerDialog(void* parameter) {
    const Answer answer = *static_cast<const Answer*>(parameter);
    for (int i = 0; i < 400; ++i) {
        Sleep(50);
        HWND dialog = nullptr;
        EnumThreadWindows(answer.thread, findDialog, reinterpret_cast<LPARAM>(&dialog));
        if (dialog != nullptr) {
            PostMessageW(dialog, WM_COMMAND, answer.button, 0);
            return 0;
        }
    }
    return 1;
}

// The system's print dialog, noting the pages it offers when it shows.
std::string offered;

HRESULT watchedDialog(PRINTDLGEXW* dialog) {
    if ((dialog->Flags & PD_RETURNDEFAULT) == 0)
        offered = (dialog->Flags & PD_NOPAGENUMS) != 0
                      ? "no pages"
                      : "pages " + std::to_string(dialog->nMinPage) + "-" +
                            std::to_string(dialog->nMaxPage);
    return PrintDlgExW(dialog);
}

int pageCount(HDC printer) {
    const PaperGeometry paper = printerPaper(printer);
    const PrintFonts fonts(paper.dpiY);
    return static_cast<int>(layoutPages(buildShown(), printer, fonts, paper, u"").size());
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 4 || !toolNamed(argv[2])) return 2;
    out = _wfopen(argv[1], L"w");
    if (out == nullptr) return 2;
    // The print dialog needs a real owner window; it may stay hidden.
    HWND owner = CreateWindowExW(0, L"STATIC", L"print probe", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                                 nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (owner == nullptr) return 2;

    if (std::wstring(argv[3]) == L"--dialog") {
        if (argc != 5 || !languageNamed(argv[4])) return 2;
        try {
            printDocument(buildShown(), owner);
            say("done");
        } catch (const UserError& error) {
            say("message: " + toUtf8(error.message));
        }
        return 0;
    }

    const std::string script = readFileBytes(
        toWide(std::string(ORVEL_SOURCE_DIR) + "/scripts/" + toolKey(currentTool) + ".py"));
    wchar_t module[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, module, MAX_PATH);
    std::u16string folder(reinterpret_cast<const char16_t*>(module));
    folder = folder.substr(0, folder.find_last_of(u'\\') + 1) + u"runtime\\";
    if (!loadPythonRuntimeFrom(pythonRuntime, folder, script)) return 2;

    for (int i = 3; i < argc; ++i) {
        const std::wstring job = argv[i];
        const std::size_t colon = job.find(L':');
        if (colon == std::wstring::npos || !languageNamed(job.substr(0, colon))) return 2;
        std::wstring source = job.substr(colon + 1);
        WPARAM button = 0;
        for (const auto& [ending, id] :
             {std::pair{L":print", IDOK}, std::pair{L":cancel", IDCANCEL}})
            if (source.ends_with(ending)) {
                source.resize(source.size() - std::wcslen(ending));
                button = static_cast<WPARAM>(id);
            }
        try {
            if (source == L"sample") {
                loadDocument(currentToolTexts().sample, u"", true);
            } else {
                const std::u16string path(reinterpret_cast<const char16_t*>(source.c_str()));
                loadDocument(readFileBytes(path), path, false);
            }
            if (button != 0) {
                Answer answer{GetCurrentThreadId(), button};
                HANDLE thread = CreateThread(nullptr, 0, answerDialog, &answer, 0, nullptr);
                if (thread == nullptr) return 2;
                printDocument(buildShown(), owner,
                              [](tagPDEXW* dialog) { return watchedDialog(dialog); });
                WaitForSingleObject(thread, INFINITE);
                CloseHandle(thread);
                say("done, " + offered);
                continue;
            }
            HDC printer = defaultPrinter(owner);
            if (printer == nullptr) {
                say("message: " + toUtf8(uiText("noPrinter")));
                return 1;
            }
            const OnScopeExit release([printer] { DeleteDC(printer); });
            printOnDevice(buildShown(), printer, {});
            say("pages " + std::to_string(pageCount(printer)));
        } catch (const UserError& error) {
            say("message: " + toUtf8(error.message));
            return 1;
        }
    }
    return 0;
}
