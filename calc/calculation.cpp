#include "calc/calculation.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "calc/calculation_steps.h"
#include "files/text_conversion.h"
#include "model/validation.h"
#include "texts/dictionary.h"
#include "texts/tools.h"

namespace {

struct ScriptErrorKey {
    const char* prefix;
    const char* key;
};

// Message prefixes of the scripts' rejections and the dictionary keys they are shown as.
constexpr std::array<ScriptErrorKey, 7> scriptErrorKeys{{
    {"Duplicate", "repeat"},
    {"Invalid ID", "id"},
    {"Invalid name", "name"},
    {"Repeated predecessor", "refs"},
    {"Dependency cycle", "cycle"},
    {"Unknown predecessor", "missing"},
    {"Conflicting payment", "conflict"},
}};

constexpr std::size_t maxDetailBytes = 64;

// At most 64 bytes, cut back to a whole UTF-8 character so that the detail stays readable.
std::string_view cutDetail(std::string_view detail) {
    if (detail.size() <= maxDetailBytes) return detail;
    std::size_t length = maxDetailBytes;
    while (length > 0 && (static_cast<unsigned char>(detail[length]) & 0xC0) == 0x80) --length;
    return detail.substr(0, length);
}

// The names and IDs that a script's message names after its prefix: a task and the
// predecessor it lists, the tasks of a cycle, or else the one name or ID.
std::vector<std::string> namedItems(std::string_view key, std::string_view detail) {
    if (detail.empty()) return {};
    std::string_view separator;
    if (key == "refs" || key == "missing") separator = ": ";
    if (key == "cycle") separator = " \u2192 ";
    std::vector<std::string> items;
    for (std::size_t at; !separator.empty() && (at = detail.find(separator)) != detail.npos;) {
        items.emplace_back(detail.substr(0, at));
        detail.remove_prefix(at + separator.size());
    }
    items.emplace_back(detail);
    return items;
}

// The user's text for an error message of the calculation path.
CalculationRefusal calculationError(std::string_view message) {
    std::string_view detail;
    std::u16string shown;
    const std::size_t colon = message.find(": ");
    if (colon != std::string_view::npos) {
        detail = message.substr(colon + 2);
        shown = u"\n" + toWide(cutDetail(detail));
    }
    for (const ScriptErrorKey& entry : scriptErrorKeys)
        if (message.starts_with(entry.prefix))
            return {{uiText(entry.key) + shown}, entry.key, namedItems(entry.key, detail)};
    return {{uiText("invalid")}, "invalid", {}};
}

// The places of the rows that hold the item, in the order the script reads them: where the
// script checks IDs (every table's first cell, a payment's invoice), or only the first cells.
std::vector<RowPlace> rowsHolding(const DataModel& document, std::string_view item, bool idCells) {
    std::vector<RowPlace> places;
    const ToolRules& rules = currentToolRules();
    for (std::size_t table = 0; table < rules.tables.size(); ++table) {
        const std::size_t invoiceCell = idCells ? rules.tables[table].invoiceCell : noCell;
        const std::vector<Row>& rows = document.tables[table];
        for (std::size_t row = 0; row < rows.size(); ++row)
            if (rows[row][0] == item || (invoiceCell != noCell && rows[row][invoiceCell] == item))
                places.push_back({table, row});
    }
    return places;
}

}  // namespace

std::vector<RowPlace> refusedRows(const CalculationRefusal& refusal, const DataModel& document) {
    const std::string& key = refusal.key;
    if (refusal.items.empty()) return {};
    if (key == "cycle") {
        std::vector<RowPlace> places;
        for (const std::string& task : refusal.items) {
            const std::vector<RowPlace> holding = rowsHolding(document, task, false);
            if (!holding.empty()) places.push_back(holding.front());
        }
        return places;
    }
    std::vector<RowPlace> places = rowsHolding(document, refusal.items.front(), key == "id");
    // Names and invoice IDs repeat in table 0, payment IDs conflict in table 1.
    if (key == "repeat" || key == "conflict") {
        const std::size_t table = key == "conflict" ? 1 : 0;
        std::erase_if(places, [table](RowPlace place) { return place.table != table; });
    }
    if (key == "repeat") {
        // The script refuses the second row under the name; the first is the other one.
        if (places.size() < 2) return places;
        return {places[1], places[0]};
    }
    if (key == "conflict") {
        // The first payment under the ID, and the first after it with another invoice or
        // amount.
        auto entry = [&](RowPlace place) {
            const Row& row = document.tables[place.table][place.row];
            return std::pair{row[1], checkInteger(row[2], 0, 9999999999)};
        };
        for (std::size_t i = 1; i < places.size(); ++i)
            if (entry(places[i]) != entry(places[0])) return {places[i], places[0]};
        return {};
    }
    if (places.size() > 1) places.erase(places.begin() + 1, places.end());
    return places;
}

