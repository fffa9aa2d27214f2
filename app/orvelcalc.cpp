// orvelcalc: the calculation engine of the three tools on the command line.
//   orvelcalc --tool stock|payments|plan [--lang ru|kk|en] [--csv FILE|-] (FILE | --sample)
// It reaches the engine only through what the Windows programs use.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "calc/calculation.h"
#include "calc/python_runtime.h"
#include "files/csv.h"
#include "files/file_access.h"
#include "files/text_conversion.h"
#include "files/tsv.h"
#include "texts/dictionary.h"
#include "texts/startup.h"
#include "texts/tools.h"
#include "ui/number_format.h"

namespace {

constexpr int exitUserError = 1;
constexpr int exitUsage = 2;
constexpr int exitNoRuntime = 4;

// The report did not reach standard output: a full disk or a reader that went away.
struct OutputFailed {
    int error;
};

struct Options {
    ToolKind tool = ToolKind::Stock;
    Language language = Language::Russian;
    std::optional<std::string> csvPath;  // "-" for standard output
    std::optional<std::string> file;
    bool sample = false;
};

const char usage[] =
    "usage: orvelcalc --tool stock|payments|plan [--lang ru|kk|en] [--csv FILE|-] (FILE | "
    "--sample)\n";

// Kazakh when the locale the system would use for messages is Kazakh, Russian otherwise.
Language languageFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0')
            return std::string_view(value).starts_with("kk") ? Language::Kazakh : Language::Russian;
    }
    return Language::Russian;
}

// The position of the value among the names, in the order of the enumeration; -1 for none.
int indexOf(std::string_view value, std::initializer_list<std::string_view> names) {
    int index = 0;
    for (std::string_view name : names) {
        if (value == name) return index;
        ++index;
    }
    return -1;
}

std::optional<Options> parseArguments(int argc, char** argv) {
    Options options;
    options.language = languageFromEnvironment();
    bool toolGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        bool hasValue = i + 1 < argc;
        if (argument == "--tool" && hasValue) {
            const int tool = indexOf(argv[++i], {"stock", "payments", "plan"});
            if (tool < 0) return std::nullopt;
            options.tool = static_cast<ToolKind>(tool);
            toolGiven = true;
        } else if (argument == "--lang" && hasValue) {
            const int language = indexOf(argv[++i], {"ru", "kk", "en"});
            if (language < 0) return std::nullopt;
            options.language = static_cast<Language>(language);
        } else if (argument == "--csv" && hasValue && !options.csvPath) {
            options.csvPath = argv[++i];
        } else if (argument == "--sample" && !options.sample) {
            options.sample = true;
        } else if (!argument.starts_with("--") && !options.file) {
            options.file = std::string(argument);
        } else {
            return std::nullopt;
        }
    }
    if (!toolGiven || options.sample == options.file.has_value()) return std::nullopt;
    return options;
}

void writeOut(std::FILE* stream, const std::string& bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), stream);
}

// The report on standard output counts as written only once it is flushed without an error.
void writeReport(const std::string& bytes) {
    errno = 0;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
    if (std::fflush(stdout) != 0 || !written || std::ferror(stdout)) throw OutputFailed{errno};
}

std::size_t displayWidth(const std::u16string& text) {
    std::size_t width = 0;
    for (char16_t unit : text)
        if (unit < 0xDC00 || unit > 0xDFFF) ++width;  // a surrogate pair is one character
    return width;
}

std::u16string padded(const std::u16string& text, std::size_t width, bool right) {
    std::u16string fill(width - displayWidth(text), u' ');
    return right ? fill + text : text + fill;
}

// A report for a person: title, headers, rows and labelled totals, grouped as on screen.
std::string formatReportText(const Report& report) {
    const ToolTexts& texts = currentToolTexts();
    const ToolRules& rules = currentToolRules();
    // A number column is grouped and stands at the right, as on screen and on paper.
    auto number = [&rules](std::size_t column) {
        return column < rules.reportKinds.size() && rules.reportKinds[column] == CellKind::Number;
    };
    std::vector<std::vector<std::u16string>> table{texts.resultHeaders};
    for (std::size_t r = 0; r < report.rowCount(); ++r) {
        const ReportRow row = report.row(r);
        std::vector<std::u16string> cells;
        for (std::size_t j = 0; j < row.size(); ++j)
            cells.push_back(number(j) ? formatGrouped(row[j]) : toWide(row[j]));
        table.push_back(std::move(cells));
    }
    std::vector<std::size_t> widths;
    for (const auto& cells : table)
        for (std::size_t j = 0; j < cells.size(); ++j) {
            if (widths.size() <= j) widths.push_back(0);
            widths[j] = std::max(widths[j], displayWidth(cells[j]));
        }

    std::u16string text = texts.reportTitle + u"\n\n";
    for (const auto& cells : table) {
        std::u16string line;
        for (std::size_t j = 0; j < cells.size(); ++j)
            line += (j > 0 ? u"  " : u"") + padded(cells[j], widths[j], number(j));
        while (!line.empty() && line.back() == u' ') line.pop_back();
        text += line + u"\n";
    }
    text += u"\n";
    for (std::size_t n = 0; n < texts.totalLabels.size(); ++n)
        text += texts.totalLabels[n] + u": " + formatGrouped(report.totals[n]) +
                (n < rules.moneyCards ? u" ₸" : u"") + u"\n";
    return toUtf8(text);
}

int run(const Options& options) {
    const std::string document =
        options.sample ? currentToolTexts().sample : readFileBytes(toWide(*options.file));
    Report report = calculateReport(parseDocument(document));
    if (!options.csvPath) {
        writeReport(formatReportText(report));
    } else if (*options.csvPath == "-") {
        writeReport(formatReportCsv(report));
    } else {
        writeFileSafely(toWide(*options.csvPath), formatReportCsv(report));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<Options> options = parseArguments(argc, argv);
    if (!options) {
        std::fputs(usage, stderr);
        return exitUsage;
    }
    // A closed pipe is then a failed write, reported, rather than a silent end of the process.
    std::signal(SIGPIPE, SIG_IGN);
    currentTool = options->tool;
    currentLanguage = options->language;
    if (!loadPythonRuntime(pythonRuntime, nullptr)) {
        writeOut(stderr, toUtf8(pythonMissingMessage(currentLanguage == Language::Kazakh)) + "\n");
        return exitNoRuntime;
    }
    try {
        return run(*options);
    } catch (const OutputFailed& failure) {
        std::string reason =
            failure.error != 0 ? std::string(": ") + std::strerror(failure.error) : "";
        writeOut(stderr,
                 "orvelcalc: the report could not be written to standard output" + reason + "\n");
    } catch (const CalculationRefusal& refusal) {
        // The window's text points at what it highlights; a terminal names the tasks instead.
        std::u16string message = refusal.message;
        if (refusal.key == "cycle" && message.starts_with(uiText("cycle")))
            message.replace(0, uiText("cycle").size(), uiText("cycleTasks"));
        writeOut(stderr, toUtf8(message) + "\n");
    } catch (const UserError& error) {
        writeOut(stderr, toUtf8(error.message) + "\n");
    } catch (const std::exception&) {
        writeOut(stderr, toUtf8(uiText("invalid")) + "\n");
    }
    return exitUserError;
}
