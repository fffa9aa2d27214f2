// Looks at a release on this system and prints what it finds, one tab-separated UTF-8 line per
// fact, for the release tests to compare with what they expect:
//
//   orvel_package_probe [--programs DIR]... [--shortcuts DIR] [--upgrade-code GUID] [--msi FILE]
//
//   --programs DIR     starts each of the three programs from DIR and waits for its main window:
//                      "window DIR TOOL TITLE", or "nowindow DIR TOOL EXITCODE"
//   --shortcuts DIR    every .lnk in DIR: "shortcut NAME TARGET DESCRIPTION ICON INDEX WORKDIR"
//   --upgrade-code G   the installed products of that family: "product CODE LOCATION VERSION
//                      PUBLISHER NAME ICON", and the uninstall entries named like them: "uninstall
//                      HIVE KEY NAME VERSION PUBLISHER ICON UNINSTALL"
//   --msi FILE         the package's summary: "summary WORDCOUNT TEMPLATE CODEPAGE"
//
// It also prints the system's code page, "codepage N", and the programs' own titles, "title TOOL
// RUSSIAN ENGLISH", so that the tests can hold the shortcuts to the texts the programs show. Exits
// 2 on bad usage, otherwise 0: the tests judge the lines.
#include <windows.h>

// After windows.h, which they need.
#include <msi.h>
#include <msiquery.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "remote_window.h"
#include "texts/tools.h"

namespace {

// The first call only measures and the second fills. The length is passed explicitly, so no
// terminating null is counted or written. Empty text returns early because the conversion call
// treats a zero length as an error.
std::string utf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                        nullptr, nullptr);
    return out;
}

// The whole record is joined before a single write, then flushed, so lines already printed survive
// if a later step crashes. Fields go out unescaped: a tab inside one would shift the columns after
// it.
void line(const std::vector<std::wstring>& fields) {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += '\t';
        out += utf8(fields[i]);
    }
    out += '\n';
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
}

const ToolKind tools[] = {ToolKind::Stock, ToolKind::Payments, ToolKind::Plan};

// Widens char by char, which is correct only while the keys are plain ASCII.
std::wstring key(ToolKind tool) {
    const std::string name = toolKey(tool);
    return std::wstring(name.begin(), name.end());
}

void printTitles() {
    line({L"codepage", std::to_wstring(GetACP())});
    for (ToolKind tool : tools)
        line({L"title", key(tool), toWideString(toolTexts(tool, Language::Russian).title),
              toWideString(toolTexts(tool, Language::English).title)});
}

// The programs run one after another: each is closed, or waited for, before the next one starts.
void startPrograms(const std::wstring& folder) {
    for (ToolKind tool : tools) {
        Program program =
            startProgram(std::filesystem::path(folder) / programFileName(tool), L"", folder);
        if (program.process == nullptr) {
            line({L"nowindow", folder, key(tool), L"not started"});
            continue;
        }
        const wchar_t* windowClass = reinterpret_cast<const wchar_t*>(windowClassName(tool));
        // The second condition ends the wait when the program exits before showing a window, and
        // the null window then selects the "nowindow" line.
        waitUntil([&] {
            program.window = findProcessWindow(program.processId, windowClass);
            return program.window != nullptr || !isRunning(program);
        });
        if (program.window != nullptr) {
            settle(program.window);
            // The title has to be read before closeProgram, since the window is gone afterwards.
            // The exit code from closing becomes the last field of the line.
            const std::wstring title = windowText(program.window);
            const long code = closeProgram(program);
            line({L"window", folder, key(tool), title, std::to_wstring(code)});
        } else {
            line({L"nowindow", folder, key(tool), std::to_wstring(waitForExit(program))});
        }
        CloseHandle(program.process);
    }
}

// With the error_code overload, a folder that cannot be opened gives an empty range and so no
// lines. The extension comparison is case-sensitive: "A.LNK" is passed over.
void listShortcuts(const std::wstring& folder) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() != L".lnk") continue;
        IShellLinkW* link = nullptr;
        if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                    reinterpret_cast<void**>(&link)))) {
            line({L"shortcut", entry.path().filename().wstring(), L"(no shell link object)"});
            continue;
        }
        IPersistFile* file = nullptr;
        // Zeroed buffers matter here: a shortcut that fails to load still gets its line, with
        // empty fields and icon index 0.
        wchar_t target[MAX_PATH] = {}, description[INFOTIPSIZE] = {}, icon[MAX_PATH] = {},
                workdir[MAX_PATH] = {};
        int iconIndex = 0;
        // The order of the two conditions matters, as file is usable only once QueryInterface has
        // succeeded.
        if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
            SUCCEEDED(file->Load(entry.path().c_str(), STGM_READ))) {
            // SLGP_RAWPATH returns the target as stored, so environment variables in it stay
            // unexpanded.
            link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH);
            link->GetDescription(description, INFOTIPSIZE);
            link->GetIconLocation(icon, MAX_PATH, &iconIndex);
            link->GetWorkingDirectory(workdir, MAX_PATH);
        }
        // QueryInterface added a reference of its own, so both interfaces are released. file is
        // still null if that call failed.
        if (file != nullptr) file->Release();
        link->Release();
        line({L"shortcut", entry.path().filename().wstring(), target, description, icon,
              std::to_wstring(iconIndex), workdir});
    }
}

// "-" stands for a failed query, which includes a value too long for the 1024 characters with its
// terminator. A property that is present but empty gives an empty field instead.
std::wstring productInfo(const wchar_t* product, const wchar_t* property) {
    wchar_t value[1024] = {};
    DWORD size = 1024;
    if (MsiGetProductInfoW(product, property, value, &size) != ERROR_SUCCESS) return L"-";
    return value;
}

