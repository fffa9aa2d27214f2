// Files dropped onto the main window, as a user drags them there from the desktop: one file
// opens as Open TSV opens it, anything else is refused with its message and changes nothing.
// The drops are posted from inside the program, as the desktop posts them (probe.h).
#include <fstream>

#include "gui_test.h"
#include "probe.h"

// After windows.h, which they need.
#include <objbase.h>
#include <shlobj.h>

namespace {

const std::wstring readMessage =
    L"Не удалось прочитать файл. Выберите таблицу TSV в кодировке UTF-8 размером до 2 МБ.";
const std::wstring oneFileMessage =
    L"Открыть можно только один файл за раз. Перетащите в окно один файл TSV.";
const std::wstring notUtf8Message =
    L"Файл сохранён не в кодировке UTF-8. В электронной таблице сохраните его как «Текст Юникод» "
    L"или как текст UTF-8 с разделителем табуляцией и откройте этот файл.";

// A file of the test folder with these bytes.
std::filesystem::path fileWith(const wchar_t* name, const std::string& bytes) {
    const std::filesystem::path path = freshPath(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// The caption and every input row: what a refused drop must leave as it was.
struct Looks {
    std::wstring caption;
    std::vector<Cells> rows;
    bool operator==(const Looks&) const = default;
};

Looks looks(const Program& program) {
    Looks now{windowText(program.window), {}};
    HWND input = control(program, idInputList);
    for (int i = 0, n = listItemCount(input); i < n; ++i) now.rows.push_back(listRow(input, i));
    return now;
}

// Drops the files and returns the box the program answers with; null when none shows.
HWND dropAndWait(const Program& program, const std::vector<std::filesystem::path>& files) {
    if (!dropFiles(program, files)) return nullptr;
    return opened(program);
}

// Drops the files, expects the warning with that message, and that nothing changed.
void expectRefused(const Program& program, const std::wstring& title,
                   const std::vector<std::filesystem::path>& files, const std::wstring& message) {
    const Looks before = looks(program);
    HWND box = dropAndWait(program, files);
    ASSERT_NE(box, nullptr) << "no warning";
    EXPECT_EQ(windowText(box), title);
    EXPECT_EQ(answer(program, box, IDOK), message);
    EXPECT_EQ(showing(program), nullptr);
    EXPECT_EQ(looks(program), before);
}

// A shortcut (.lnk) to the target, as the desktop makes one.
bool makeShortcut(const std::filesystem::path& link, const std::filesystem::path& target) {
    const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    IShellLinkW* shellLink = nullptr;
    IPersistFile* file = nullptr;
    bool made = SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                           IID_IShellLinkW, reinterpret_cast<void**>(&shellLink)));
    made = made && SUCCEEDED(shellLink->SetPath(target.c_str()));
    made = made &&
           SUCCEEDED(shellLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)));
    made = made && SUCCEEDED(file->Save(link.c_str(), TRUE));
    if (file != nullptr) file->Release();
    if (shellLink != nullptr) shellLink->Release();
    if (com) CoUninitialize();
    return made && std::filesystem::exists(link);
}

}  // namespace

class DroppedFiles : public GuiTest {};

