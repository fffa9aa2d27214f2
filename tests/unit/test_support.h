// Shared helpers of the unit suite.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

#include "calc/calculation_steps.h"
#include "calc/report.h"
#include "files/text_conversion.h"
#include "model/helpers.h"
#include "texts/dictionary.h"
#include "texts/tools.h"

// A report of these rows and totals, read as the answer of a script that wrote them.
inline Report reportOf(const std::vector<Row>& rows, const Row& totals) {
    std::string answer = "header";
    for (const Row& row : rows) {
        answer += '\n';
        answer += joinCells(row);
    }
    answer += "\nTOTAL";
    for (const std::string& total : totals) {
        answer += '\t';
        answer += total;
    }
    return parseAnswer(answer, totals.size());
}

// The report's rows as table rows, to compare.
inline std::vector<Row> reportRows(const Report& report) {
    std::vector<Row> rows;
    for (std::size_t r = 0; r < report.rowCount(); ++r) {
        const ReportRow row = report.row(r);
        rows.emplace_back();
        for (std::size_t c = 0; c < row.size(); ++c) rows.back().emplace_back(row[c]);
    }
    return rows;
}

// Sets the tool and language for one test and puts the previous ones back.
struct ToolScope {
    ToolKind savedTool = currentTool;
    Language savedLanguage = currentLanguage;
    ToolScope(ToolKind tool, Language language = Language::English) {
        currentTool = tool;
        currentLanguage = language;
    }
    ~ToolScope() {
        currentTool = savedTool;
        currentLanguage = savedLanguage;
    }
};

// The UTF-8 form of the UserError that the action raises, if it raises one.
inline std::optional<std::string> raisedUserError(const std::function<void()>& action) {
    try {
        action();
    } catch (const UserError& error) {
        return toUtf8(error.message);
    }
    return std::nullopt;
}

// The UTF-8 form of the UserError that the action raises; fails the test when none is raised.
inline std::string userErrorOf(const std::function<void()>& action) {
    std::optional<std::string> message = raisedUserError(action);
    if (!message) ADD_FAILURE() << "no UserError was raised";
    return message.value_or("");
}

// The message of the internal error (std::runtime_error) that the action raises; fails the
// test when none is raised.
inline std::string internalErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const UserError&) {
        ADD_FAILURE() << "a UserError was raised instead";
        return {};
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    ADD_FAILURE() << "no internal error was raised";
    return {};
}

inline std::string textOf(const char* key) { return toUtf8(uiText(key)); }

// An empty folder of its own for one test, removed with everything in it afterwards. The name
// is random: the native suite runs its tests as processes side by side.
struct TempFolder {
    std::filesystem::path path;

    TempFolder() {
        static std::random_device random;
        path = std::filesystem::temp_directory_path() /
               ("orvel-test-" + std::to_string(random()) + "-" + std::to_string(random()));
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::u16string at(const std::filesystem::path& name) const { return (path / name).u16string(); }
};

inline void writeBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string readBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}
