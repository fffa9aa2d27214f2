#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "test_support.h"

namespace {

const ToolKind allTools[] = {ToolKind::Stock, ToolKind::Payments, ToolKind::Plan};
const Language allLanguages[] = {Language::Russian, Language::Kazakh, Language::English};

}  // namespace

TEST(ToolTexts, CountsAreTheSameInEveryLanguage) {
    struct Counts {
        std::size_t tables, resultHeaders, totalLabels;
        std::vector<std::size_t> columns;
    };
    const Counts expected[] = {{1, 5, 3, {6}}, {2, 6, 4, {2, 3}}, {1, 5, 3, {4}}};
    for (ToolKind tool : allTools) {
        const Counts& counts = expected[static_cast<int>(tool)];
        for (Language language : allLanguages) {
            const ToolTexts& texts = toolTexts(tool, language);
            EXPECT_EQ(texts.tableNames.size(), counts.tables);
            ASSERT_EQ(texts.columns.size(), counts.tables);
            for (std::size_t t = 0; t < counts.tables; ++t)
                EXPECT_EQ(texts.columns[t].size(), counts.columns[t]);
            EXPECT_EQ(texts.resultHeaders.size(), counts.resultHeaders);
            EXPECT_EQ(texts.totalLabels.size(), counts.totalLabels);
        }
    }
}

TEST(ToolTexts, KeysClassesAndSelectedTexts) {
    EXPECT_STREQ(toolKey(ToolKind::Payments), "payments");
    EXPECT_EQ(std::u16string(windowClassName(ToolKind::Plan)), u"OrvelPlanPy");
    EXPECT_EQ(std::u16string(languageName(Language::Kazakh)), u"Қазақша");
    EXPECT_EQ(toolTexts(ToolKind::Stock, Language::Russian).title, u"Склад и закупки");
    EXPECT_EQ(toolTexts(ToolKind::Payments, Language::Russian).columns[0][0], u"№ счёта");
    EXPECT_EQ(toolTexts(ToolKind::Payments, Language::Kazakh).resultHeaders[0], u"Шот №");
    EXPECT_EQ(toolTexts(ToolKind::Payments, Language::Kazakh).columns[1][1], u"Шот нөмірі");
    EXPECT_EQ(toolTexts(ToolKind::Stock, Language::English).columns[0][5], u"Unit cost, ₸");
    EXPECT_EQ(toolTexts(ToolKind::Plan, Language::Kazakh).sample,
              "A\tБриф\t2\t-\nB\tДизайн\t4\tA\nC\tМәтіндер\t3\tA\nD\tӘзірлеу\t5\tB\nE\tІске "
              "қосу\t1\tC,D\n");
    EXPECT_EQ(toolTexts(ToolKind::Payments, Language::English).sample,
              toolTexts(ToolKind::Payments, Language::Russian).sample);
    ToolScope scope(ToolKind::Plan, Language::Kazakh);
    EXPECT_EQ(&currentToolTexts(), &toolTexts(ToolKind::Plan, Language::Kazakh));
}

TEST(Dictionary, LooksUpInTheCurrentLanguage) {
    ToolScope scope(ToolKind::Stock, Language::English);
    const std::u16string& english = uiText("confirm");
    EXPECT_EQ(english, u"Delete the selected row?");
    currentLanguage = Language::Kazakh;
    EXPECT_EQ(uiText("confirm"), u"Таңдалған жолды жою керек пе?");
    EXPECT_EQ(english, u"Delete the selected row?");  // references stay valid
    currentLanguage = Language::English;
    EXPECT_EQ(uiText("id"),
              u"Use up to 16 letters A–Z, numbers, hyphens or underscores. Start with a letter or "
              u"number.");
    EXPECT_EQ(uiText("criticalKey"), u"Green marks critical tasks. Gold marks tasks with slack.");
    EXPECT_EQ(uiText(std::string(toolKey(ToolKind::Payments)) + "Hint"),
              u"Match payments by invoice ID. Repeated transactions are counted once.");
    currentLanguage = Language::Russian;
    EXPECT_EQ(uiText("tableHint"), u"Двойной щелчок по строке — редактирование");
    EXPECT_THROW(uiText("Confirm"), std::out_of_range);
    EXPECT_THROW(uiText(""), std::out_of_range);
}

TEST(Dictionary, EveryTextIsNonEmptyInAllLanguages) {
    const char* keys[] = {
        "new",          "open",          "save",         "demo",         "export",    "add",
        "edit",         "delete",        "apply",        "cancel",       "safety",    "gantt",
        "dataType",     "csvType",       "changed",      "local",        "loaded",    "saved",
        "sample",       "stockHint",     "paymentsHint", "planHint",     "tableHint", "empty",
        "criticalKey",  "stockLabel",    "invoiceLabel", "paymentLabel", "planLabel", "editHint",
        "move",         "duplicate",     "predecessor",  "daysLabel",    "days",      "unsaved",
        "clearUnsaved", "confirm",       "invalid",      "read",         "write",     "limit",
        "invoiceFirst", "linkedInvoice", "numbers",      "name",         "id",        "repeat",
        "conflict",     "refs",          "missing",      "cycle"};
    EXPECT_EQ(std::size(keys), 52u);
    for (const char* key : keys)
        for (int language = 0; language < 3; ++language)
            EXPECT_FALSE(uiTextIn(key, language).empty()) << key;
}

// Every key the program looks up, as a literal at the call site, is in the dictionary.
TEST(Dictionary, EveryKeyUsedInTheSourcesExists) {
#ifdef _WIN32
    GTEST_SKIP() << "the sources are scanned by the native suite";
#else
    const std::regex literalKey(R"((?:uiText|fail|textOf)\(\s*"([A-Za-z]+)\")");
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
#endif
}