TEST_F(DroppedFiles, OneFileOpensAndTwoFilesOrAFolderAreRefusedInEachTool) {
    const std::filesystem::path folder = freshPath(L"a-folder.tsv");
    std::filesystem::create_directories(folder);
    for (ToolKind tool : {ToolKind::Stock, ToolKind::Payments, ToolKind::Plan}) {
        const std::string key = toolKey(tool);
        SCOPED_TRACE(key);
        const ToolTexts& russian = texts(tool, Language::Russian);
        const std::wstring title = toWideString(russian.title);
        const std::wstring name = L"dropped-" + std::wstring(key.begin(), key.end()) + L".tsv";
        const std::filesystem::path file = fileWith(name.c_str(), russian.sample);
        Program& program = start(tool);
        // The main window takes drops, for its controls too.
        EXPECT_TRUE(GetWindowLongW(program.window, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
        const std::vector<Cells> sampleRows = looks(program).rows;

        ASSERT_TRUE(dropFiles(program, {file}));
        ASSERT_TRUE(waitUntil([&] { return windowText(program.window) == caption(title, name); }))
            << "the dropped file was not opened: "
            << testing::PrintToString(windowText(program.window));
        EXPECT_EQ(showing(program), nullptr);
        EXPECT_EQ(looks(program).rows, sampleRows);
        expectStatus(program, L"Данные загружены   ·   " + name);

        ASSERT_NO_FATAL_FAILURE(expectRefused(program, title, {file, file}, oneFileMessage));
        ASSERT_NO_FATAL_FAILURE(expectRefused(program, title, {folder}, readMessage));
        ASSERT_NO_FATAL_FAILURE(expectRefused(program, title, {file, folder}, oneFileMessage));
        expectStatus(program, L"Данные загружены   ·   " + name);
        EXPECT_EQ(closeProgram(program), 0);
    }
}

TEST_F(DroppedFiles, TheUnsavedQuestionComesFirstAndCancelKeepsEverything) {
    const std::filesystem::path file =
        fileWith(L"dropped-items.tsv", "2\r\nБумага А4\t10\t8\t4\t5\t2400\r\n");
    Program& program = start(ToolKind::Stock);
    ASSERT_NO_FATAL_FAILURE(changeSafetyDays(program, L"5"));
    const Looks changed = looks(program);

    EXPECT_EQ(answer(program, dropAndWait(program, {file}), IDCANCEL),
              L"Сохранить изменения перед продолжением?");
    EXPECT_EQ(showing(program), nullptr);
    EXPECT_EQ(looks(program), changed);
    EXPECT_EQ(windowText(control(program, cmdSafety)), L"Резерв, дней   ·   5");

    // Several files are refused before anything is asked.
    ASSERT_NO_FATAL_FAILURE(expectRefused(program, stockTitle, {file, file}, oneFileMessage));

    EXPECT_EQ(answer(program, dropAndWait(program, {file}), IDNO),
              L"Сохранить изменения перед продолжением?");
    ASSERT_TRUE(waitUntil(
        [&] { return windowText(program.window) == caption(stockTitle, L"dropped-items.tsv"); }));
    EXPECT_EQ(listRow(control(program, idInputList), 0),
              (Cells{L"Бумага А4", L"10", L"8", L"4", L"5", L"2400"}));
    EXPECT_EQ(windowText(control(program, cmdSafety)), L"Резерв, дней   ·   2");
    EXPECT_EQ(closeProgram(program), 0);
}

TEST_F(DroppedFiles, AFileThatOpenRefusesGetsItsMessageAndChangesNothing) {
    const std::string good = "2\r\nБумага А4\t10\t8\t4\t5\t2400\r\n";
    const std::filesystem::path locked = fileWith(L"dropped-locked.tsv", good);
    const std::filesystem::path large =
        fileWith(L"dropped-large.tsv", good + std::string(2 * 1024 * 1024, ' '));
    const std::filesystem::path latin1 =
        fileWith(L"dropped-latin1.tsv", "2\r\nCaf\xE9\t10\t8\t4\t5\t2400\r\n");
    const std::filesystem::path target = fileWith(L"dropped-target.tsv", good);
    const std::filesystem::path shortcut = freshPath(L"dropped-target.tsv.lnk");
    ASSERT_TRUE(makeShortcut(shortcut, target)) << "no shortcut made";
    // Held open without sharing, as another program that writes it holds it.
    HANDLE holder = CreateFileW(locked.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);

    Program& program = start(ToolKind::Stock);
    ASSERT_NO_FATAL_FAILURE(changeSafetyDays(program, L"5"));
    // A file is read only once the unsaved changes may go, as Open reads it: No keeps them
    // until the file has loaded. A shortcut is refused before anything is asked.
    const struct {
        const char* what;
        std::filesystem::path file;
        bool asks;
        std::wstring message;
    } cases[] = {
        {"a locked file", locked, true, readMessage},
        {"a file over 2 MiB", large, true, readMessage},
        {"a file not in UTF-8", latin1, true, notUtf8Message},
        {"a shortcut", shortcut, false, readMessage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Looks before = looks(program);
        HWND box = dropAndWait(program, {c.file});
        if (c.asks) {
            EXPECT_EQ(answer(program, box, IDNO), L"Сохранить изменения перед продолжением?");
            box = opened(program);
        }
        ASSERT_NE(box, nullptr) << "no warning";
        EXPECT_EQ(windowText(box), stockTitle);
        EXPECT_EQ(answer(program, box, IDOK), c.message);
        EXPECT_EQ(showing(program), nullptr);
        EXPECT_EQ(looks(program), before);
        EXPECT_EQ(windowText(control(program, cmdSafety)), L"Резерв, дней   ·   5");
    }
    CloseHandle(holder);
    endChanged(program);
}

// The row dialog is a window of its own: it takes no drop.
TEST_F(DroppedFiles, OnlyTheMainWindowTakesThem) {
    Program& program = start(ToolKind::Stock);
    EXPECT_TRUE(GetWindowLongW(program.window, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
    HWND dialog = click(program, cmdAdd);
    ASSERT_NE(dialog, nullptr) << "Add opened no dialog";
    EXPECT_FALSE(GetWindowLongW(dialog, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
    ASSERT_TRUE(cancel(program, dialog));
    EXPECT_EQ(closeProgram(program), 0);
}
