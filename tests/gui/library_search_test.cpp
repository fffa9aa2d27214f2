// A stranger's library beside the programs is never loaded: a copy of the stand-in library is
// planted beside each program under the name of every library that is loaded by name after
// start (what Wine's load log shows for a session with the row dialog, a file dialog and a
// language switch), Wine prefers such copies to its own, as Windows' search order does for
// libraries that are not known system libraries, and a session is run. The stand-in writes a
// line into a log when it is loaded.
//
// Wine takes the load order from the environment its first process started with, so the
// harness runs this group alone, with ORVEL_PLANTED_LOG naming a fresh log file and
// WINEDLLOVERRIDES holding plantedOverride(). The programs come from a fresh folder with copies
// of the build's programs and runtime/, or from the folder that ORVEL_PROGRAMS_FOLDER names
// (the installed release), where the planted copies are removed again afterwards.
#include <fstream>
#include <sstream>

#include "gui_test.h"

namespace {

std::wstring fileName(const std::wstring& library) {
    return library.find(L'.') == std::wstring::npos ? library + L".dll" : library;
}

std::wstring environment(const wchar_t* name) {
    std::wstring value(32768, L'\0');
    value.resize(GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size())));
    return value;
}

// The libraries loaded by name after start: the common controls' drawing (msimg32), the icons'
// PNG images (ole32, with combase and rpcrt4 behind it), the file dialogs (comdlg32, with
// winspool and compstui) and the accessible objects a screen reader asks for (oleacc, oleaut32).
// Those that the system's libraries bind while the program is loaded (uxtheme, imm32, ...) are
// outside what a program can choose. The harness names them, as WINEDLLOVERRIDES does (without
// ".dll", separated by commas), in PLANTED_LIBRARIES.
std::vector<std::wstring> plantedNames() {
    std::vector<std::wstring> names;
    const std::wstring list = environment(L"PLANTED_LIBRARIES");
    for (std::size_t start = 0; start < list.size();) {
        std::size_t end = list.find(L',', start);
        if (end == std::wstring::npos) end = list.size();
        if (end > start) names.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

// The planted copies in a folder, removed at the end of the scope.
class PlantedLibraries {
public:
    explicit PlantedLibraries(const std::filesystem::path& folder) {
        for (const std::wstring& name : plantedNames()) {
            files.push_back(folder / fileName(name));
            std::filesystem::copy_file(buildRoot() / L"planted" / L"planted.dll", files.back(),
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }
    ~PlantedLibraries() {
        for (const std::filesystem::path& file : files) {
            std::error_code ignored;
            std::filesystem::remove(file, ignored);
        }
    }

private:
    std::vector<std::filesystem::path> files;
};

std::filesystem::path programsFolder() {
    const std::wstring named = environment(L"ORVEL_PROGRAMS_FOLDER");
    if (!named.empty()) return named;
    const std::filesystem::path folder = testFolder() / L"planted";
    std::filesystem::create_directories(folder);
    for (ToolKind tool : {ToolKind::Stock, ToolKind::Payments, ToolKind::Plan})
        std::filesystem::copy_file(buildRoot() / programFileName(tool),
                                   folder / programFileName(tool),
                                   std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy(buildRoot() / L"runtime", folder / L"runtime",
                          std::filesystem::copy_options::overwrite_existing |
                              std::filesystem::copy_options::recursive);
    return folder;
}

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One session: the lists drawn, the row dialog and a file dialog opened and closed, the
// language switched, the window's accessible object asked for, the window closed.
void runSession(Program& program, ToolKind tool) {
    ASSERT_NE(program.process, nullptr);
    const auto* windowClass = reinterpret_cast<const wchar_t*>(windowClassName(tool));
    ASSERT_TRUE(waitUntil([&] {
        return (program.window = findProcessWindow(program.processId, windowClass)) != nullptr;
    })) << "no main window";
    HWND dialog = click(program, cmdAdd);
    ASSERT_NE(dialog, nullptr) << "Add opened nothing";
    ASSERT_TRUE(cancel(program, dialog));
    dialog = click(program, cmdOpen);
    ASSERT_NE(dialog, nullptr) << "Open opened nothing";
    pressButton(dialog, IDCANCEL);
    ASSERT_TRUE(closed(program, dialog));
    ASSERT_TRUE(chooseLanguage(program, Language::English));
    ASSERT_TRUE(chooseLanguage(program, Language::Russian));
    // As a screen reader asks; the answer is of use only inside the program.
    ask(program.window, WM_GETOBJECT, 0, static_cast<LPARAM>(static_cast<LONG>(OBJID_CLIENT)));
    EXPECT_EQ(closeProgram(program), 0);
}

// The override that makes Wine prefer a copy of each planted library to its own.
std::string plantedOverride() {
    std::string names;
    for (const std::wstring& name : plantedNames()) {
        if (!names.empty()) names += ',';
        names.append(name.begin(), name.end());
    }
    return names + "=n,b";
}

}  // namespace

class LibrarySearch : public GuiTest {};

TEST_F(LibrarySearch, NoLibraryPlantedBesideTheProgramsIsLoaded) {
    ASSERT_GE(plantedNames().size(), 2u) << "PLANTED_LIBRARIES names no libraries";
    const std::wstring overrides = environment(L"WINEDLLOVERRIDES");
    ASSERT_NE(std::string(overrides.begin(), overrides.end()).find(plantedOverride()),
              std::string::npos)
        << "WINEDLLOVERRIDES lacks " << plantedOverride();
    const std::filesystem::path log = environment(L"ORVEL_PLANTED_LOG");
    ASSERT_FALSE(log.empty()) << "no ORVEL_PLANTED_LOG";
    std::filesystem::remove(log);
    const std::filesystem::path folder = programsFolder();
    {
        const PlantedLibraries planted(folder);
        for (ToolKind tool : {ToolKind::Stock, ToolKind::Payments, ToolKind::Plan}) {
            SCOPED_TRACE(programFileName(tool));
            runSession(adopt(startProgram(folder / programFileName(tool), L"", folder)), tool);
        }
        TearDown();
    }
    EXPECT_EQ(fileText(log), "") << "planted libraries that were loaded";

    // A planted copy does leave its line when it is loaded (under a name of its own here, since
    // this process has the system's libraries loaded already).
    std::filesystem::remove(log);
    const std::filesystem::path control = testFolder() / L"planted-control.dll";
    std::filesystem::copy_file(buildRoot() / L"planted" / L"planted.dll", control,
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(LoadLibraryW(control.c_str()), nullptr);
    const std::string lines = fileText(log);
    EXPECT_NE(lines.find("planted-control.dll\n"), std::string::npos) << lines;
}
