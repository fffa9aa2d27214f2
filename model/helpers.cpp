/*
 * Provides the error throwing and the small text operations that the model and file code build on.
 * UserError does not derive from std::exception, so a handler for std::runtime_error catches
 * failures of require but lets those of failWith through.
 */
#include "model/helpers.h"

#include "texts/dictionary.h"

void failWith(std::string_view key) { throw UserError{uiText(key)}; }

void require(bool condition, const std::string& message) {
    if (!condition) throw std::runtime_error(message);
}

std::string joinCells(const Row& row) {
    std::string text;
    for (std::size_t i = 0; i < row.size(); ++i) {
        // Tests the index, not the text, so an empty first cell still gets its TAB.
        if (i > 0) text += '\t';
        text += row[i];
    }
    return text;
}

// Empty pieces are kept: "A,,B" gives three pieces and "A," gives two.
std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::string trim(std::string_view text) {
    // TAB is not blank here, because it separates cells.
    auto blank = [](char c) { return c == ' ' || c == '\r' || c == '\n'; };
    std::size_t begin = 0, end = text.size();
    while (begin < end && blank(text[begin])) ++begin;
    while (end > begin && blank(text[end - 1])) --end;
    return std::string(text.substr(begin, end - begin));
}
