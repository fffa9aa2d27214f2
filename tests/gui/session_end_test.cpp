// The end of a Windows session with unsaved changes: the recovery copy the program keeps when
// asked whether the session may end, the session held when no copy can be kept, and the copy
// offered back at the next plain start. Windows asks with WM_QUERYENDSESSION, then says with
// WM_ENDSESSION whether the end goes on, and ends the program once that is answered.
#include <fstream>
#include <set>
#include <utility>

#include "gui_test.h"

namespace {

// The stock file as it is on disk, and as the program writes it with 5 safety days.
constexpr const char* storedItems =
    "2\n"
    "Бумага А4\t10\t8\t4\t5\t2400\n"
    "Скрепки\t0\t3\t2\t100\t5\n";
constexpr const char* changedItems =
    "5\r\n"
    "Бумага А4\t10\t8\t4\t5\t2400\r\n"
    "Скрепки\t0\t3\t2\t100\t5\r\n";
const std::wstring fileName = L"остатки.tsv";
const std::wstring keptText =
    L"При завершении сеанса Windows несохранённые изменения были записаны в резервную копию:\n";
const std::wstring openText =
    L"\n\nОткрыть их и продолжить работу?\n"
    L"Если нет, резервная копия будет удалена и эти изменения пропадут.";

std::string utf8(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), size,
                        nullptr, nullptr);
    return bytes;
}

std::filesystem::path storedFile() {
    writeDataFile(fileName, storedItems);
    return testFolder() / fileName;
}

std::wstring quoted(const std::filesystem::path& path) { return L"\"" + path.wstring() + L"\""; }

// A copy as the program keeps it, of a moment given by its name.
void writeCopy(const std::wstring& name, const std::string& bytes, const std::string& path) {
    std::filesystem::create_directories(recoveryFolder());
    std::ofstream(recoveryFolder() / (name + L".tsv"), std::ios::binary) << bytes;
    if (!path.empty())
        std::ofstream(recoveryFolder() / (name + L".path"), std::ios::binary) << path;
}

// The stock document of the file with 5 safety days, as the window shows it.
void expectChangedItems(const Program& program) {
    EXPECT_EQ(windowText(program.window), caption(stockTitle, fileName, Changes::Unsaved));
    HWND input = control(program, idInputList);
    ASSERT_EQ(listItemCount(input), 2);
    EXPECT_EQ(listRow(input, 1), (Cells{L"Скрепки", L"0", L"3", L"2", L"100", L"5"}));
    EXPECT_EQ(windowText(control(program, cmdSafety)), L"Резерв, дней   ·   5");
}

LRESULT querySessionEnd(const Program& program) {
    return ask(program.window, WM_QUERYENDSESSION, 0, 0);
}
void endSession(const Program& program, bool ending) {
    ask(program.window, WM_ENDSESSION, ending ? TRUE : FALSE, 0);
}

}  // namespace

class SessionEnd : public GuiTest {};

TEST_F(SessionEnd, KeepsAChangedDocumentOrHoldsTheSessionWhenItCannot) {
    const std::filesystem::path file = storedFile();
    // A file where the folder would be: no copy can be kept.
    std::ofstream(programsLocalData() / L"Orvel-1") << "";
    Program& program = start(ToolKind::Stock, quoted(file));

    // Nothing unsaved: the session may end, and nothing is kept.
    EXPECT_EQ(querySessionEnd(program), TRUE);
    endSession(program, false);
    ASSERT_NO_FATAL_FAILURE(changeSafetyDays(program, L"5"));

    // The session is held, and the program goes on with its document.
    EXPECT_EQ(querySessionEnd(program), FALSE);
    endSession(program, false);
    EXPECT_TRUE(isRunning(program));
    EXPECT_EQ(showing(program), nullptr);
    expectChangedItems(program);

    // The document as Save writes it, and its path beside it; the session may end.
    std::filesystem::remove(programsLocalData() / L"Orvel-1");
    EXPECT_EQ(querySessionEnd(program), TRUE);
    std::vector<std::filesystem::path> kept = recoveryFiles();
    ASSERT_EQ(kept.size(), 2u);
    const std::wstring name = kept[0].stem().wstring();
    EXPECT_EQ(name.size(), 21u) << "stock-YYYYMMDD-HHMMSS";
    EXPECT_EQ(name.rfind(L"stock-", 0), 0u);
    EXPECT_EQ(kept[0], name + L".path");
    EXPECT_EQ(kept[1], name + L".tsv");
    EXPECT_EQ(fileBytes(recoveryFolder() / kept[1]), changedItems);
    EXPECT_EQ(fileBytes(recoveryFolder() / kept[0]), utf8(file.wstring()));
    EXPECT_EQ(fileBytes(file), storedItems);

    // The end is cancelled: the copy goes, and the user goes on.
    endSession(program, false);
    EXPECT_EQ(recoveryFiles(), std::vector<std::filesystem::path>{});
    expectChangedItems(program);

    // A row dialog open meanwhile is not part of the copy: only the committed document is.
    HWND dialog = click(program, cmdSafety);
    ASSERT_NE(dialog, nullptr);
    type(dialog, {L"9"});
    EXPECT_EQ(querySessionEnd(program), TRUE);
    kept = recoveryFiles();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(fileBytes(recoveryFolder() / kept[1]), changedItems);

    // The end goes on: Windows ends the program once it has answered, and the copy stays.
    endSession(program, true);
    EXPECT_TRUE(isRunning(program));
    endChanged(program);
    EXPECT_EQ(recoveryFiles(), kept);
}

