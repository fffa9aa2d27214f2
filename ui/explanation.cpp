#include "ui/explanation.h"

#include <charconv>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "texts/dictionary.h"
#include "texts/tools.h"
#include "ui/number_format.h"

namespace {

// A whole-number cell as the report list shows it. An input cell may carry leading zeros,
// which the scripts read away (007 is 7), so they go before grouping.
std::u16string number(std::string_view cell) {
    std::size_t zeros = 0;
    while (zeros + 1 < cell.size() && cell[zeros] == '0') ++zeros;
    return formatGrouped(cell.substr(zeros));
}

std::u16string money(std::string_view cell) { return number(cell) + u" ₸"; }

// A cell's value, to compare rows by; the scripts write plain digits.
std::int64_t valueOf(std::string_view cell) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    require(error == std::errc{} && end == cell.data() + cell.size(), "bad report cell");
    return value;
}

bool isZero(std::string_view cell) { return cell.find_first_not_of('0') == std::string_view::npos; }

// The report row's cells, checked to be as many as the tool writes.
ReportRow reportCells(const Report& report, std::size_t row, std::size_t count) {
    require(row < report.rowCount(), "no such report row");
    const ReportRow cells = report.row(row);
    require(cells.size() == count, "bad report row");
    return cells;
}

std::u16string explainStock(const DataModel& document, const Report& report, std::size_t row) {
    const ReportRow result = reportCells(report, row, 5);
    const std::vector<Row>& products = document.tables[0];
    require(row < products.size() && products[row].size() == 6 && products[row][0] == result[0],
            "report does not fit the document");
    const Row& product = products[row];
    const std::u16string target = number(result[1]), onHand = number(product[1]),
                         packSize = number(product[4]);
    std::u16string text = uiText("whyTarget") + u": " + number(product[2]) + u" × (" +
                          number(product[3]) + u" + " + number(document.safetyDays) + u") = " +
                          target + u".";
    if (isZero(result[3]))
        return text + u'\n' + uiText("whyCovered") + u" (" + onHand + u" ≥ " + target + u").";
    text += u'\n' + uiText("whyPacks") + u": (" + target + u" − " + onHand + u") ÷ " + packSize +
            u" → " + number(result[2]) + u".";
    text += u'\n' + uiText("whyUnits") + u": " + number(result[2]) + u" × " + packSize + u" = " +
            number(result[3]) + u".";
    text += u'\n' + uiText("whyCost") + u": " + number(result[3]) + u" × " + money(product[5]) +
            u" = " + money(result[4]) + u".";
    return text;
}

// The payments of one invoice ID: those counted (the first row of each payment ID) and the
// repeats left out (a later row with that payment ID; in a calculated document it has the same
// invoice and amount, or the script would have refused it).
struct InvoicePayments {
    std::vector<const Row*> counted, repeated;
};

InvoicePayments paymentsOf(const DataModel& document, std::string_view invoice) {
    InvoicePayments found;
    std::unordered_set<std::string_view> seen;
    for (const Row& payment : document.tables[1]) {
        require(payment.size() == 3, "bad payment row");
        const bool first = seen.insert(payment[0]).second;
        if (payment[1] == invoice) (first ? found.counted : found.repeated).push_back(&payment);
    }
    return found;
}

// "P1 (50 000 ₸)" for each of the first listedPayments payments, joined by the separator, and
// how many more there are.
std::u16string paymentList(const std::vector<const Row*>& payments, const char16_t* separator) {
    std::u16string text;
    for (std::size_t i = 0; i < payments.size() && i < listedPayments; ++i) {
        if (i > 0) text += separator;
        text += displayText((*payments[i])[0]) + u" (" + money((*payments[i])[2]) + u")";
    }
    if (payments.size() > listedPayments)
        text += separator + uiText("whyMore") + u" " +
                formatGrouped(std::to_string(payments.size() - listedPayments));
    return text;
}

