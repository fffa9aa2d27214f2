// What the window tests share: a fixture that never leaves a program behind, the captions, the
// scale of this screen, what the painted texts measure, and the tool texts the programs show.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "user.h"

// The family name that ends every caption, and the caption of the programs' own start-up box.
inline const std::wstring familyName = L"Орвел-1 · Python";

// The main window's caption: "* " while there are unsaved changes, the tool's title, what is
// open (a file's name or the sample's) when something is, and the family name.
enum class Changes { Saved, Unsaved };
std::wstring caption(const std::wstring& title, const std::wstring& shown = L"",
                     Changes changes = Changes::Saved);

// The Russian tools' titles, which their message boxes show as their caption too, and the
// captions of their samples.
inline const std::wstring stockTitle = L"Склад и закупки";
inline const std::wstring paymentsTitle = L"Сверка оплат";
inline const std::wstring planTitle = L"Планировщик проектов";
inline const std::wstring sampleName = L"Учебные данные";
inline const std::wstring stockSampleCaption = caption(stockTitle, sampleName);
inline const std::wstring stockChangedCaption = caption(stockTitle, L"", Changes::Unsaved);
inline const std::wstring paymentsSampleCaption = caption(paymentsTitle, sampleName);

class GuiTest : public testing::Test {
protected:
    // Starts with no work kept by an earlier test's programs.
    void SetUp() override;
    // Starts the tool; when its main window does not appear, the test fails and stops there.
    Program& start(ToolKind tool, const std::wstring& arguments = L"");
    Program& adopt(Program program);
    void TearDown() override;

    std::deque<Program> programs;  // references stay valid as programs are added
};

// The scale the programs choose on this screen, and layout units converted with it.
int screenDpi();
int expectedUiDpi();
int device(int layoutUnits);

// A data file written into a fresh folder of the build root; returns its quoted path.
std::wstring writeDataFile(const std::wstring& name, const std::string& bytes);
std::filesystem::path testFolder();
// The stock file loaded from the command line: two products and 2 safety days.
std::wstring writeItemsFile();

// A path in the test folder with no file there yet, so that no dialog asks to replace one.
// Taken before the program starts: an open file dialog may hold the folder, made afresh once.
std::filesystem::path freshPath(const wchar_t* name);

// A change a user makes in the stock tool: the safety days through their dialog.
void changeSafetyDays(const Program& program, const wchar_t* days);
// The text of a file dialog's name field: the edit control inside it.
std::wstring proposedName(HWND dialog);
// Types a full path into the file dialog, presses its OK button and waits for the program.
void choosePath(const Program& program, HWND dialog, const std::filesystem::path& path);

const ToolTexts& texts(ToolKind tool, Language language);
std::vector<std::wstring> wideList(const std::vector<std::u16string>& items);

// The face colour of an owner-drawn button, just inside its border.
std::uint32_t buttonFace(const ScreenImage& image, HWND window, int id);

// The footer's status line, as far as the screen shows it: the right end of its ink, and the
// right end that a given text drawn in the status font would have.
int statusInkRight(HWND window);
int expectedStatusRight(HWND window, const std::wstring& status);
// Whether the status line's ink holds a pixel of exactly that colour.
bool statusInkHas(HWND window, std::uint32_t rgb);

// A summary card's value (card n of that many), as far as the screen shows it: the right end
// of its ink, and the right end that a value text drawn in the value font would have.
int cardInkRight(HWND window, int card, int cards);
int expectedCardRight(HWND window, int card, int cards, const std::wstring& value);

// What the screen shows: the status line ends where that text would (within 3 pixels), and so
// does card n of that many for its value.
void expectStatus(const Program& program, const std::wstring& status);
void expectCard(const Program& program, int card, int cards, const std::wstring& value);

// Ends a program with unsaved changes, which would ask before it closes (that question has
// tests of its own).
void endChanged(Program& program);

// The stock tool's Russian sample as the window shows it before any change.
void expectStockSample(const Program& program);

// While a modal loop of the program shows (a dialog or message box, perhaps over another), New,
// Example and a close arrive posted, and a file is dropped onto the main window: checks that the
// loop has handled them and that they did nothing, no other window shows and the main window's
// caption and rows are as they were.
void expectPostsDropped(const Program& program, HWND loop);

// The clipboard as another program uses it: a window of this process to own what it puts
// there, the clipboard opened (waiting while a program holds it), and a text put there as a
// user copies one.
HWND clipboardOwner();
bool openClipboard();
void putText(const std::wstring& text);

// Where the programs keep unsaved work when the session ends (Orvel-1/Recovered in their local
// data folder), and the files there now, by name.
std::filesystem::path recoveryFolder();
std::vector<std::filesystem::path> recoveryFiles();
std::string fileBytes(const std::filesystem::path& path);

// The groups that the harness runs in an environment of their own (see gui_main.cpp).
class Kazakh : public GuiTest {
protected:
    void SetUp() override;
};
class HighDpi : public GuiTest {
protected:
    void SetUp() override;
};