TEST_F(SessionEnd, ThePlainStartOffersTheCopyAndRemovesItEitherWay) {
    const std::filesystem::path file = storedFile();
    writeCopy(L"stock-20261220-153045", changedItems, utf8(file.wstring()));

    // A file named on the command line is what the user asked for: the copy waits.
    Program& named = start(ToolKind::Stock, quoted(file));
    EXPECT_EQ(showing(named), nullptr);
    EXPECT_EQ(windowText(named.window), caption(stockTitle, fileName));
    EXPECT_EQ(closeProgram(named), 0);
    EXPECT_EQ(recoveryFiles().size(), 2u);

    // A plain start asks, with the moment and the file, behind the command gate; Yes opens the
    // copy as the file with unsaved changes.
    Program& program = start(ToolKind::Stock);
    HWND question = opened(program);
    ASSERT_NE(question, nullptr) << "the kept copy was not offered";
    EXPECT_EQ(windowText(question), stockTitle);
    ASSERT_NO_FATAL_FAILURE(expectPostsDropped(program, question));
    EXPECT_EQ(answer(program, question, IDYES),
              keptText + L"20.12.2026  15:30   ·   " + fileName + openText);
    EXPECT_EQ(showing(program), nullptr);
    expectChangedItems(program);
    expectStatus(program, L"Есть несохранённые изменения");
    EXPECT_EQ(recoveryFiles(), std::vector<std::filesystem::path>{});

    // Save proposes the file it belongs to and writes it back there.
    pressKey(program, 'S', {VK_CONTROL});
    HWND dialog = opened(program);
    ASSERT_NE(dialog, nullptr) << "Ctrl+S opened no dialog";
    EXPECT_EQ(proposedName(dialog), fileName);
    pressButton(dialog, IDOK);
    HWND replace = waitForOwnedWindow(program.processId, dialog);
    ASSERT_NE(replace, nullptr) << "the dialog did not ask before replacing the file";
    pressButton(replace, IDYES);
    ASSERT_TRUE(closed(program, dialog));
    EXPECT_EQ(fileBytes(file), changedItems);
    EXPECT_EQ(windowText(program.window), caption(stockTitle, fileName));
    EXPECT_EQ(closeProgram(program), 0);

    // No drops a copy, here one of a new document, which has no file.
    writeCopy(L"stock-20261221-090500", changedItems, "");
    Program& again = start(ToolKind::Stock);
    EXPECT_EQ(answer(again, opened(again), IDNO), keptText + L"21.12.2026  09:05" + openText);
    EXPECT_EQ(showing(again), nullptr);
    expectStockSample(again);
    EXPECT_EQ(recoveryFiles(), std::vector<std::filesystem::path>{});
    EXPECT_EQ(closeProgram(again), 0);
}

TEST_F(SessionEnd, ACopyThatCannotBeReadIsReportedAndRemoved) {
    writeCopy(L"stock-20261220-153045", "\xFF\xFE\x01 not a document", "");
    Program& program = start(ToolKind::Stock);
    EXPECT_EQ(answer(program, opened(program), IDYES), keptText + L"20.12.2026  15:30" + openText);
    HWND warning = opened(program);
    ASSERT_NE(warning, nullptr) << "no warning about the copy";
    EXPECT_EQ(windowText(warning), stockTitle);
    ASSERT_NO_FATAL_FAILURE(expectPostsDropped(program, warning));
    EXPECT_EQ(answer(program, warning, IDOK),
              L"Не удалось открыть резервную копию несохранённых изменений. Копия удалена.\n"
              L"Проверьте формат и значения в файле TSV.");
    EXPECT_EQ(showing(program), nullptr);
    expectStockSample(program);
    EXPECT_EQ(recoveryFiles(), std::vector<std::filesystem::path>{});
    EXPECT_EQ(closeProgram(program), 0);
}