std::wstring registryText(HKEY key, const wchar_t* name) {
    wchar_t value[1024] = {};
    // This size is in bytes, 2048 here, unlike the character count in productInfo.
    DWORD size = sizeof value;
    if (RegGetValueW(key, nullptr, name, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
        return L"-";
    return value;
}

// Prints the entries whose DisplayName equals one of the names exactly, case included. No registry
// view is requested, so the bitness of this process decides which HKLM view is read. A hive
// without the key is skipped.
void listUninstallEntries(const std::vector<std::wstring>& names) {
    const wchar_t* const path = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
    const struct {
        HKEY root;
        const wchar_t* name;
    } hives[] = {{HKEY_CURRENT_USER, L"HKCU"}, {HKEY_LOCAL_MACHINE, L"HKLM"}};
    for (const auto& hive : hives) {
        HKEY uninstall = nullptr;
        if (RegOpenKeyExW(hive.root, path, 0, KEY_READ, &uninstall) != ERROR_SUCCESS) continue;
        wchar_t subkey[256];
        for (DWORD i = 0;; ++i) {
            // Reset on every round because the call overwrites it with the length of the name
            // found. Key names have at most 255 characters, so 256 leaves room for the terminator.
            DWORD size = 256;
            if (RegEnumKeyExW(uninstall, i, subkey, &size, nullptr, nullptr, nullptr, nullptr) !=
                ERROR_SUCCESS)
                break;
            HKEY entry = nullptr;
            if (RegOpenKeyExW(uninstall, subkey, 0, KEY_READ, &entry) != ERROR_SUCCESS) continue;
            const std::wstring displayName = registryText(entry, L"DisplayName");
            bool ours = false;
            for (const auto& name : names) ours = ours || displayName == name;
            if (ours)
                line({L"uninstall", hive.name, subkey, displayName,
                      registryText(entry, L"DisplayVersion"), registryText(entry, L"Publisher"),
                      registryText(entry, L"DisplayIcon"),
                      registryText(entry, L"UninstallString")});
            RegCloseKey(entry);
        }
        RegCloseKey(uninstall);
    }
}

// The list starts with a fixed name, so leftover uninstall entries show even when no product is
// installed. Two installed products give three names to match; duplicates do no harm, as an entry
// is printed once however many names match.
void listProducts(const std::wstring& upgradeCode) {
    std::vector<std::wstring> names{L"Orvel-1"};
    // A product code has 38 characters with its braces, plus the terminator.
    wchar_t product[39];
    for (DWORD i = 0; MsiEnumRelatedProductsW(upgradeCode.c_str(), 0, i, product) == ERROR_SUCCESS;
         ++i) {
        const std::wstring name = productInfo(product, INSTALLPROPERTY_INSTALLEDPRODUCTNAME);
        line({L"product", product, productInfo(product, INSTALLPROPERTY_INSTALLLOCATION),
              productInfo(product, INSTALLPROPERTY_VERSIONSTRING),
              productInfo(product, INSTALLPROPERTY_PUBLISHER), name,
              productInfo(product, INSTALLPROPERTY_PRODUCTICON)});
        names.push_back(name);
    }
    listUninstallEntries(names);
}

void printSummary(const std::wstring& package) {
    MSIHANDLE summary = 0;
    // With no database handle the path is used, and an update count of 0 opens the summary
    // read-only.
    if (MsiGetSummaryInformationW(0, package.c_str(), 0, &summary) != ERROR_SUCCESS) {
        line({L"summary", L"(cannot read)"});
        return;
    }
    // The call's result is ignored, so a property that cannot be read prints as 0. The lambda uses
    // the open handle and must run before MsiCloseHandle.
    auto integer = [&](UINT property) {
        UINT type = 0;
        INT value = 0;
        FILETIME time{};
        DWORD size = 0;
        MsiSummaryInfoGetPropertyW(summary, property, &type, &value, &time, nullptr, &size);
        return std::to_wstring(value);
    };
    UINT type = 0;
    INT value = 0;
    FILETIME time{};
    wchar_t text[256] = {};
    DWORD size = 256;
    MsiSummaryInfoGetPropertyW(summary, 7 /* template */, &type, &value, &time, text, &size);
    line({L"summary", integer(15 /* word count */), text, integer(1 /* code page */)});
    MsiCloseHandle(summary);
}

}  // namespace

// Arguments are parsed completely before any output, so bad usage prints nothing. --programs
// accumulates, while for the other options the last value wins. Without arguments just the code
// page and titles are printed.
int wmain(int argc, wchar_t** argv) {
    std::vector<std::wstring> programs;
    std::wstring shortcuts, upgradeCode, package;
    for (int i = 1; i < argc; ++i) {
        const std::wstring option = argv[i];
        // Options come in pairs, so one in last place has no value. With "--programs A --msi B", i
        // is 1 and then 3 at this check, and argc is 5.
        if (i + 1 == argc) return 2;
        const std::wstring value = argv[++i];
        if (option == L"--programs")
            programs.push_back(value);
        else if (option == L"--shortcuts")
            shortcuts = value;
        else if (option == L"--upgrade-code")
            upgradeCode = value;
        else if (option == L"--msi")
            package = value;
        else
            return 2;
    }
    SetProcessDPIAware();
    // listShortcuts creates COM objects, so this must come before it and CoUninitialize after it.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    printTitles();
    for (const auto& folder : programs) startPrograms(folder);
    if (!shortcuts.empty()) listShortcuts(shortcuts);
    if (!upgradeCode.empty()) listProducts(upgradeCode);
    if (!package.empty()) printSummary(package);
    CoUninitialize();
    return 0;
}
