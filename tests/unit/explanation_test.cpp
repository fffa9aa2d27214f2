// Why a report row holds its numbers: the explanations of the real scripts' reports. The
// numbers an explanation shows, combined as its words say, must give the report's own cells,
// for every row of a thousand random documents per tool and in every language; a table of
// edge cases and the samples' first rows pin the wording.
#include "ui/explanation.h"

#include <algorithm>
#include <map>
#include <set>

#include "files/tsv.h"
#include "python_runtime_test.h"
#include "tests/explanation_samples.h"
#include "ui/context_menu.h"
#include "ui_test_support.h"

namespace {

// The tool's real script, run by a runtime of the test's own.
struct RealScript {
    // Order matters: members are built from top to bottom and destroyed in reverse. The tool is
    // current before the script is loaded, and the runtime is gone before the folder it was loaded
    // from.
    ToolScope scope;
    TempRuntime folder;
    PythonRuntime runtime;

    // Reads the script from the source tree by the tool's key, so the test runs the same file that
    // is kept there. The checks are not fatal because a constructor cannot use ASSERT.
    explicit RealScript(ToolKind tool) : scope(tool) {
        const std::string script = readBytes(fs::path(ORVEL_SOURCE_DIR) / "scripts" /
                                             (std::string(toolKey(tool)) + ".py"));
        EXPECT_FALSE(script.empty());
        EXPECT_TRUE(loadPythonRuntimeFrom(runtime, folder.text(), script));
    }

