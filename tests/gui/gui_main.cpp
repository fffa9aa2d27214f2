// The window tests of the three programs. A Wine program starts its children in its own locale
// and at its prefix's DPI, so the harness runs this program once per environment, and each run
// picks the group of tests written for it:
//   Kazakh interface language (LANG=kk_KZ.UTF-8)  Kazakh.*
//   a 144 DPI prefix                              HighDpi.*
//   ORVEL_PLANTED_LOG set (library_search_test)   LibrarySearch.*
//   otherwise (LANG=en_US.UTF-8, 96 DPI)          everything else but PrintQueue.*, which
//                                                 tools/print-test runs with its printer
// RealSessionEnd.* and RealSessionEnded.* run only by name: tools/gui-test ends the Wine session
// between them. A --gtest_filter on the command line overrides the choice.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "gui_test.h"

int main(int argc, char** argv) {
    // Without this the window rectangles and screen pixels of the system-DPI-aware programs
    // would reach the test scaled to 96 DPI.
    SetProcessDPIAware();
    testing::InitGoogleTest(&argc, argv);
    // The programs keep unsaved work in a folder of this run's, never in the prefix's own. Each
    // test clears it first (GuiTest::SetUp), but for RealSessionEnded, which finds there what
    // the program of RealSessionEnd kept in the run before.
    setProgramsLocalData(buildRoot() / L"gui-test-data");
    if (testing::GTEST_FLAG(filter) == "*") {
        const bool kazakh = PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_KAZAK;
        const int dpi = screenDpi();
        const bool planted = GetEnvironmentVariableW(L"ORVEL_PLANTED_LOG", nullptr, 0) != 0;
        const char* group =
            planted     ? "LibrarySearch.*"
            : kazakh    ? "Kazakh.*"
            : dpi != 96 ? "HighDpi.*"
                        : "-Kazakh.*:HighDpi.*:RealSessionEnd*:PrintQueue.*:LibrarySearch.*";
        std::printf("UI language %04X, %d DPI: running %s\n", GetUserDefaultUILanguage(), dpi,
                    group);
        testing::GTEST_FLAG(filter) = group;
    }
    return RUN_ALL_TESTS();
}
