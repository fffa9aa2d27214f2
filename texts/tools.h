// Which tool the build is, the interface language, and the nine per-tool text records.
#pragma once

#include <string>
#include <vector>

enum class ToolKind { Stock = 0, Payments = 1, Plan = 2 };
enum class Language { Russian = 0, Kazakh = 1, English = 2 };

extern ToolKind currentTool;
extern Language currentLanguage;

struct ToolTexts {
    std::u16string title;
    std::u16string reportTitle;
    std::vector<std::u16string> tableNames;
    std::vector<std::vector<std::u16string>> columns;
    std::vector<std::u16string> resultHeaders;
    std::vector<std::u16string> totalLabels;
    std::string sample;  // UTF-8, in the data-file format
};

const ToolTexts& toolTexts(ToolKind tool, Language language);
const ToolTexts& currentToolTexts();
const char* toolKey(ToolKind tool);
const char16_t* windowClassName(ToolKind tool);
// The name shown for the language in the language selector.
const char16_t* languageName(Language language);
