/*
 * Turns one row of a calculated report into the sentences that justify its figures. The tool in
 * force picks one of three explainers; each fetches its row through a check of index and cell
 * count, pairs it with the document's input rows, and words the rule with the figures already in
 * both. Their lines end in one joining step that fixes where text may wrap, so wording is built
 * with plain spaces until then. For plans, the relations between tasks are worked out first as row
 * indexes and worded afterwards. The size and places of the box that shows the text are computed
 * separately, from measurements passed in.
 */
#include "ui/explanation.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "texts/dictionary.h"
#include "texts/tools.h"
#include "ui/number_format.h"
#include "ui/shown.h"

namespace {

// A whole-number cell as the report list shows it. An input cell may carry leading zeros,
// which the scripts read away (007 is 7), so they go before grouping.
std::u16string number(std::string_view cell) {
    // Stops one character before the end, so "000" becomes "0" rather than nothing; an empty cell
    // passes through empty.
    std::size_t zeros = 0;
    while (zeros + 1 < cell.size() && cell[zeros] == '0') ++zeros;
    return formatGrouped(cell.substr(zeros));
}

std::u16string money(std::string_view cell) { return number(cell) + u" ₸"; }

// Where a list of payments may break: after the "+" that joins two of them.
constexpr char16_t listBreak = u'\uE000';

// The minus is the typographic sign the statements are built with, not the ASCII hyphen, so a
// hyphen inside a name binds nothing. An operator newly used in a statement has to be added here,
// or a line may break beside it.
bool isOperator(char16_t c) {
    return c == u'×' || c == u'+' || c == u'−' || c == u'÷' || c == u'=' || c == u'→' || c == u'≥';
}

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// A statement as the box and the tooltip break it: only between words. The spaces around an
// operator, before ₸ and inside a grouped number are no-break spaces.
std::u16string bound(std::u16string text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u' ') continue;
        // At either end of the text a zero character stands for the missing neighbour; it matches
        // no operator or digit, so a space there is bound only by its other side.
        const char16_t before = i > 0 ? text[i - 1] : u'\0';
        const char16_t after = i + 1 < text.size() ? text[i + 1] : u'\0';
        if (isOperator(before) || isOperator(after) || after == u'₸' ||
            (isDigit(before) && isDigit(after)))
            text[i] = u'\u00A0';
    }
    // Has to follow the loop above: turned into a space any earlier, the mark would sit beside a
    // "+" and be bound, and a long list of payments would have nowhere to wrap. In "P1 (500 ₸) +
    // P2 (300 ₸)" only the space after the plus stays breakable.
    for (char16_t& c : text)
        if (c == listBreak) c = u' ';
    return text;
}

// The statements, one a line, each bound.
std::u16string statements(const std::vector<std::u16string>& lines) {
    std::u16string text;
    for (const std::u16string& line : lines) {
        if (!text.empty()) text += u'\n';
        text += bound(line);
    }
    return text;
}

// A cell's value, to compare rows by; the scripts write plain digits.
std::int64_t valueOf(std::string_view cell) {
    std::int64_t value = 0;
    // An empty cell, a leading blank or plus sign, and a value too large for 64 bits give an
    // error; "12x" parses but ends early, which the comparison of end catches. Leading zeros are
    // accepted.
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    require(error == std::errc{} && end == cell.data() + cell.size(), "bad report cell");
    return value;
}

// Compares text, not value, so "0" and "000" both count as zero, and so does an empty cell.
bool isZero(std::string_view cell) { return cell.find_first_not_of('0') == std::string_view::npos; }

// Tasks named together: "A (Brief), B (Design) and C (Copy)".
std::u16string taskList(const std::vector<std::u16string>& names) {
    std::u16string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The joining word is inserted bare, so its dictionary text has to carry its own spaces. A
        // single name comes back alone, and two names get no comma.
        if (i > 0) text += i + 1 == names.size() ? uiText("whyAnd") : u", ";
        text += names[i];
    }
    return text;
}

// The report row's cells, checked to be as many as the tool writes.
ReportRow reportCells(const Report& report, std::size_t row, std::size_t count) {
    // The index is checked before the row is fetched, and the count after it, so that callers can
    // read cells by fixed position.
    require(row < report.rowCount(), "no such report row");
    const ReportRow cells = report.row(row);
    require(cells.size() == count, "bad report row");
    return cells;
}

