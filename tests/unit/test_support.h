// Shared helpers of the unit suite.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "files/text_conversion.h"
#include "model/helpers.h"
#include "texts/dictionary.h"
#include "texts/tools.h"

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

// The UTF-8 form of the UserError that the action raises; fails the test when none is raised.
inline std::string userErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const UserError& error) {
        return toUtf8(error.message);
    }
    ADD_FAILURE() << "no UserError was raised";
    return {};
}

inline std::string textOf(const char* key) { return toUtf8(uiText(key)); }
