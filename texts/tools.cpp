/*
 * Holds as constant tables what differs between the three tools: nine text records, one for each
 * tool and language, and one set of rules per tool. The enum values serve as indexes, so the
 * entries must stay in the order of ToolKind and Language. The two globals choose what the current
 * functions return; the others take the choice as arguments. Texts and rules are function-local
 * statics, built on first use and handed out by reference for the rest of the run. Headers,
 * weights and kinds are separate lists matched by position, so a column added to one must be added
 * to the others.
 */
#include "texts/tools.h"

#include <array>

#include "product.h"

// Together with currentLanguage this selects the active record. A change takes effect at the next
// call of a current function, while references fetched earlier go on naming the previous tool's
// entry.
ToolKind currentTool = ToolKind::Stock;
// Starting from Stock and Russian, the index is 0 * 3 + 0, the first record.
Language currentLanguage = Language::Russian;

namespace {

// The payments sample is the same in every language: IDs and amounts only.
constexpr const char* paymentsSample =
    "I\t101\t85000\n"
    "I\t102\t48000\n"
    "I\t103\t26000\n"
    "P\tP1\t101\t50000\n"
    "P\tP2\t101\t35000\n"
    "P\tP3\t102\t30000\n"
    "P\tP3\t102\t30000\n"
    "P\tP4\t103\t30000\n"
    "P\tP5\t109\t7000\n";

// Indexed by tool * 3 + language.
const std::array<ToolTexts, 9>& records() {
    // clang-format off
    static const std::array<ToolTexts, 9> all{{
        // stock, Russian
        {u"Склад и закупки",
         u"План закупок",
         {u"Товары"},
         {{u"Товар", u"Остаток, шт.", u"Расход в день", u"Поставка, дней", u"В упаковке, шт.", u"Цена за шт., ₸"}},
         {u"Товар", u"Нужно, шт.", u"Упаковок", u"Заказать, шт.", u"Сумма, ₸"},
         {u"Сумма закупки", u"Позиций к заказу", u"Всего единиц"},
         "3\n"
             "Бумага А4\t26\t8\t4\t5\t2400\n"
             "Ручки\t82\t7\t5\t10\t180\n"
             "Папки\t14\t6\t3\t12\t350\n"},
        // stock, Kazakh
        {u"Қойма және сатып алу",
         u"Сатып алу жоспары",
         {u"Тауарлар"},
         {{u"Тауар", u"Қалдық, дана", u"Күндік шығын", u"Жеткізу, күн", u"Қаптамада, дана", u"Дана бағасы, ₸"}},
         {u"Тауар", u"Қажет, дана", u"Қаптама", u"Тапсырыс, дана", u"Сома, ₸"},
         {u"Сатып алу сомасы", u"Тауар түрі", u"Барлығы, дана"},
         "3\n"
             "А4 қағазы\t26\t8\t4\t5\t2400\n"
             "Қаламдар\t82\t7\t5\t10\t180\n"
             "Бумалар\t14\t6\t3\t12\t350\n"},
        // stock, English
        {u"Inventory and purchasing",
         u"Purchase plan",
         {u"Products"},
         {{u"Product", u"On hand", u"Daily use", u"Lead days", u"Units per pack", u"Unit cost, ₸"}},
         {u"Product", u"Target units", u"Packs", u"Order units", u"Cost, ₸"},
         {u"Purchase cost", u"Products to order", u"Total units"},
         "3\n"
             "A4 paper\t26\t8\t4\t5\t2400\n"
             "Pens\t82\t7\t5\t10\t180\n"
             "Folders\t14\t6\t3\t12\t350\n"},
        // payments, Russian
        {u"Сверка оплат",
         u"Сверка по счетам, ₸",
         {u"Счета", u"Платежи"},
         {{u"№ счёта", u"Сумма, ₸"}, {u"Код платежа", u"№ счёта", u"Сумма, ₸"}},
         {u"№ счёта", u"Выставлено", u"Оплачено", u"Долг", u"Переплата", u"Без счёта"},
         {u"Долг", u"Переплата", u"Без счёта", u"Пропущено дублей"},
         paymentsSample},
        // payments, Kazakh
        {u"Төлемдерді салыстыру",
         u"Шоттар бойынша есеп, ₸",
         {u"Шоттар", u"Төлемдер"},
         {{u"Шот нөмірі", u"Сома, ₸"}, {u"Төлем коды", u"Шот нөмірі", u"Сома, ₸"}},
         {u"Шот №", u"Шот сомасы", u"Төленді", u"Берешек", u"Артық төлем", u"Шоты жоқ"},
         {u"Берешек", u"Артық төлем", u"Шоты жоқ", u"Қайталанған төлемдер"},
         paymentsSample},
        // payments, English
        {u"Payment reconciliation",
         u"Invoice balances, ₸",
         {u"Invoices", u"Payments"},
         {{u"Invoice ID", u"Amount, ₸"}, {u"Payment ID", u"Invoice ID", u"Amount, ₸"}},
         {u"Invoice ID", u"Billed", u"Paid", u"Due", u"Overpaid", u"Unmatched"},
         {u"Outstanding", u"Overpaid", u"Unmatched", u"Duplicates skipped"},
         paymentsSample},
        // plan, Russian
        {u"Планировщик проектов",
         u"График проекта",
         {u"Задачи"},
         {{u"Код", u"Задача", u"Дней", u"После задач"}},
         {u"Код", u"Задача", u"Первый день", u"Последний день", u"Запас, дней"},
         {u"Срок, дней", u"Критических задач", u"Всего задач"},
         "A\tБриф\t2\t-\n"
             "B\tДизайн\t4\tA\n"
             "C\tТексты\t3\tA\n"
             "D\tРазработка\t5\tB\n"
             "E\tЗапуск\t1\tC,D\n"},
        // plan, Kazakh
        {u"Жобаларды жоспарлау",
         u"Жоба кестесі",
         {u"Тапсырмалар"},
         {{u"Код", u"Тапсырма", u"Күн саны", u"Алдыңғы тапсырмалар"}},
         {u"Код", u"Тапсырма", u"Алғашқы күн", u"Соңғы күн", u"Уақыт қоры, күн"},
         {u"Мерзім, күн", u"Маңызды тапсырмалар", u"Барлық тапсырма"},
         "A\tБриф\t2\t-\n"
             "B\tДизайн\t4\tA\n"
             "C\tМәтіндер\t3\tA\n"
             "D\tӘзірлеу\t5\tB\n"
             "E\tІске қосу\t1\tC,D\n"},
        // plan, English
        {u"Project planner",
         u"Project schedule",
         {u"Tasks"},
         {{u"ID", u"Task", u"Days", u"Predecessors"}},
         {u"ID", u"Task", u"First day", u"Last day", u"Slack in days"},
         {u"Duration in days", u"Critical tasks", u"Total tasks"},
         "A\tBrief\t2\t-\n"
             "B\tDesign\t4\tA\n"
             "C\tCopy\t3\tA\n"
             "D\tDevelopment\t5\tB\n"
             "E\tLaunch\t1\tC,D\n"},
    }};
    // clang-format on
    return all;
}

}  // namespace