std::u16string explainStock(const DataModel& document, const Report& report, std::size_t row) {
    const ReportRow result = reportCells(report, row, 5);
    const std::vector<Row>& products = document.tables[0];
    // Report row and product are paired by position; the ID comparison catches a report whose
    // order or content differs from the table's.
    require(row < products.size() && products[row].size() == 6 && products[row][0] == result[0],
            "report does not fit the document");
    const Row& product = products[row];
    const std::u16string target = number(result[1]), onHand = number(product[1]),
                         packSize = number(product[4]);
    std::vector<std::u16string> lines{uiText("whyTarget") + u": " + number(product[2]) + u" × (" +
                                      number(product[3]) + u" + " + number(document.safetyDays) +
                                      u") = " + target + u"."};
    // With no units to order, the packs, units and cost lines would have nothing to explain, so
    // the text ends with the comparison of stock and target.
    if (isZero(result[3])) {
        lines.push_back(uiText("whyCovered") + u" (" + onHand + u" ≥ " + target + u").");
        return statements(lines);
    }
    // Rounding is named only where the packs hold more than the shortfall.
    const bool exact = valueOf(result[3]) == valueOf(result[1]) - valueOf(product[1]);
    // With a target of 28 and 10 on hand the shortfall is 18. Packs of 6 give 3 packs and 18
    // units, written with "="; packs of 5 give 4 packs and 20 units, written with "→" and the
    // rounding note, since 18 ÷ 5 is not 4.
    lines.push_back(uiText("whyPacks") + (exact ? u"" : u", " + uiText("whyRoundedUp")) + u": (" +
                    target + u" − " + onHand + u") ÷ " + packSize + (exact ? u" = " : u" → ") +
                    number(result[2]) + u".");
    lines.push_back(uiText("whyUnits") + u": " + number(result[2]) + u" × " + packSize + u" = " +
                    number(result[3]) + u".");
    lines.push_back(uiText("whyCost") + u": " + number(result[3]) + u" × " + money(product[5]) +
                    u" = " + money(result[4]) + u".");
    return statements(lines);
}

// The payments of one invoice ID: those counted (the first row of each payment ID) and the
// repeats left out (a later row with that payment ID; in a calculated document it has the same
// invoice and amount, or the script would have refused it).
struct InvoicePayments {
    // Pointers into the document's payment table: they hold only while the document lives and that
    // table is unchanged.
    std::vector<const Row*> counted, repeated;
};

InvoicePayments paymentsOf(const DataModel& document, std::string_view invoice) {
    InvoicePayments found;
    std::unordered_set<std::string_view> seen;
    for (const Row& payment : document.tables[1]) {
        require(payment.size() == 3, "bad payment row");
        // Each payment ID is recorded before the invoice is compared, so "first" means first in
        // the whole table, not first for this invoice. Rows P1, P2, P1 of one invoice give P1 and
        // P2 counted and the last P1 repeated.
        const bool first = seen.insert(payment[0]).second;
        if (payment[1] == invoice) (first ? found.counted : found.repeated).push_back(&payment);
    }
    return found;
}

// "P1 (50 000 ₸)" for each of the first listedPayments payments, joined by the separator, and
// how many more there are.
std::u16string paymentList(const std::vector<const Row*>& payments,
                           const std::u16string& separator) {
    std::u16string text;
    for (std::size_t i = 0; i < payments.size() && i < listedPayments; ++i) {
        if (i > 0) text += separator;
        text += displayText((*payments[i])[0]) + u" (" + money((*payments[i])[2]) + u")";
    }
    // The separator comes before the remainder too, so in a sum it reads as one more addend. Ten
    // payments show eight and then a remainder of 2; exactly eight show no remainder.
    if (payments.size() > listedPayments)
        text += separator + uiText("whyMore") + u" " +
                formatGrouped(std::to_string(payments.size() - listedPayments));
    return text;
}

std::u16string explainPaymentsLines(const DataModel& document, const Report& report,
                                    std::size_t row) {
    const ReportRow result = reportCells(report, row, 6);
    const std::string_view invoice = result[0];
    // Only whether an invoice was found matters below; the amounts are taken from the report row.
    const Row* billed = nullptr;
    for (const Row& candidate : document.tables[0])
        if (candidate.size() == 2 && candidate[0] == invoice) billed = &candidate;
    const InvoicePayments payments = paymentsOf(document, invoice);
    // The listed payments are summed; a long list breaks after a plus.
    const std::u16string sum = std::u16string(u" +") + listBreak;
    std::u16string text;
    if (billed == nullptr) {
        // A row of payments under an invoice ID that no invoice has.
        text = uiText("whyNoInvoice") + u": " + displayText(invoice) + u".\n" + uiText("whyHeld") +
               u": " + paymentList(payments.counted, sum) + u" = " + money(result[5]) + u".";
    } else {
        text =
            uiText("whyBilled") + u": " + money(result[1]) + u".\n" + uiText("whyCounted") + u": ";
        // Without this case the line would have an equals sign with nothing on its left.
        if (payments.counted.empty())
            text += uiText("whyNone") + u".";
        else
            text += paymentList(payments.counted, sum) + u" = " + money(result[2]) + u".";
    }
    // Repeats are joined by commas, not pluses, because they are no part of the total above.
    if (!payments.repeated.empty())
        text += u'\n' + uiText("whyRepeats") + u": " + paymentList(payments.repeated, u", ") + u".";
    // Without an invoice there is no billed amount to compare with, so no closing line about the
    // balance follows.
    if (billed == nullptr) return text;
    // At most one balance is worded, the amount due first. Billed 80 000 and counted 50 000 give
    // 80 000 − 50 000 = 30 000 due; an overpayment swaps the operands so that the result stays
    // positive; two zeros mean settled.
    if (!isZero(result[3]))
        text += u'\n' + uiText("whyDue") + u": " + number(result[1]) + u" − " + number(result[2]) +
                u" = " + money(result[3]) + u".";
    else if (!isZero(result[4]))
        text += u'\n' + uiText("whyOverpaid") + u": " + number(result[2]) + u" − " +
                number(result[1]) + u" = " + money(result[4]) + u".";
    else
        text += u'\n' + uiText("whySettled") + u".";
    return text;
}