// A copy made read-only: the program cannot remove it, says so, and leaves it be from then on.
TEST_F(SessionEnd, ACopyThatCannotBeRemovedIsSaidSoAndNotOfferedAgain) {
    writeCopy(L"stock-20261220-153045", changedItems, "");
    const std::filesystem::path copy = recoveryFolder() / L"stock-20261220-153045.tsv";
    ASSERT_TRUE(SetFileAttributesW(copy.c_str(), FILE_ATTRIBUTE_READONLY));
    struct Writable {
        const std::filesystem::path& copy;
        ~Writable() { SetFileAttributesW(copy.c_str(), FILE_ATTRIBUTE_NORMAL); }
    } writableAtTheEnd{copy};

    Program& program = start(ToolKind::Stock);
    EXPECT_EQ(answer(program, opened(program), IDNO), keptText + L"20.12.2026  15:30" + openText);
    HWND warning = opened(program);
    ASSERT_NE(warning, nullptr) << "nothing was said of the copy left behind";
    EXPECT_EQ(windowText(warning), stockTitle);
    EXPECT_EQ(answer(program, warning, IDOK),
              L"Не удалось удалить резервную копию:\n" + copy.wstring() +
                  L"\nПрограмма больше не будет её предлагать; файл можно удалить вручную.");
    EXPECT_EQ(showing(program), nullptr);
    expectStockSample(program);
    EXPECT_EQ(closeProgram(program), 0);

    // The next plain start asks nothing; the copy is still there, with its mark beside it.
    Program& again = start(ToolKind::Stock);
    EXPECT_EQ(showing(again), nullptr);
    expectStockSample(again);
    EXPECT_EQ(closeProgram(again), 0);
    EXPECT_EQ(recoveryFiles(),
              (std::vector<std::filesystem::path>{L"stock-20261220-153045.answered",
                                                  L"stock-20261220-153045.tsv"}));
    EXPECT_EQ(fileBytes(copy), changedItems);
}

// A real end of the session: tools/gui-test runs the first test, then `wineboot --end-session`,
// which asks every window of the prefix and ends their programs, then the second test, which
// finds the copies where the first test's programs keep them (the first test clears the folder,
// the second does not). Two windows of the tool end together, each with its own file changed.
const std::wstring secondName = L"закупки.tsv";

class RealSessionEnd : public GuiTest {};
class RealSessionEnded : public GuiTest {
protected:
    void SetUp() override {}
};

TEST_F(RealSessionEnd, LeavesAChangedDocumentOpen) {
    const std::filesystem::path folder = buildRoot() / L"gui-session-end";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / fileName, std::ios::binary) << storedItems;
    std::ofstream(folder / secondName, std::ios::binary) << storedItems;
    // Not adopted: the programs stay for the end of the session.
    for (const auto& [name, days] : {std::pair{fileName, L"5"}, std::pair{secondName, L"6"}}) {
        Program program = startTool(ToolKind::Stock, quoted(folder / name));
        ASSERT_NE(program.window, nullptr);
        ASSERT_NO_FATAL_FAILURE(changeSafetyDays(program, days));
        CloseHandle(program.process);
    }
}

TEST_F(RealSessionEnded, TheNextStartOffersTheChangedDocumentBack) {
    const std::filesystem::path folder = buildRoot() / L"gui-session-end";
    const auto* mainWindowClass =
        reinterpret_cast<const wchar_t*>(windowClassName(ToolKind::Stock));
    EXPECT_EQ(FindWindowW(mainWindowClass, nullptr), nullptr) << "the session end left it running";
    // Each window's copy and path, under names of their own.
    const std::vector<std::filesystem::path> kept = recoveryFiles();
    ASSERT_EQ(kept.size(), 4u);
    std::set<std::string> paths;
    for (const std::filesystem::path& name : kept)
        if (name.extension() == L".path") paths.insert(fileBytes(recoveryFolder() / name));
    EXPECT_EQ(paths, (std::set<std::string>{utf8((folder / fileName).wstring()),
                                            utf8((folder / secondName).wstring())}));

    // One start offers one of them, the next start the other, then nothing is left to offer.
    std::set<std::wstring> offered;
    for (int next = 0; next < 2; ++next) {
        Program& program = start(ToolKind::Stock);
        HWND question = opened(program);
        ASSERT_NE(question, nullptr) << "kept copy " << next + 1 << " was not offered";
        const std::wstring message = answer(program, question, IDYES);
        EXPECT_EQ(message.rfind(keptText, 0), 0u) << testing::PrintToString(message);
        const std::wstring name =
            message.find(L"   ·   " + fileName + openText) != std::wstring::npos ? fileName
                                                                                 : secondName;
        EXPECT_NE(message.find(L"   ·   " + name + openText), std::wstring::npos);
        offered.insert(name);
        if (name == fileName) {
            expectChangedItems(program);
        } else {
            EXPECT_EQ(windowText(program.window),
                      caption(stockTitle, secondName, Changes::Unsaved));
            EXPECT_EQ(windowText(control(program, cmdSafety)), L"Резерв, дней   ·   6");
        }
        endChanged(program);
    }
    EXPECT_EQ(offered, (std::set<std::wstring>{fileName, secondName}));
    EXPECT_EQ(recoveryFiles(), std::vector<std::filesystem::path>{});
    EXPECT_EQ(fileBytes(folder / fileName), storedItems);
    EXPECT_EQ(fileBytes(folder / secondName), storedItems);
    Program& last = start(ToolKind::Stock);
    EXPECT_EQ(showing(last), nullptr);
    expectStockSample(last);
    EXPECT_EQ(closeProgram(last), 0);
}
