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