std::u16string explainPayments(const DataModel& document, const Report& report, std::size_t row) {
    const std::u16string text = explainPaymentsLines(document, report, row);
    std::vector<std::u16string> lines;
    std::size_t start = 0;
    // Cuts the text at its line feeds so that each statement is bound on its own; the last one has
    // no line feed after it and is added below the loop.
    for (std::size_t end; (end = text.find(u'\n', start)) != std::u16string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return statements(lines);
}

// A task as the explanation names it: its ID and, in brackets, its name.
std::u16string taskName(const ReportRow& task) {
    return displayText(task[0]) + u" (" + displayText(task[1]) + u")";
}

std::u16string explainPlan(const DataModel& document, const Report& report, std::size_t row) {
    const ReportRow result = reportCells(report, row, 5);
    const std::vector<Row>& tasks = document.tables[0];
    // Also checks that this row exists in the task table, has four cells and carries the same ID,
    // which the reads of tasks[row] below rely on.
    const TaskFacts facts = taskFacts(document, report, row);
    std::vector<std::u16string> names;

    std::vector<std::u16string> lines{uiText("whyFirstDay") + u": "};
    if (facts.latest.empty()) {
        lines[0] += number(result[2]) + u" (" + uiText("whyNoPredecessors") + u").";
    } else {
        for (std::size_t p : facts.latest) names.push_back(taskName(reportCells(report, p, 5)));
        // Counts the predecessors the task lists, not only the latest ones, so that a sole
        // predecessor is worded differently from the latest of several. A tie takes precedence
        // over both wordings.
        const std::size_t listed = split(tasks[row][3], ',').size();
        const char* before = facts.latest.size() > 1 ? "whyAfterTieBefore"
                             : listed == 1           ? "whyAfterOnlyBefore"
                                                     : "whyAfterBefore";
        const char* after = facts.latest.size() > 1 ? "whyAfterTieAfter"
                            : listed == 1           ? "whyAfterOnlyAfter"
                                                    : "whyAfterAfter";
        // Tied predecessors end on the same day, so the first stands for all: an end on day 5
        // gives 5 + 1 = 6.
        const ReportRow latest = reportCells(report, facts.latest.front(), 5);
        lines[0] += uiText(before) + taskList(names) + uiText(after) + u": " + number(latest[3]) +
                    u" + 1 = " + number(result[2]) + u".";
    }
    // The first day is itself a working day, hence the − 1: a start on day 6 with a length of 3
    // ends on day 8.
    lines.push_back(uiText("whyLastDay") + u": " + number(result[2]) + u" + " +
                    number(tasks[row][2]) + u" − 1 = " + number(result[3]) + u".");

    // What bounds the slack: the successors that leave the least room, or the project's end.
    if (facts.tightest.empty()) {
        require(!report.totals.empty(), "bad totals");
        lines.push_back(uiText("whySlack") + u": " + uiText("whyProjectEnd") + u".");
        lines.push_back(uiText("whyProjectEndFormula") + u": " + number(report.totals[0]) + u" − " +
                        number(result[3]) + u" = " + number(result[4]) + u".");
    } else {
        // The list still holds the predecessors' names, which would otherwise be listed among the
        // successors.
        names.clear();
        for (std::size_t t : facts.tightest) names.push_back(taskName(reportCells(report, t, 5)));
        const bool tie = names.size() > 1;
        lines.push_back(uiText("whySlack") + u": " +
                        uiText(tie ? "whyPushTieBefore" : "whyPushBefore") + taskList(names) +
                        uiText(tie ? "whyPushTieAfter" : "whyPushAfter") + u".");
        const ReportRow after = reportCells(report, facts.tightest.front(), 5);
        // Tied successors leave equal room but may differ in first day and slack, so the formula
        // names the one whose figures it uses.
        const std::u16string formula = tie ? uiText("whyPushTieFormulaBefore") + names.front() +
                                                 uiText("whyPushTieFormulaAfter")
                                           : uiText("whyPushFormula");
        // A successor starting on day 10 with a slack of 2 lets this task end by day 11; if it
        // ends on day 8, its slack is 10 − 1 + 2 − 8 = 3.
        lines.push_back(formula + u": " + number(after[2]) + u" − 1 + " + number(after[4]) +
                        u" − " + number(result[3]) + u" = " + number(result[4]) + u".");
    }
    lines.push_back(facts.critical ? uiText("whyCritical") : uiText("whyNotCritical"));
    return statements(lines);
}

}  // namespace

