#include "calc/calculation_steps.h"
#include "files/tsv.h"
#include "test_support.h"

// The input is built straight from the tables: it must stay the data file's records, one line
// each, with no line feed after the last.
TEST(CalculationInput, IsTheDocumentsRecordsLineByLine) {
    for (ToolKind tool : {ToolKind::Stock, ToolKind::Payments, ToolKind::Plan}) {
        ToolScope scope(tool);
        DataModel document = parseDocument(currentToolTexts().sample);
        document.safetyDays = "12";
        // The data file's lines, with LF for CR LF and none after the last.
        std::string expected;
        for (const std::string& line : split(formatDocument(document), '\n')) {
            if (line.empty()) continue;
            if (!expected.empty()) expected += '\n';
            expected += line.substr(0, line.size() - 1);
        }
        EXPECT_EQ(calculationInput(document), expected) << toolKey(tool);
    }
    ToolScope scope(ToolKind::Payments);
    DataModel onlyInvoices;
    onlyInvoices.tables[0] = {{"101", "5"}};
    EXPECT_EQ(calculationInput(onlyInvoices), "I\t101\t5");
}