// The rules are tied together. Every cell listed in integers has the kind Number and no other cell
// does, and each figure in newRow lies inside its cell's range, so stock's units per pack start at
// "1", the minimum of {4, 1, 99999}. The lists per cell have cellCount entries. reportWeights
// counts the timeline and reportKinds does not, which gives the plan six weights but five kinds. A
// rule's first number is a cell index from 0: {3, 0, 365} limits stock's fourth cell, the lead
// days.
const ToolRules& toolRules(ToolKind tool) {
    using enum CellKind;
    // clang-format off
    static const ToolRules all[] = {
        {   // stock
            .tables = {{
                .cellCount = 6,
                .integers = {{1, 0, 999999}, {2, 0, 9999}, {3, 0, 365}, {4, 1, 99999}, {5, 0, 9999999}},
                .nameCell = 0, .predecessorsCell = noCell, .invoiceCell = noCell, .recordMark = nullptr,
                .newRow = {"", "0", "1", "1", "1", "0"},
                .dialogLabel = "stockLabel", .dialogHint = "editHint",
                .fieldLimits = {96, 96, 96, 96, 96, 96},
                .columnWeights = {202, 121, 137, 142, 152, 147},
                .cellKinds = {Text, Number, Number, Number, Number, Number},
            }},
            .rowLimit = 500, .safetyDays = true, .moneyCards = 1,
            .timeline = false, .reportWeights = {228, 145, 145, 160, 200},
            .reportKinds = {Text, Number, Number, Number, Number},
        },
        {   // payments
            .tables = {
                {
                    .cellCount = 2,
                    .integers = {{1, 1, 999999999}},
                    .nameCell = noCell, .predecessorsCell = noCell, .invoiceCell = noCell, .recordMark = "I",
                    .newRow = {"", "1"},
                    .dialogLabel = "invoiceLabel", .dialogHint = "move",
                    .fieldLimits = {96, 96},
                    .columnWeights = {400, 420},
                    .cellKinds = {Id, Number},
                },
                {
                    .cellCount = 3,
                    .integers = {{2, 1, 999999999}},
                    // A new payment most often pays the first invoice.
                    .nameCell = noCell, .predecessorsCell = noCell, .invoiceCell = 1, .recordMark = "P",
                    .newRow = {"", "", "1"},
                    .dialogLabel = "paymentLabel", .dialogHint = "duplicate",
                    .fieldLimits = {96, 96, 96},
                    .columnWeights = {270, 260, 290},
                    .cellKinds = {Id, Id, Number},
                },
            },
            .rowLimit = 500, .safetyDays = false, .moneyCards = 3,
            .timeline = false, .reportWeights = {156, 136, 133, 125, 140, 139},
            .reportKinds = {Id, Number, Number, Number, Number, Number},
        },
        {   // plan
            .tables = {{
                .cellCount = 4,
                .integers = {{2, 1, 365}},
                .nameCell = 1, .predecessorsCell = 3, .invoiceCell = noCell, .recordMark = nullptr,
                .newRow = {"", "", "1", "-"},
                .dialogLabel = "planLabel", .dialogHint = "predecessor",
                .fieldLimits = {96, 96, 96, 1800},
                .columnWeights = {111, 300, 108, 300},
                .cellKinds = {Id, Text, Number, Id},
            }},
            .rowLimit = 100, .safetyDays = false, .moneyCards = 0,
            .timeline = true, .reportWeights = {77, 182, 114, 143, 145, 181},
            .reportKinds = {Id, Text, Number, Number, Number},
        },
    };
    // clang-format on
    return all[static_cast<int>(tool)];
}