TaskFacts taskFacts(const DataModel& document, const Report& report, std::size_t row) {
    const ReportRow result = reportCells(report, row, 5);
    const std::vector<Row>& tasks = document.tables[0];
    // Equal row counts let one index serve both the task table and the report, so the indexes
    // gathered below can be used on either.
    require(tasks.size() == report.rowCount() && row < tasks.size() && tasks[row].size() == 4 &&
                tasks[row][0] == result[0],
            "report does not fit the document");
    TaskFacts facts;
    facts.critical = criticalTask(result);

    // The first day follows the predecessors that end last.
    if (tasks[row][3] != "-") {
        // The keys are views of the document's own ID cells, so the map copies no text.
        std::unordered_map<std::string_view, std::size_t> index;
        for (std::size_t t = 0; t < tasks.size(); ++t) index.emplace(tasks[t][0], t);
        std::int64_t last = 0;
        for (const std::string& id : split(tasks[row][3], ',')) {
            const auto found = index.find(id);
            require(found != index.end(), "unknown predecessor");
            const std::int64_t ends = valueOf(reportCells(report, found->second, 5)[3]);
            // A later end discards those gathered so far, an equal one joins them: ends 4, 7, 7
            // leave the second and third. The empty list marks that nothing has been compared yet,
            // so the starting value of last plays no part.
            if (facts.latest.empty() || ends > last) {
                facts.latest.assign(1, found->second);
                last = ends;
            } else if (ends == last) {
                facts.latest.push_back(found->second);
            }
        }
    }

    // The latest end the successors allow: their first day − 1 + their slack, the least of it.
    std::int64_t room = 0;
    // Tasks name only their predecessors, so successors are found by searching every task's list
    // for this ID. When none has it, the list stays empty and the project's end bounds the slack.
    for (std::size_t t = 0; t < tasks.size(); ++t) {
        if (tasks[t][3] == "-") continue;
        for (const std::string& id : split(tasks[t][3], ','))
            if (id == tasks[row][0]) {
                const ReportRow after = reportCells(report, t, 5);
                const std::int64_t its = valueOf(after[2]) - 1 + valueOf(after[4]);
                // The mirror of the search above, keeping the smallest value: rooms of 11, 9, 9
                // leave the last two.
                if (facts.tightest.empty() || its < room) {
                    facts.tightest.assign(1, t);
                    room = its;
                } else if (its == room) {
                    facts.tightest.push_back(t);
                }
            }
    }
    return facts;
}

std::u16string explainReportRow(const DataModel& document, const Report& report, std::size_t row) {
    // The tool in force decides how the cells are read, so it has to be the one that made the
    // report.
    switch (currentTool) {
        case ToolKind::Stock:
            return explainStock(document, report, row);
        case ToolKind::Payments:
            return explainPayments(document, report, row);
        case ToolKind::Plan:
            return explainPlan(document, report, row);
    }
    return {};
}

ExplanationBoxLayout explanationBoxLayout(int textWidth, int textHeight, int widest) {
    constexpr int margin = 20, icon = 32, gap = 16, buttonWidth = 96, buttonHeight = 30;
    ExplanationBoxLayout box;
    // A text wider than the limit gets the limit, as its lines wrap there; a width of zero or less
    // becomes 1.
    const int width = std::max(1, std::min(textWidth, widest));
    box.icon = {margin, margin, icon, icon};
    // At least as tall as the icon, so that the button below clears both even for a single line.
    box.text = {margin + icon + gap, margin, width, std::max(textHeight, icon)};
    box.clientWidth = box.text.x + width + margin;
    const int buttonTop = box.text.y + box.text.height + gap;
    // Placed from the right edge. A text of 300 by 50 starts at x 68 and makes the box 388 wide;
    // the button then lies at x 272, y 86, and the box is 136 high.
    box.ok = {box.clientWidth - margin - buttonWidth, buttonTop, buttonWidth, buttonHeight};
    box.clientHeight = buttonTop + buttonHeight + margin;
    return box;
}