    // Can be called again and again on one loaded runtime, which is what lets a test go through a
    // thousand documents without starting Python for each.
    Report calculate(const DataModel& document) const {
        return calculateReportWith(runtime, document);
    }
};

// Splits at line feeds and keeps the rest after the last one, so the result has at least one
// element, even for an empty text. The callers rely on that when they read the first line without
// asking for the count.
std::vector<std::u16string> linesOf(const std::u16string& text) {
    std::vector<std::u16string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(u'\n', start)) != std::u16string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

// A line's text after a dictionary piece that must begin it; empty when it does not.
std::optional<std::u16string> after(const std::u16string& line, const std::u16string& piece) {
    // Nothing at all means that the line does not begin with the piece; an empty text means that
    // it does and ends there. Callers test the optional, not the text.
    if (!line.starts_with(piece)) return std::nullopt;
    return line.substr(piece.size());
}

// A text's grouped numbers read back (each "#" in its shape), in the current language's
// grouping. A digit right after a letter, digit, "_" or "-" belongs to an ID and stays.
struct Shape {
    // In English "5 × 2,400 ₸ = 12,000 ₸." gives the shape "# × # ₸ = # ₸." and the numbers 5,
    // 2400 and 12000, in the order they stand.
    std::u16string shape;
    std::vector<std::int64_t> numbers;
};

// Walks through the text once, copying characters to the shape and replacing each free-standing
// number by "#". The wording and the values can then be checked separately.
Shape shapeOf(std::u16string_view text) {
    const char16_t separator = currentLanguage == Language::English ? u',' : u' ';
    // Answers false past the end of the text, so the lookahead below can ask about the next four
    // positions without checks of its own.
    auto digit = [&](std::size_t i) {
        return i < text.size() && text[i] >= u'0' && text[i] <= u'9';
    };
    auto idPart = [](char16_t c) {
        return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
               c == u'_' || c == u'-';
    };
    Shape result;
    // The loop has no step of its own: a copied character moves it by one, a number by all its
    // digits and separators.
    for (std::size_t i = 0; i < text.size();) {
        // Keeps IDs whole. In "Q10" the 1 follows a letter and the 0 follows a digit, so both are
        // copied; in "INV-1001" the hyphen has the same effect on the first digit.
        if (!digit(i) || (i > 0 && idPart(text[i - 1]))) {
            result.shape += text[i++];
            continue;
        }
        std::int64_t value = 0;
        for (;;) {
            while (digit(i)) value = value * 10 + (text[i++] - u'0');
            // A separator belongs to the number only when exactly three digits follow. In "2,400"
            // the comma is skipped and the value grows from 2 to 2400; a space or comma before a
            // longer or shorter run of digits ends the number.
            if (i < text.size() && text[i] == separator && digit(i + 1) && digit(i + 2) &&
                digit(i + 3) && !digit(i + 4)) {
                ++i;
                continue;
            }
            break;
        }
        result.shape += u'#';
        result.numbers.push_back(value);
    }
    return result;
}

// Reads a cell as a decimal number, so "051" equals 51. A cell that does not begin with a number
// makes stoll throw, which fails the test.
std::int64_t valueOf(std::string_view cell) { return std::stoll(std::string(cell)); }

// Asserts that the text has the shape and gives its numbers.
std::vector<std::int64_t> numbersOf(std::u16string_view text, std::u16string_view shape) {
    const Shape read = shapeOf(text);
    // Both sides are turned into UTF-8 so that a failure prints them readably, along with the text
    // they were taken from.
    EXPECT_EQ(toUtf8(read.shape), toUtf8(std::u16string(shape))) << toUtf8(std::u16string(text));
    std::vector<std::int64_t> numbers = read.numbers;
    // Gives as many numbers as the expected shape has marks, filling up with zeros. Callers can
    // index the result even after a mismatch, which has already been recorded as a failure.
    numbers.resize(std::count(shape.begin(), shape.end(), u'#'));
    return numbers;
}

// Checks one stock explanation against three sources: its numbers must be those of the document,
// its arithmetic must hold, and its results must be the report's cells. It has two lines when the
// stock covers the target and four when something is ordered.
void checkStockRow(const DataModel& document, const Report& report, std::size_t r) {
    const std::vector<std::u16string> lines = linesOf(explainReportRow(document, report, r));
    // Relies on the report keeping the order of the document: row r of one describes product r of
    // the other.
    const Row& product = document.tables[0][r];
    const ReportRow cells = report.row(r);
    const std::int64_t target = valueOf(cells[1]), packs = valueOf(cells[2]),
                       units = valueOf(cells[3]), cost = valueOf(cells[4]);
    auto rest = after(lines[0], uiText("whyTarget") + u": ");
    ASSERT_TRUE(rest);
    std::vector<std::int64_t> n = numbersOf(*rest, u"# × (# + #) = #.");
    EXPECT_EQ(n[0], valueOf(product[2]));
    EXPECT_EQ(n[1], valueOf(product[3]));
    EXPECT_EQ(n[2], valueOf(document.safetyDays));
    // With daily use 7, lead time 5 and safety 3 this is 7 × (5 + 3) = 56, which must also be the
    // report's target.
    EXPECT_EQ(n[0] * (n[1] + n[2]), n[3]);
    EXPECT_EQ(n[3], target);
    // The second line decides the form. The covered one ends the explanation, so the report must
    // then order nothing: no packs, no units, no cost.
    if (auto covered = after(lines[1], uiText("whyCovered"))) {
        ASSERT_EQ(lines.size(), 2u);
        n = numbersOf(*covered, u" (# ≥ #).");
        EXPECT_EQ(n[0], valueOf(product[1]));
        EXPECT_EQ(n[1], target);
        EXPECT_GE(n[0], n[1]);
        EXPECT_EQ(packs, 0);
        EXPECT_EQ(units, 0);
        EXPECT_EQ(cost, 0);
        return;
    }
    ASSERT_EQ(lines.size(), 4u);
    rest = after(lines[1], uiText("whyPacks") + u": ");
    ASSERT_TRUE(rest);
    n = numbersOf(*rest, u"(# − #) ÷ # → #.");
    EXPECT_EQ(n[0], target);
    EXPECT_EQ(n[1], valueOf(product[1]));
    EXPECT_EQ(n[2], valueOf(product[4]));
    EXPECT_GT(n[0], n[1]);
    // Division that rounds up in whole numbers. For target 56, 51 on hand and packs of 5: (5 + 5 -
    // 1) / 5 = 1, exactly one pack; for 11 and 0 on hand: (11 + 5 - 1) / 5 = 3.
    EXPECT_EQ((n[0] - n[1] + n[2] - 1) / n[2], n[3]);  // rounded up
    EXPECT_EQ(n[3], packs);
    // Kept because n is overwritten by the next line's numbers, where the same pack size must
    // appear again.
    const std::int64_t packSize = n[2];
    rest = after(lines[2], uiText("whyUnits") + u": ");
    ASSERT_TRUE(rest);
    n = numbersOf(*rest, u"# × # = #.");
    EXPECT_EQ(n[0], packs);
    EXPECT_EQ(n[1], packSize);
    EXPECT_EQ(n[0] * n[1], n[2]);
    EXPECT_EQ(n[2], units);
    rest = after(lines[3], uiText("whyCost") + u": ");
    ASSERT_TRUE(rest);
    // Price and cost have the currency sign in the shape, so a missing one fails even when the
    // figures are right.
    n = numbersOf(*rest, u"# × # ₸ = # ₸.");
    EXPECT_EQ(n[0], units);
    EXPECT_EQ(n[1], valueOf(product[5]));
    EXPECT_EQ(n[0] * n[1], n[2]);
    EXPECT_EQ(n[2], cost);
}

// A listing of payments: "ID (amount ₸)" items joined by the separator, perhaps ending in
// "another N".
struct Listing {
    // Payment IDs with their amounts, in the order in which the text names them.
    std::vector<std::pair<std::string, std::int64_t>> payments;
    // How many payments the text only counts; 0 when it names them all.
    std::int64_t more = 0;
};

// Cuts the text at the separator and reads each item as a payment or as the closing count. For "X
// (5 ₸) + another 2" it gives one payment of 5 and two more.
Listing listingOf(const std::u16string& text, const std::u16string& separator) {
    Listing listing;
    std::size_t start = 0;
    for (;;) {
        // Without a further separator this is npos, and substr then takes everything to the end of
        // the text.
        const std::size_t end = text.find(separator, start);
        const std::u16string item = text.substr(start, end - start);
        // Tested before the bracket is looked for, because the closing count has none and would
        // otherwise be reported as a malformed payment.
        if (auto more = after(item, uiText("whyMore") + u" ")) {
            listing.more = numbersOf(*more, u"#")[0];
            EXPECT_EQ(end, std::u16string::npos) << "another N comes last";
        } else {
            const std::size_t bracket = item.find(u" (");
            EXPECT_NE(bracket, std::u16string::npos) << toUtf8(item);
            // Stops at a malformed item: cutting the text at npos in the next statement would
            // throw and hide the message above.
            if (bracket == std::u16string::npos) return listing;
            listing.payments.emplace_back(toUtf8(item.substr(0, bracket)),
                                          numbersOf(item.substr(bracket), u" (# ₸)")[0]);
        }
        if (end == std::u16string::npos) return listing;
        start = end + separator.size();
    }
}

// The payments of an invoice ID as the test reads the rule: the first row of each payment ID
// counts, a later one is a repeat.
struct Expected {
    // Payment IDs and amounts in the order of the payments table. An explanation must keep that
    // order, since the listings are compared item by item.
    std::vector<std::pair<std::string, std::int64_t>> counted, repeated;
};

Expected expectedPayments(const DataModel& document, const std::string& invoice) {
    Expected expected;
    // Holds the IDs from the whole table, not just this invoice's. The ID is therefore entered
    // before the invoice is compared; doing it after would miss a repeat whose first row names
    // another invoice.
    std::set<std::string> seen;
    for (const Row& p : document.tables[1]) {
        const bool first = seen.insert(p[0]).second;
        if (p[1] == invoice)
            (first ? expected.counted : expected.repeated).emplace_back(p[0], valueOf(p[2]));
    }
    return expected;
}

// The listed payments are the first of the expected ones, and the rest are counted.
void expectListing(const Listing& listing,
                   const std::vector<std::pair<std::string, std::int64_t>>& expected) {
    // At most listedPayments are written out. With the eight that the edge cases show, ten
    // payments give eight names and 10 - 8 = 2 as the remainder.
    const std::size_t shown = std::min(expected.size(), listedPayments);
    EXPECT_EQ(listing.payments,
              decltype(listing.payments)(expected.begin(), expected.begin() + shown));
    EXPECT_EQ(listing.more, static_cast<std::int64_t>(expected.size() - shown));
}

// Adds up the named payments only, so it equals the stated total only when the listing leaves none
// to a count. Callers check that first.
std::int64_t sumOf(const Listing& listing) {
    std::int64_t sum = 0;
    for (const auto& payment : listing.payments) sum += payment.second;
    return sum;
}

// Checks one payments row; gives the number of repeats its explanation names.
std::int64_t checkPaymentsRow(const DataModel& document, const Report& report, std::size_t r) {
    // The explanation is read from top to bottom with a cursor, as lines may be absent: billed and
    // counted, or the unknown ID and what is held under it; then perhaps repeats; then, for a
    // known invoice, one closing line.
    const std::vector<std::u16string> lines = linesOf(explainReportRow(document, report, r));
    const ReportRow cells = report.row(r);
    const std::string invoice(cells[0]);
    const std::int64_t billed = valueOf(cells[1]), paid = valueOf(cells[2]),
                       due = valueOf(cells[3]), overpaid = valueOf(cells[4]),
                       unmatched = valueOf(cells[5]);
    const Expected expected = expectedPayments(document, invoice);
    // A report row may stand for an ID that occurs only in payments. Whether it is among the
    // invoices decides which form the explanation must have.
    const bool known = std::any_of(document.tables[0].begin(), document.tables[0].end(),
                                   [&](const Row& row) { return row[0] == invoice; });
    std::size_t line = 0;
    // Reads the cursor's line as a listing with its total and moves on. A line of another form
    // gives an empty listing and -1, so that the caller's comparison of the total fails too and
    // nothing is read from an empty optional.
    auto listed = [&](const std::u16string& piece, const auto& payments) {
        // The cursor moves before anything is checked, hence line - 1 in the message below. Going
        // past the last line makes at() throw, which fails the test without reading outside the
        // vector.
        const auto rest = after(lines.at(line++), piece + u": ");
        // The total follows the last equals sign, so the search runs from the end.
        const std::size_t equals = rest ? rest->rfind(u" = ") : std::u16string::npos;
        EXPECT_NE(equals, std::u16string::npos) << toUtf8(lines.at(line - 1));
        if (equals == std::u16string::npos) return std::pair{Listing{}, std::int64_t{-1}};
        const Listing listing = listingOf(rest->substr(0, equals), u" + ");
        expectListing(listing, payments);
        return std::pair{listing, numbersOf(rest->substr(equals), u" = # ₸.")[0]};
    };
    if (!known) {
        EXPECT_EQ(lines.at(line++), uiText("whyNoInvoice") + u": " + toWide(invoice) + u".");
        const auto [listing, total] = listed(uiText("whyHeld"), expected.counted);
        EXPECT_EQ(total, unmatched);
        // The sum can be checked here only if every payment is named; with a remainder, the
        // comparison with the report's cell above still covers the total.
        if (listing.more == 0) {
            EXPECT_EQ(sumOf(listing), unmatched);
        }
        // These amounts belong to an invoice, and there is none under this ID, so the report has
        // to leave them at 0.
        EXPECT_EQ(billed + paid + due + overpaid, 0);
    } else {
        auto rest = after(lines.at(line++), uiText("whyBilled") + u": ");
        EXPECT_TRUE(rest);
        EXPECT_EQ(numbersOf(*rest, u"# ₸.")[0], billed);
        // The line for an invoice without payments, compared whole. It has no equals sign and so
        // cannot go through the listing code.
        const std::u16string none = uiText("whyCounted") + u": " + uiText("whyNone") + u".";
        if (lines.at(line) == none) {
            ++line;
            EXPECT_TRUE(expected.counted.empty());
            EXPECT_EQ(paid, 0);
        } else {
            const auto [listing, total] = listed(uiText("whyCounted"), expected.counted);
            EXPECT_EQ(total, paid);
            if (listing.more == 0) {
                EXPECT_EQ(sumOf(listing), paid);
            }
        }
        EXPECT_EQ(unmatched, 0);
    }
    std::int64_t repeats = 0;
    if (line < lines.size()) {
        // The line is optional: the cursor moves only if it is there. If it is missing although
        // repeats exist, the count compared below differs.
        if (auto rest = after(lines[line], uiText("whyRepeats") + u": ")) {
            ++line;
            EXPECT_TRUE(rest->ends_with(u"."));
            // The full stop is cut off first, or the last item would not match its shape. The
            // separator is a comma with a space, so the grouping comma in "6,000" does not split
            // an amount.
            const Listing listing = listingOf(rest->substr(0, rest->size() - 1), u", ");
            expectListing(listing, expected.repeated);
            repeats = static_cast<std::int64_t>(listing.payments.size()) + listing.more;
        }
    }
    EXPECT_EQ(repeats, static_cast<std::int64_t>(expected.repeated.size()));
    if (!known) {
        // An unknown ID has no balance to explain, so nothing may follow.
        EXPECT_EQ(line, lines.size());
        return repeats;
    }
    // Exactly one line must remain for a known invoice: due, overpaid or settled.
    EXPECT_EQ(line + 1, lines.size());
    const std::u16string& last = lines.at(line);
    if (auto rest = after(last, uiText("whyDue") + u": ")) {
        // Billed 500 and paid 0 read "500 − 0 = 500 ₸.". The overpaid form below swaps the first
        // two, so that its result is positive as well.
        const std::vector<std::int64_t> n = numbersOf(*rest, u"# − # = # ₸.");
        EXPECT_EQ(n[0], billed);
        EXPECT_EQ(n[1], paid);
        EXPECT_EQ(n[0] - n[1], n[2]);
        EXPECT_EQ(n[2], due);
        EXPECT_EQ(overpaid, 0);
    } else if (auto over = after(last, uiText("whyOverpaid") + u": ")) {
        const std::vector<std::int64_t> n = numbersOf(*over, u"# − # = # ₸.");
        EXPECT_EQ(n[0], paid);
        EXPECT_EQ(n[1], billed);
        EXPECT_EQ(n[0] - n[1], n[2]);
        EXPECT_EQ(n[2], overpaid);
        EXPECT_EQ(due, 0);
    } else {
        // Neither difference is given, so the two amounts must be equal and both balance cells 0.
        EXPECT_EQ(last, uiText("whySettled") + u".");
        EXPECT_EQ(paid, billed);
        EXPECT_EQ(due + overpaid, 0);
    }
    return repeats;
}

// "ID (name)" followed by the piece, at the start of the text: the ID, and the text after it.
std::pair<std::string, std::u16string> namedTask(const std::u16string& text,
                                                 const std::u16string& piece) {
    // The piece marks where the task's name ends. The name itself is not returned; callers look
    // the task up by its ID.
    const std::size_t end = text.find(piece);
    const std::size_t bracket = text.find(u" (");
    EXPECT_TRUE(end != std::u16string::npos && bracket < end) << toUtf8(text);
    // Without a match an empty ID is returned, which the callers then fail to find among the
    // tasks.
    if (end == std::u16string::npos || bracket >= end) return {};
    return {toUtf8(text.substr(0, bracket)), text.substr(end + piece.size())};
}

// Checks the four lines of a plan row: first day, last day, slack and whether the task is
// critical. Where the text names another task, that task must be a real neighbour and also the one
// that sets the limit, not just a neighbour whose numbers happen to add up.
void checkPlanRow(const DataModel& document, const Report& report, std::size_t r) {
    const std::vector<std::u16string> lines = linesOf(explainReportRow(document, report, r));
    ASSERT_EQ(lines.size(), 4u);
    const std::vector<Row>& tasks = document.tables[0];
    // Leads from a task's ID to its row, the same in the document and the report, so that the
    // figures of a named neighbour can be looked up.
    std::map<std::string, std::size_t> index;
    for (std::size_t t = 0; t < tasks.size(); ++t) index[tasks[t][0]] = t;
    // Reads a cell of any row, since the figures of neighbouring tasks are needed too. Column 2 is
    // the first day, 3 the last day, 4 the slack.
    auto cell = [&](std::size_t row, std::size_t column) {
        return valueOf(report.row(row)[column]);
    };
    const std::int64_t first = cell(r, 2), last = cell(r, 3), slack = cell(r, 4);

    auto rest = after(lines[0], uiText("whyFirstDay") + u": ");
    ASSERT_TRUE(rest);
    // A lone "-" stands for no predecessors; splitting it would give a task with that ID.
    const std::vector<std::string> predecessors =
        tasks[r][3] == "-" ? std::vector<std::string>{} : split(tasks[r][3], ',');
    if (predecessors.empty()) {
        // The dictionary text is put into the shape as it is, so words and number are checked in
        // one comparison. A task that waits for nothing starts on day 1.
        EXPECT_EQ(numbersOf(*rest, u"# (" + uiText("whyNoPredecessors") + u").")[0], first);
        EXPECT_EQ(first, 1);
    } else {
        rest = after(*rest, uiText("whyAfterBefore"));
        ASSERT_TRUE(rest);
        const auto [named, tail] = namedTask(*rest, uiText("whyAfterAfter") + u": ");
        ASSERT_TRUE(std::find(predecessors.begin(), predecessors.end(), named) !=
                    predecessors.end())
            << named;
        // If the named predecessor ends on day 2, the text reads "2 + 1 = 3." and the task starts
        // on day 3.
        const std::vector<std::int64_t> n = numbersOf(tail, u"# + # = #.");
        EXPECT_EQ(n[0], cell(index.at(named), 3));
        EXPECT_EQ(n[1], 1);
        EXPECT_EQ(n[0] + n[1], n[2]);
        EXPECT_EQ(n[2], first);
        // No predecessor may end later than the named one. When several end on the same day,
        // naming any of them passes.
        for (const std::string& p : predecessors)
            EXPECT_LE(cell(index.at(p), 3), n[0]);  // the latest
    }

    rest = after(lines[1], uiText("whyLastDay") + u": ");
    ASSERT_TRUE(rest);
    // The first day is itself a working day, hence the − 1: starting on day 3 with 3 days of work
    // gives 3 + 3 − 1 = 5.
    std::vector<std::int64_t> n = numbersOf(*rest, u"# + # − # = #.");
    EXPECT_EQ(n[0], first);
    EXPECT_EQ(n[1], valueOf(tasks[r][2]));
    EXPECT_EQ(n[2], 1);
    EXPECT_EQ(n[0] + n[1] - n[2], n[3]);
    EXPECT_EQ(n[3], last);

    // The document stores predecessors only, so the tasks that follow this one are found by
    // searching every other list for its ID.
    std::vector<std::size_t> successors;
    for (std::size_t t = 0; t < tasks.size(); ++t)
        if (tasks[t][3] != "-")
            for (const std::string& p : split(tasks[t][3], ','))
                if (p == tasks[r][0]) successors.push_back(t);
    rest = after(lines[2], uiText("whySlack") + u": ");
    ASSERT_TRUE(rest);
    // With no task after it, only the end of the project limits the delay. The first total is the
    // project's duration: 5 days and a last day of 3 leave a slack of 2.
    if (successors.empty()) {
        rest = after(*rest, uiText("whyProjectEnd") + u": ");
        ASSERT_TRUE(rest);
        n = numbersOf(*rest, u"# − # = #.");
        EXPECT_EQ(n[0], valueOf(report.totals[0]));
        EXPECT_EQ(n[1], last);
        EXPECT_EQ(n[0] - n[1], n[2]);
        EXPECT_EQ(n[2], slack);
    } else {
        rest = after(*rest, uiText("whyPushBefore"));
        ASSERT_TRUE(rest);
        const auto [named, tail] = namedTask(*rest, uiText("whyPushAfter") + u": ");
        ASSERT_TRUE(index.contains(named)) << named;
        const std::size_t s = index.at(named);
        ASSERT_TRUE(std::find(successors.begin(), successors.end(), s) != successors.end());
        // The successor's first day − 1 + its slack is the latest day this task may end. For first
        // day 3, slack 0 and this task's last day 2: 3 − 1 + 0 − 2 = 0.
        n = numbersOf(tail, u"# − # + # − # = #.");
        EXPECT_EQ(n[0], cell(s, 2));
        EXPECT_EQ(n[1], 1);
        EXPECT_EQ(n[2], cell(s, 4));
        EXPECT_EQ(n[3], last);
        EXPECT_EQ(n[0] - n[1] + n[2] - n[3], n[4]);
        EXPECT_EQ(n[4], slack);
        // The named successor must leave the least room of all. A tie is accepted, as the
        // comparison allows equality.
        for (std::size_t t : successors)  // the least room
            EXPECT_LE(n[0] - 1 + n[2], cell(t, 2) - 1 + cell(t, 4));
    }
    EXPECT_EQ(lines[3], slack == 0 ? uiText("whyCritical") : uiText("whyNotCritical"));
}

// A name and a number, made without GCC 12's false -Wrestrict warning for "literal" + string.
std::string named(const char* prefix, int number) {
    std::string name(prefix);
    name += std::to_string(number);
    return name;
}

// Random calculable documents, small enough to hit the edges often.
DataModel randomStock(std::mt19937& random) {
    // Both ends are included, so upTo(3) == 0 holds once in four draws. The bound must not be
    // negative.
    auto upTo = [&](int high) { return std::uniform_int_distribution<int>(0, high)(random); };
    DataModel document;
    // Mostly 0 to 6 days, and about once in four draws anything up to 365: small values reach the
    // covered case often, large ones give long grouped numbers.
    document.safetyDays = std::to_string(upTo(3) == 0 ? upTo(365) : upTo(6));
    const int products = 1 + upTo(7);
    for (int i = 0; i < products; ++i) {
        // A fifth of the products is forced to a daily use of 0, where the target is 0 and nothing
        // is ordered.
        const int use = upTo(4) == 0 ? 0 : upTo(40);
        std::string onHand = std::to_string(upTo(2) == 0 ? upTo(60) : upTo(999999) % 5000);
        if (upTo(9) == 0) onHand.insert(0, "00");  // the scripts read leading zeros away
        // Elements of a braced list are evaluated from left to right, so the draws are made in a
        // fixed order and the seed keeps giving the same document.
        document.tables[0].push_back({named("Item ", i), onHand, std::to_string(use),
                                      std::to_string(upTo(30)), std::to_string(1 + upTo(24)),
                                      std::to_string(upTo(3) == 0 ? upTo(9999999) : upTo(5000))});
    }
    return document;
}

DataModel randomPayments(std::mt19937& random) {
    auto upTo = [&](int high) { return std::uniform_int_distribution<int>(0, high)(random); };
    DataModel document;
    const int invoices = 1 + upTo(4);
    for (int i = 0; i < invoices; ++i)
        document.tables[0].push_back({named("N", i), std::to_string(1 + upTo(2000000))});
    // Now and then an invoice with more payments than an explanation lists.
    const int payments = upTo(5) == 0 ? 12 + upTo(10) : upTo(10);
    for (int p = 0; p < payments; ++p) {
        // Copies an earlier row whole, so ID, invoice and amount agree and the script must take it
        // for a repeat. It needs p > 0, as there is nothing to copy before the first payment.
        if (p > 0 && upTo(4) == 0) {
            document.tables[1].push_back(document.tables[1][static_cast<std::size_t>(upTo(p - 1))]);
            continue;
        }
        // About one payment in seven names an invoice X0 to X2 that does not exist. For the others
        // the index is halved half of the time, which heaps payments on the first invoices.
        const std::string invoice =
            upTo(6) == 0 ? named("X", upTo(2)) : named("N", upTo(invoices - 1) / (upTo(1) + 1));
        document.tables[1].push_back({named("P", p), invoice, std::to_string(1 + upTo(900000))});
    }
    return document;
}

DataModel randomPlan(std::mt19937& random) {
    auto upTo = [&](int high) { return std::uniform_int_distribution<int>(0, high)(random); };
    // Names in Latin, Russian and Kazakh letters and one with a space, since the explanations
    // quote them between brackets.
    const char* const names[] = {"Brief", "Дизайн", "Іске қосу", "Tests"};
    const int count = 1 + upTo(9);
    // Each task follows only tasks made before it, so no cycle arises; the table shows them in
    // another order.
    std::vector<Row> made;
    for (int t = 0; t < count; ++t) {
        std::string predecessors;
        // Each earlier task becomes a predecessor with a chance of one in three, so a task may
        // have none, one or several.
        for (int p = 0; p < t; ++p) {
            if (upTo(2) != 0) continue;
            if (!predecessors.empty()) predecessors += ',';
            predecessors += named("T", p);
        }
        // Usually 1 to 10 days, and once in five draws up to 365, which produces tasks with much
        // slack beside a long one.
        made.push_back({named("T", t), names[upTo(3)],
                        std::to_string(1 + upTo(upTo(4) == 0 ? 364 : 9)),
                        predecessors.empty() ? "-" : predecessors});
    }
    // The IDs keep the order of creation while the rows do not. A predecessor can then stand below
    // its task, which shows that nothing relies on the table being sorted.
    std::shuffle(made.begin(), made.end(), random);
    DataModel document;
    document.tables[0] = made;
    return document;
}

constexpr int randomDocuments = 1000;

TEST(Explanation, StockRowsGiveTheReportsFigures) {
    // Loaded once for all the documents; only the data changes from one calculation to the next.
    RealScript script(ToolKind::Stock);
    // A fixed seed, so that a failing document's number means the same document in the next run.
    std::mt19937 random(23);
    for (int d = 0; d < randomDocuments; ++d) {
        const DataModel document = randomStock(random);
        // Calculated once, outside the loop over languages: the same report has to be explained in
        // each of them, and only the text may differ.
        const Report report = script.calculate(document);
        for (Language language : {Language::Russian, Language::Kazakh, Language::English}) {
            currentLanguage = language;
            for (std::size_t r = 0; r < report.rowCount(); ++r) checkStockRow(document, report, r);
        }
        // The fatal checks in the helper end only the helper, so the test itself has to stop. It
        // does so after the document's last language and prints the records needed to repeat the
        // case.
        if (HasFailure()) FAIL() << "document " << d << ":\n" << recordsText(document, "\n", false);
    }
}

TEST(Explanation, PaymentsRowsGiveTheReportsFigures) {
    RealScript script(ToolKind::Payments);
    std::mt19937 random(23);
    for (int d = 0; d < randomDocuments; ++d) {
        const DataModel document = randomPayments(random);
        const Report report = script.calculate(document);
        for (Language language : {Language::Russian, Language::Kazakh, Language::English}) {
            currentLanguage = language;
            std::int64_t repeats = 0;
            for (std::size_t r = 0; r < report.rowCount(); ++r)
                repeats += checkPaymentsRow(document, report, r);
            // Every repeat is named under its invoice, once: together they are the total.
            EXPECT_EQ(repeats, valueOf(report.totals[3]));
        }
        if (HasFailure()) FAIL() << "document " << d << ":\n" << recordsText(document, "\n", false);
    }
}

TEST(Explanation, PlanRowsGiveTheReportsFigures) {
    RealScript script(ToolKind::Plan);
    std::mt19937 random(23);
    for (int d = 0; d < randomDocuments; ++d) {
        const DataModel document = randomPlan(random);
        const Report report = script.calculate(document);
        for (Language language : {Language::Russian, Language::Kazakh, Language::English}) {
            currentLanguage = language;
            // Every task is checked, including those that other tasks' explanations refer to, so a
            // wrong day in one row also shows in its neighbours.
            for (std::size_t r = 0; r < report.rowCount(); ++r) checkPlanRow(document, report, r);
        }
        if (HasFailure()) FAIL() << "document " << d << ":\n" << recordsText(document, "\n", false);
    }
}

struct EdgeCase {
    const char* what;
    std::string document;  // in the data file's format
    // Counts from 0 and refers to the report's rows. For payments these may go beyond the
    // invoices, as unmatched IDs have rows of their own.
    std::size_t row;
    std::u16string explanation;  // in English
};

// Runs each document through the real script and compares the whole explanation, so both the
// figures and the wording are fixed. One runtime serves the whole list.
void expectExplained(ToolKind tool, const std::vector<EdgeCase>& cases) {
    RealScript script(tool);
    for (const EdgeCase& c : cases) {
        const DataModel document = parseDocument(c.document);
        EXPECT_EQ(toUtf8(explainReportRow(document, script.calculate(document), c.row)),
                  toUtf8(c.explanation))
            << c.what;
    }
}

TEST(Explanation, StockEdgeCases) {
    // The first line of a stock document is its safety days. The cases sit on the borders: 0 ≥ 0
    // still counts as covered, a deficit of exactly 5 is one pack of 5, and 11 needs a third pack.
    expectExplained(
        ToolKind::Stock,
        {{"nothing to order", "3\nPens\t82\t7\t5\t10\t180\n", 0,
          u"Target units = daily use × (lead days + safety days): 7 × (5 + 3) = 56.\n"
          u"Nothing to order: the stock on hand covers the target (82 ≥ 56)."},
         {"daily use 0", "3\nTape\t0\t0\t9\t4\t100\n", 0,
          u"Target units = daily use × (lead days + safety days): 0 × (9 + 3) = 0.\n"
          u"Nothing to order: the stock on hand covers the target (0 ≥ 0)."},
         {"a deficit of exactly one pack, leading zeros read away", "3\nInk\t051\t8\t4\t5\t2400\n",
          0,
          u"Target units = daily use × (lead days + safety days): 8 × (4 + 3) = 56.\n"
          u"Packs = (target units − on hand) ÷ units per pack, rounded up: (56 − 51) ÷ 5 → 1.\n"
          u"Order units = packs × units per pack: 1 × 5 = 5.\n"
          u"Cost = order units × unit cost: 5 × 2,400 ₸ = 12,000 ₸."},
         {"one unit over a whole number of packs", "0\nA\t0\t11\t1\t5\t1\n", 0,
          u"Target units = daily use × (lead days + safety days): 11 × (1 + 0) = 11.\n"
          u"Packs = (target units − on hand) ÷ units per pack, rounded up: (11 − 0) ÷ 5 → 3.\n"
          u"Order units = packs × units per pack: 3 × 5 = 15.\n"
          u"Cost = order units × unit cost: 15 × 1 ₸ = 15 ₸."}});
}

TEST(Explanation, PaymentsEdgeCases) {
    std::string many = "I\tA\t100\n";
    // Ten payments Q1 to Q10 of 10 ₸ each for invoice A: two more than are listed, and together
    // exactly the 100 billed.
    for (int p = 1; p <= 10; ++p) many += named("P\tQ", p) + "\tA\t10\n";
    // In the repeat case the second X has the amount 0200 and is still the same payment as 200. In
    // the last case row 1 is the unknown ID Z9, which comes after the only invoice.
    expectExplained(
        ToolKind::Payments,
        {{"no payments", "I\tA\t500\n", 0,
          u"Billed: 500 ₸.\nPayments counted: none.\nDue = billed − paid: 500 − 0 = 500 ₸."},
         {"overpaid", "I\tA\t100\nP\tX\tA\t150\n", 0,
          u"Billed: 100 ₸.\nPayments counted: X (150 ₸) = 150 ₸.\n"
          u"Overpaid = paid − billed: 150 − 100 = 50 ₸."},
         {"a repeated payment", "I\tA\t500\nP\tX\tA\t200\nP\tY\tA\t300\nP\tX\tA\t0200\n", 0,
          u"Billed: 500 ₸.\nPayments counted: X (200 ₸) + Y (300 ₸) = 500 ₸.\n"
          u"Left out as repeats (same ID, invoice and amount): X (200 ₸).\n"
          u"Paid in full: nothing due, nothing overpaid."},
         {"more payments than are listed", many, 0,
          u"Billed: 100 ₸.\nPayments counted: Q1 (10 ₸) + Q2 (10 ₸) + Q3 (10 ₸) + Q4 (10 ₸) + "
          u"Q5 (10 ₸) + Q6 (10 ₸) + Q7 (10 ₸) + Q8 (10 ₸) + another 2 = 100 ₸.\n"
          u"Paid in full: nothing due, nothing overpaid."},
         {"payments under an ID no invoice has", "I\tA\t100\nP\tX\tZ9\t5\nP\tY\tZ9\t6000\n", 1,
          u"No invoice has this ID: Z9.\nUnmatched payments: X (5 ₸) + Y (6,000 ₸) = 6,005 ₸."}});
}

TEST(Explanation, PlanEdgeCases) {
    // A's successors: C first in the table, B with the least room.
    const std::string chain = "A\tBrief\t2\t-\nC\tCopy\t1\tA\nB\tDesign\t3\tA\n";
    // In the chain A takes days 1 to 2, B days 3 to 5 and C day 3. B ends the project and has no
    // slack, C has 5 − 3 = 2. A is therefore limited by B (3 − 1 + 0 = 2) and not by C (3 − 1 + 2
    // = 4), although C stands first.
    expectExplained(
        ToolKind::Plan,
        {{"no predecessors, bounded by the end", "A\tBrief\t3\t-\n", 0,
          u"First day: 1 (no predecessors).\nLast day = first day + days − 1: 1 + 3 − 1 = 3.\n"
          u"Slack: the first thing it would push is the end of the project; duration − last day: "
          u"3 − 3 = 0.\nThe task is critical: any delay moves the end of the project."},
         {"the head of a critical chain pushes its tightest successor", chain, 0,
          u"First day: 1 (no predecessors).\nLast day = first day + days − 1: 1 + 2 − 1 = 2.\n"
          u"Slack: the first task it would push is B (Design); its first day − 1 + its slack − "
          u"this task's last day: 3 − 1 + 0 − 2 = 0.\n"
          u"The task is critical: any delay moves the end of the project."},
         {"the end of a critical chain", chain, 2,
          u"First day: the day after task A (Brief) ends, the last of its predecessors to finish: "
          u"2 + 1 = 3.\nLast day = first day + days − 1: 3 + 3 − 1 = 5.\n"
          u"Slack: the first thing it would push is the end of the project; duration − last day: "
          u"5 − 5 = 0.\nThe task is critical: any delay moves the end of the project."},
         {"a task bounded only by the end of the project", chain, 1,
          u"First day: the day after task A (Brief) ends, the last of its predecessors to finish: "
          u"2 + 1 = 3.\nLast day = first day + days − 1: 3 + 1 − 1 = 3.\n"
          u"Slack: the first thing it would push is the end of the project; duration − last day: "
          u"5 − 3 = 2.\nThe task is not critical: it can slip by its slack."},
         {"the latest of two predecessors", "A\tBrief\t2\t-\nB\tDesign\t5\t-\nC\tCopy\t1\tA,B\n", 2,
          u"First day: the day after task B (Design) ends, the last of its predecessors to "
          u"finish: 5 + 1 = 6.\nLast day = first day + days − 1: 6 + 1 − 1 = 6.\n"
          u"Slack: the first thing it would push is the end of the project; duration − last day: "
          u"6 − 6 = 0.\nThe task is critical: any delay moves the end of the project."}});
}

// The first row of each tool's sample, in each language, as the window shows it.
TEST(Explanation, SamplesFirstRowsInEveryLanguage) {
    for (ToolKind tool : {ToolKind::Stock, ToolKind::Payments, ToolKind::Plan}) {
        RealScript script(tool);
        for (Language language : {Language::Russian, Language::Kazakh, Language::English}) {
            // Set before the sample is parsed, because the explanation must be in the same
            // language as the expected text looked up below.
            currentLanguage = language;
            const DataModel sample = parseDocument(currentToolTexts().sample);
            // A combination missing from the expected texts makes at() throw, so a new language
            // cannot go unnoticed.
            EXPECT_EQ(toUtf8(explainReportRow(sample, script.calculate(sample), 0)),
                      toUtf8(sampleExplanations().at({tool, language})));
        }
    }
}

TEST(Explanation, ARowOutsideTheReportIsAnInternalError) {
    ToolScope scope(ToolKind::Plan);
    const DataModel document = parseDocument("A\tBrief\t2\t-\n");
    // Written by hand, as the figures do not matter here: only the number of rows and the task's
    // ID are put to the test.
    const Report report = reportOf({{"A", "Brief", "1", "2", "0"}}, {"2", "1", "1"});
    // The report has one row, so index 1 is the first one outside it. The explanation must raise
    // an error and not read past the end.
    EXPECT_FALSE(internalErrorOf([&] { explainReportRow(document, report, 1); }).empty());
    // A report of another document does not fit.
    EXPECT_FALSE(internalErrorOf([&] {
                     // The row index is valid this time, but the report speaks of task A and the
                     // document holds only B.
                     explainReportRow(parseDocument("B\tX\t2\t-\n"), report, 0);
                 }).empty());
}

class ExplanationMenu : public SessionTest {};

TEST_F(ExplanationMenu, TheReportListsItemInEveryLanguage) {
    for (const auto& [language, caption] : {std::pair{Language::Russian, u"Объяснить…"},
                                            {Language::Kazakh, u"Түсіндіру…"},
                                            {Language::English, u"Explain…"}}) {
        loadSample(ToolKind::Stock, language);
        // The menu is built for a chosen report row, here the first.
        const std::vector<MenuItem> items = menuItems(buildShown({.reportRow = 0}), true);
        // Fatal, because the next line reads the sixth item.
        ASSERT_GE(items.size(), 6u);
        // The position is fixed as well as the command and its caption: an item added before it
        // would fail here.
        EXPECT_EQ(items[5], (MenuItem{cmdExplain, caption, true}));
    }
}

}  // namespace