std::u16string explainPayments(const DataModel& document, const Report& report, std::size_t row) {
    const ReportRow result = reportCells(report, row, 6);
    const std::string_view invoice = result[0];
    const Row* billed = nullptr;
    for (const Row& candidate : document.tables[0])
        if (candidate.size() == 2 && candidate[0] == invoice) billed = &candidate;
    const InvoicePayments payments = paymentsOf(document, invoice);
    std::u16string text;
    if (billed == nullptr) {
        // A row of payments under an invoice ID that no invoice has.
        text = uiText("whyNoInvoice") + u": " + displayText(invoice) + u".\n" + uiText("whyHeld") +
               u": " + paymentList(payments.counted, u" + ") + u" = " + money(result[5]) + u".";
    } else {
        text =
            uiText("whyBilled") + u": " + money(result[1]) + u".\n" + uiText("whyCounted") + u": ";
        if (payments.counted.empty())
            text += uiText("whyNone") + u".";
        else
            text += paymentList(payments.counted, u" + ") + u" = " + money(result[2]) + u".";
    }
    if (!payments.repeated.empty())
        text += u'\n' + uiText("whyRepeats") + u": " + paymentList(payments.repeated, u", ") + u".";
    if (billed == nullptr) return text;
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

// A task as the explanation names it: its ID and, in brackets, its name.
std::u16string taskName(const ReportRow& task) {
    return displayText(task[0]) + u" (" + displayText(task[1]) + u")";
}

std::u16string explainPlan(const DataModel& document, const Report& report, std::size_t row) {
    const ReportRow result = reportCells(report, row, 5);
    const std::vector<Row>& tasks = document.tables[0];
    require(
        tasks.size() == report.rowCount() && tasks[row].size() == 4 && tasks[row][0] == result[0],
        "report does not fit the document");
    std::unordered_map<std::string_view, std::size_t> index;
    for (std::size_t t = 0; t < tasks.size(); ++t) index.emplace(tasks[t][0], t);

    // The predecessor that finishes last (the first listed of those that tie) sets the first
    // day.
    std::u16string text = uiText("whyFirstDay") + u": ";
    const std::string& predecessors = tasks[row][3];
    if (predecessors == "-") {
        text += number(result[2]) + u" (" + uiText("whyNoPredecessors") + u").";
    } else {
        std::size_t latest = 0;
        bool any = false;
        for (const std::string& id : split(predecessors, ',')) {
            const auto found = index.find(id);
            require(found != index.end(), "unknown predecessor");
            const std::size_t p = found->second;
            if (!any ||
                valueOf(reportCells(report, p, 5)[3]) > valueOf(reportCells(report, latest, 5)[3]))
                latest = p;
            any = true;
        }
        const ReportRow before = reportCells(report, latest, 5);
        text += uiText("whyAfterBefore") + taskName(before) + uiText("whyAfterAfter") + u": " +
                number(before[3]) + u" + 1 = " + number(result[2]) + u".";
    }
    text += u'\n' + uiText("whyLastDay") + u": " + number(result[2]) + u" + " +
            number(tasks[row][2]) + u" − 1 = " + number(result[3]) + u".";

    // The successor with the least room (its first day − 1 + its slack; the first in the table
    // of those that tie) bounds the slack; without successors, the end of the project does.
    bool bounded = false;
    std::size_t nearest = 0;
    std::int64_t room = 0;
    for (std::size_t t = 0; t < tasks.size(); ++t) {
        if (tasks[t][3] == "-") continue;
        for (const std::string& id : split(tasks[t][3], ','))
            if (id == tasks[row][0]) {
                const ReportRow after = reportCells(report, t, 5);
                const std::int64_t its = valueOf(after[2]) - 1 + valueOf(after[4]);
                if (!bounded || its < room) nearest = t, room = its;
                bounded = true;
            }
    }
    text += u'\n' + uiText("whySlack") + u": ";
    if (bounded) {
        const ReportRow after = reportCells(report, nearest, 5);
        text += uiText("whyPushBefore") + taskName(after) + uiText("whyPushAfter") + u": " +
                number(after[2]) + u" − 1 + " + number(after[4]) + u" − " + number(result[3]) +
                u" = " + number(result[4]) + u".";
    } else {
        require(!report.totals.empty(), "bad totals");
        text += uiText("whyProjectEnd") + u": " + number(report.totals[0]) + u" − " +
                number(result[3]) + u" = " + number(result[4]) + u".";
    }
    text += u'\n' + (isZero(result[4]) ? uiText("whyCritical") : uiText("whyNotCritical"));
    return text;
}

}  // namespace

std::u16string explainReportRow(const DataModel& document, const Report& report, std::size_t row) {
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
