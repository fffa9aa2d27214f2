// The explanation of the first report row of each tool's sample, in each language: what the
// portable suite checks against the engine and the window tests against the screen.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "texts/tools.h"

// The text with each "~" made the no-break space (U+00A0) that binds a statement's formula.
inline std::u16string noBreak(std::u16string text) {
    // Works on the by-value copy and swaps one UTF-16 unit for another, so length and positions
    // stay the same. Every "~" is replaced, which means a sample cannot contain a real tilde.
    // Ordinary spaces remain places where a line may break, such as the one after the plus sign
    // between two payments.
    for (char16_t& c : text)
        if (c == u'~') c = u'\u00A0';
    return text;
}

// One entry for each pair of the three tools and three languages listed. The entries of a tool
// state the same figures and differ in wording and digit grouping, 2~400 against 2,400, so a
// change to the first row of a sample affects three of them. The figures follow from one another:
// in the stock sample 8 × (4 + 3) gives 56, (56 − 26) ÷ 5 gives 6 packs, 6 × 5 gives 30 units, and
// 30 × 2,400 gives 72,000. In the plan sample the slack is 3 − 1 + 0 − 2 = 0, which is why that
// task is called critical.
inline const std::map<std::pair<ToolKind, Language>, std::u16string>& sampleExplanations() {
    // Built on the first call and shared by every source file that includes this header, since the
    // function is inline. A pair listed twice would not be reported: the map keeps just one text
    // per key.
    static const std::map<std::pair<ToolKind, Language>, std::u16string> texts = {
        {{ToolKind::Stock, Language::Russian},
         noBreak(u"Нужно~=~расход в день~×~(дни поставки~+~дни резерва): 8~×~(4~+~3)~=~56.\n"
                 u"Упаковок~=~(нужно~−~остаток)~÷~штук в упаковке: (56~−~26)~÷~5~=~6.\n"
                 u"Штук к заказу~=~упаковок~×~штук в упаковке: 6~×~5~=~30.\n"
                 u"Сумма~=~штук к заказу~×~цена за штуку: 30~×~2~400~₸~=~72~000~₸.")},
        {{ToolKind::Stock, Language::Kazakh},
         noBreak(u"Қажет~=~күндік шығын~×~(жеткізу күндері~+~қор күндері): 8~×~(4~+~3)~=~56.\n"
                 u"Қаптама саны~=~(қажет~−~қалдық)~÷~қаптамадағы дана: (56~−~26)~÷~5~=~6.\n"
                 u"Тапсырыс саны~=~қаптама саны~×~қаптамадағы дана: 6~×~5~=~30.\n"
                 u"Сома~=~тапсырыс саны~×~дана бағасы: 30~×~2~400~₸~=~72~000~₸.")},
        {{ToolKind::Stock, Language::English},
         noBreak(u"Target units~=~daily use~×~(lead days~+~safety days): 8~×~(4~+~3)~=~56.\n"
                 u"Packs~=~(target units~−~on hand)~÷~units per pack: (56~−~26)~÷~5~=~6.\n"
                 u"Order units~=~packs~×~units per pack: 6~×~5~=~30.\n"
                 u"Cost~=~order units~×~unit cost: 30~×~2,400~₸~=~72,000~₸.")},
        {{ToolKind::Payments, Language::Russian},
         noBreak(u"Выставлено: 85~000~₸.\n"
                 u"Учтённые платежи: P1 (50~000~₸)~+ P2 (35~000~₸)~=~85~000~₸.\n"
                 u"Счёт оплачен полностью: нет ни долга, ни переплаты.")},
        {{ToolKind::Payments, Language::Kazakh},
         noBreak(u"Шот сомасы: 85~000~₸.\n"
                 u"Есепке алынған төлемдер: P1 (50~000~₸)~+ P2 (35~000~₸)~=~85~000~₸.\n"
                 u"Шот толық төленді: берешек те, артық төлем де жоқ.")},
        {{ToolKind::Payments, Language::English},
         noBreak(u"Billed: 85,000~₸.\n"
                 u"Payments counted: P1 (50,000~₸)~+ P2 (35,000~₸)~=~85,000~₸.\n"
                 u"Paid in full: nothing due, nothing overpaid.")},
        {{ToolKind::Plan, Language::Russian},
         noBreak(u"Первый день: 1 (предшественников нет).\n"
                 u"Последний день~=~первый день~+~длительность~−~1: 1~+~2~−~1~=~2.\n"
                 u"Запас: задача B (Дизайн) ждёт окончания этой задачи и оставляет ей меньше всего "
                 u"времени.\n"
                 u"Запас~=~её первый день~−~1~+~её запас~−~последний день этой задачи: "
                 u"3~−~1~+~0~−~2~=~0.\n"
                 u"Задача критическая: любая задержка сдвигает срок проекта.")},
        {{ToolKind::Plan, Language::Kazakh},
         noBreak(u"Алғашқы күн: 1 (алдыңғы тапсырмалар жоқ).\n"
                 u"Соңғы күн~=~алғашқы күн~+~күн саны~−~1: 1~+~2~−~1~=~2.\n"
                 u"Уақыт қоры: B (Дизайн) тапсырмасы осы тапсырманың аяқталуын күтеді және оған ең "
                 u"аз уақыт қалдырады.\n"
                 u"Уақыт қоры~=~оның алғашқы күні~−~1~+~оның уақыт қоры~−~осы тапсырманың соңғы "
                 u"күні: 3~−~1~+~0~−~2~=~0.\n"
                 u"Тапсырма маңызды: кез келген кешігу жоба мерзімін жылжытады.")},
        {{ToolKind::Plan, Language::English},
         noBreak(
             u"First day: 1 (no predecessors).\n"
             u"Last day~=~first day~+~days~−~1: 1~+~2~−~1~=~2.\n"
             u"Slack: task B (Design) waits for it and leaves it the least room.\n"
             u"Slack~=~its first day~−~1~+~its slack~−~this task's last day: 3~−~1~+~0~−~2~=~0.\n"
             u"The task is critical: any delay moves the end of the project.")},
    };
    // The reference stays valid until the program ends. The map is const, so entries are read with
    // at or find; operator[] would not compile.
    return texts;
}