// Looks the tool up on every call, so callers that ask again after a switch get the new tool's
// rules without being told.
const ToolRules& currentToolRules() { return toolRules(currentTool); }

// The records lie in groups of three languages per tool: the plan in Kazakh is 2 * 3 + 1 = 7, the
// eighth record.
const ToolTexts& toolTexts(ToolKind tool, Language language) {
    // The 3 is the number of languages. A fourth language needs it raised and a record added to
    // every group; otherwise Stock with language value 3 would read index 3, which is Payments in
    // Russian. An index above 8 makes at() throw std::out_of_range.
    return records().at(static_cast<std::size_t>(tool) * 3 + static_cast<std::size_t>(language));
}

// Gives a reference, not a copy: text kept across a change of language stays in the old one until
// this is called again.
const ToolTexts& currentToolTexts() { return toolTexts(currentTool, currentLanguage); }

// A narrow string that does not depend on the language, which suits it to naming the tool in test
// messages.
const char* toolKey(ToolKind tool) {
    // The macro supplies the whole list, and its entries must follow ToolKind: the first belongs
    // to Stock, the second to Payments, the third to Plan.
    static const char* const keys[] = {ORVEL_TOOL_KEYS};
    return keys[static_cast<int>(tool)];
}

// Takes the tool alone, so a change of interface language leaves the window class name the same.
const char16_t* windowClassName(ToolKind tool) {
    // Filled by a macro as the keys are and indexed the same way, so the two lists must keep the
    // same order.
    static const char16_t* const names[] = {ORVEL_WINDOW_CLASSES};
    return names[static_cast<int>(tool)];
}

// Each language is named in itself, whatever the interface language, so that its speakers can find
// it in the selector.
const char16_t* languageName(Language language) {
    // In the order of Language: English has the value 2 and so the third name.
    static const char16_t* const names[] = {u"Русский", u"Қазақша", u"English"};
    return names[static_cast<int>(language)];
}
