// A library planted beside a program under the name of a system library, as a stranger's file
// in the user's Downloads folder would be. Loading it only leaves a trace: DllMain appends one
// line, this file's path, to the file that ORVEL_PLANTED_LOG names, and then refuses the load,
// so that the program goes on as far as it can without it. Test support, never shipped.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
    if (reason != DLL_PROCESS_ATTACH) return TRUE;
    wchar_t logPath[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"ORVEL_PLANTED_LOG", logPath, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return FALSE;
    wchar_t path[MAX_PATH];
    const DWORD pathLength = GetModuleFileNameW(self, path, MAX_PATH);
    HANDLE log = CreateFileW(logPath, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (log == INVALID_HANDLE_VALUE) return FALSE;
    char line[4 * MAX_PATH + 1];
    int size = WideCharToMultiByte(CP_UTF8, 0, path, static_cast<int>(pathLength), line,
                                   4 * MAX_PATH, nullptr, nullptr);
    line[size++] = '\n';
    DWORD written = 0;
    WriteFile(log, line, static_cast<DWORD>(size), &written, nullptr);
    CloseHandle(log);
    return FALSE;
}
