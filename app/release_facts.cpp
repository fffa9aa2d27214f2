// orvel_release_facts FILE: writes the facts that tools/package makes a release from, taken
// from what the programs themselves are built from: the product record (product.h), each
// tool's titles as the programs show them, and the runtime's entry points the loaders need.
// One fact per line, its name first, the values after it, separated by tabs (UTF-8).
#include <cstdio>
#include <exception>
#include <string>

#include "calc/python_entry_points.h"
#include "files/file_access.h"
#include "files/text_conversion.h"
#include "product.h"
#include "texts/tools.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: orvel_release_facts FILE\n", stderr);
        return 2;
    }
    try {
        std::string facts = "product\t" ORVEL_PRODUCT "\nversion\t" ORVEL_VERSION
                            "\nupgrade-code\t" ORVEL_UPGRADE_CODE "\n";
        // The string that names a program in its three languages, for Windows' lists.
        facts += "name-string\t" + std::to_string(ORVEL_ID_PROGRAM_NAME) + "\n";
        // The Russian title names the shortcut; the English one describes it.
        for (ToolKind tool : {ToolKind::Stock, ToolKind::Payments, ToolKind::Plan}) {
            facts += std::string("program\t") + toolKey(tool) + "\t" +
                     toUtf8(windowClassName(tool)) + ".exe\t" +
                     toUtf8(toolTexts(tool, Language::Russian).title) + "\t" +
                     toUtf8(toolTexts(tool, Language::English).title) + "\n";
        }
#define ORVEL_ENTRY_POINT_LINE(name, ...) facts += "entry-point\t" #name "\n";
        ORVEL_PYTHON_ENTRY_POINTS(ORVEL_ENTRY_POINT_LINE)
#undef ORVEL_ENTRY_POINT_LINE
        writeFileSafely(toWide(argv[1]), facts);
    } catch (...) {
        std::fprintf(stderr, "orvel_release_facts: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
