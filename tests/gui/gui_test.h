// What the window tests share: a fixture that never leaves a program behind, the scale of this
// screen, and the dictionary and tool texts the programs must show.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "remote_window.h"
#include "texts/dictionary.h"
#include "texts/tools.h"

// The ids of the main window's controls and of the row dialog's fields.
enum : int {
    idNew = 101,
    idOpen,
    idSave,
    idExport,
    idDemo,
    idAdd,
    idEdit,
    idDelete,
    idTable1,
    idTable2,
    idSafety,
    idLanguage,
    idInputList,
    idReportList,
    firstEdit = 300,
    firstLabel = 500,
    idHint = 550
};

using Cells = std::vector<std::wstring>;

// Captions the Russian programs show.
constexpr const wchar_t* stockSampleTitle =
    L"Склад и закупки   ·   Учебные данные   —   Орвел-1 · Python";
constexpr const wchar_t* stockChangedTitle = L"* Склад и закупки   —   Орвел-1 · Python";
constexpr const wchar_t* paymentsSampleTitle =
    L"Сверка оплат   ·   Учебные данные   —   Орвел-1 · Python";

inline HWND control(const Program& program, int id) { return GetDlgItem(program.window, id); }

class GuiTest : public testing::Test {
protected:
    // Starts the tool and fails the test when its main window does not appear.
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

std::wstring text(const char* key, Language language);
const ToolTexts& texts(ToolKind tool, Language language);
std::vector<std::wstring> wideList(const std::vector<std::u16string>& items);

// The caption the programs compose: title, separator, what is shown, and the family name.
std::wstring composedTitle(const std::wstring& title, const std::wstring& shown);

// The rectangle of one of the main window's children, by id, in its client coordinates.
RECT controlRect(HWND window, int id);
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

// Clicks a button of the main window as a user would and waits for the dialog or message box
// that it opens over the main window; null when the button is disabled or nothing appears.
HWND openFromButton(const Program& program, int id);
// Waits until a dialog or message box has closed.
bool waitClosed(HWND window);
// The text of a dialog's control, as the control itself answers.
std::wstring itemText(HWND dialog, int id);