namespace {

// One call of calculate; read sees the answer while the runtime still holds it, so that the
// report is parsed from the runtime's own text without a copy of it.
template <typename Read>
auto withAnswer(const PythonRuntime& runtime, std::string_view input, Read read) {
    require(runtime.calculateFunction != nullptr, "Python was not initialized");
    // Every failure of the runtime leaves an exception set, cleared before the next call.
    auto failed = [&runtime]() -> std::runtime_error {
        runtime.PyErr_Clear();
        return std::runtime_error("Invalid input");
    };
    const OwnedRef argument(runtime, runtime.PyUnicode_FromStringAndSize(
                                         input.data(), static_cast<std::ptrdiff_t>(input.size())));
    if (argument.object == nullptr) throw failed();
    const OwnedRef result(runtime,
                          runtime.PyObject_CallOneArg(runtime.calculateFunction, argument.object));
    if (result.object == nullptr) throw failed();
    std::ptrdiff_t length = 0;
    const char* bytes = runtime.PyUnicode_AsUTF8AndSize(result.object, &length);
    if (bytes == nullptr) throw failed();
    const std::string_view answer(bytes, static_cast<std::size_t>(length));
    if (answer.starts_with('!')) throw std::runtime_error(std::string(answer.substr(1)));
    return read(answer);
}

}  // namespace

std::string calculationInput(const DataModel& document) {
    // The records of the data file, one per line, with no line feed after the last.
    return recordsText(document, "\n", false);
}

Report parseAnswer(std::string_view answer, std::size_t totalCount) {
    if (answer.ends_with('\n')) answer.remove_suffix(1);
    // The script's own header line is skipped; the last line holds the totals.
    const std::size_t header = answer.find('\n');
    require(header != std::string_view::npos, "bad report");
    const std::size_t last = answer.rfind('\n');
    Report report;
    report.totals = split(answer.substr(last + 1), '\t');
    require(report.totals[0] == "TOTAL", "bad report");
    report.totals.erase(report.totals.begin());
    require(report.totals.size() == totalCount, "bad totals");
    if (last == header) return report;

    // The rows' lines copied once, then one pass for the cells' bounds: cells end at a TAB,
    // rows at a line feed.
    report.text.assign(answer.substr(header + 1, last - header - 1));
    const std::string& text = report.text;
    require(text.size() < UINT32_MAX, "bad report");
    const std::size_t lines =
        static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    report.rowFirst.reserve(lines);
    report.cells.reserve(lines +
                         static_cast<std::size_t>(std::count(text.begin(), text.end(), '\t')));
    report.rowFirst.push_back(0);
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* cell = begin;
    for (const char* at = begin;; ++at) {
        // Most bytes are above the line feed and the TAB: one comparison lets them pass.
        if (at != end && (static_cast<unsigned char>(*at) > '\n' || (*at != '\t' && *at != '\n')))
            continue;
        report.cells.push_back(
            {static_cast<std::uint32_t>(cell - begin), static_cast<std::uint32_t>(at - cell)});
        cell = at + 1;
        if (at == end) break;
        if (*at == '\n') report.rowFirst.push_back(static_cast<std::uint32_t>(report.cells.size()));
    }
    return report;
}

std::string callCalculate(const PythonRuntime& runtime, const std::string& input) {
    return withAnswer(runtime, input, [](std::string_view answer) { return std::string(answer); });
}

Report calculateReportWith(const PythonRuntime& runtime, const DataModel& document) {
    const std::size_t totalCount = currentToolTexts().totalLabels.size();
    if (currentToolRules().safetyDays)
        checkIntegerField(document.safetyDays, 0, 365, uiText("safety"));
    if (document.tables[0].empty()) {
        if (!document.tables[1].empty()) failWith("invoiceFirst");
        Report none;
        none.totals = Row(totalCount, "0");
        return none;
    }
    try {
        return withAnswer(
            runtime, calculationInput(document),
            [totalCount](std::string_view answer) { return parseAnswer(answer, totalCount); });
    } catch (const std::exception& error) {
        throw calculationError(error.what());
    }
}

Report calculateReport(const DataModel& document) {
    return calculateReportWith(pythonRuntime, document);
}
