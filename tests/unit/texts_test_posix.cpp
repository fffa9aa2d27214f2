// The texts against the sources, which only the native suite has at hand.
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "test_support.h"

// Every key the program looks up, as a literal at the call site, is in the dictionary.
TEST(Dictionary, EveryKeyUsedInTheSourcesExists) {
    const std::regex literalKey(R"((?:uiText|failWith|textOf)\(\s*"([A-Za-z]+)\")");
    // The pairs of message prefix and key in the calculation's table.
    const std::regex keyTable(R"re(\{"[^"]+",\s*"([A-Za-z]+)"\})re");
    std::set<std::string> used;
    for (const char* folder : {"app", "calc", "files", "model", "texts", "ui"}) {
        std::filesystem::path root = std::filesystem::path(ORVEL_SOURCE_DIR) / folder;
        if (!std::filesystem::exists(root)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (entry.path().extension() != ".cpp") continue;
            std::stringstream content;
            content << std::ifstream(entry.path()).rdbuf();
            const std::string text = content.str();
            for (const std::regex& pattern : {literalKey, keyTable})
                for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end;
                     ++it)
                    used.insert((*it)[1]);
        }
    }
    EXPECT_GT(used.size(), 10u);
    for (const std::string& key : used)
        for (int language = 0; language < 3; ++language)
            EXPECT_NO_THROW(uiTextIn(key, language)) << key;
}

// The name each program's resources give Windows for its list of programs that open a TSV
// file is the tool's title, in each of the three languages.
TEST(ProgramNames, TheResourceScriptsNameEachToolByItsTitles) {
    const std::regex name(R"re(#define ORVEL_NAME_(RUSSIAN|KAZAKH|ENGLISH) L"([^"]*)")re");
    const std::regex escape(R"(\\x([0-9a-fA-F]{4}))");
    for (ToolKind tool : {ToolKind::Stock, ToolKind::Payments, ToolKind::Plan}) {
        const std::string key = toolKey(tool);
        std::stringstream script;
        script << std::ifstream(std::filesystem::path(ORVEL_SOURCE_DIR) / "resources" / key /
                                (key + ".rc"))
                      .rdbuf();
        const std::string text = script.str();
        std::set<std::string> languages;
        for (std::sregex_iterator it(text.begin(), text.end(), name), end; it != end; ++it) {
            const std::string language = (*it)[1];
            const std::string literal = (*it)[2];
            std::u16string decoded;
            for (std::size_t i = 0; i < literal.size();) {
                std::smatch unit;
                const std::string rest = literal.substr(i);
                if (std::regex_search(rest, unit, escape, std::regex_constants::match_continuous)) {
                    decoded += static_cast<char16_t>(std::stoi(unit[1], nullptr, 16));
                    i += 6;
                } else {
                    decoded += static_cast<char16_t>(static_cast<unsigned char>(literal[i++]));
                }
            }
            const Language shown = language == "RUSSIAN"  ? Language::Russian
                                   : language == "KAZAKH" ? Language::Kazakh
                                                          : Language::English;
            EXPECT_EQ(toUtf8(decoded), toUtf8(toolTexts(tool, shown).title))
                << key << " " << language;
            languages.insert(language);
        }
        EXPECT_EQ(languages, (std::set<std::string>{"RUSSIAN", "KAZAKH", "ENGLISH"})) << key;
    }
}
