// The benchmarks' largest documents: 500 products, 500 invoices with 500 payments, and 100
// tasks as one chain and as a fan.
#pragma once

#include <string>

#include "model/document.h"

inline DataModel products() {
    DataModel document;
    // Names are distinct while the numbers cycle: the second cell wraps at 1000 (row 143 gives
    // 1001 % 1000 = 1), and the third and fourth reach 0.
    for (int i = 0; i < 500; ++i)
        document.tables[0].push_back({"Product " + std::to_string(i), std::to_string(i * 7 % 1000),
                                      std::to_string(i % 50), std::to_string(i % 30),
                                      std::to_string(1 + i % 12), std::to_string(100 + i)});
    return document;
}

inline DataModel invoicesAndPayments() {
    DataModel document;
    for (int i = 0; i < 500; ++i)
        document.tables[0].push_back({"INV" + std::to_string(i), "100000"});
    // 480 distinct payments, the last 20 repeated; a few name invoices that do not exist.
    for (int i = 0; i < 500; ++i) {
        // Rows 480 to 499 wrap to ids 0 to 19 and repeat those rows cell for cell.
        int id = i % 480;
        // P470 to P479 name INV500 to INV509, past the last invoice; INV0 to INV29 get no payment.
        document.tables[1].push_back(
            {"P" + std::to_string(id), "INV" + std::to_string(id + 30), std::to_string(1000 + id)});
    }
    return document;
}

inline DataModel chain() {
    DataModel document;
    // Each task after T0 names the one before it, so T99 depends on all the others in turn.
    for (int i = 0; i < 100; ++i)
        document.tables[0].push_back(
            {"T" + std::to_string(i), "Task", "3", i == 0 ? "-" : "T" + std::to_string(i - 1)});
    return document;
}

inline DataModel fan() {
    DataModel document;
    document.tables[0].push_back({"T0", "Start", "1", "-"});
    std::string all;
    // Ends at T98: with T0 and T99 that makes 100 tasks.
    for (int i = 1; i < 99; ++i) {
        document.tables[0].push_back(
            {"T" + std::to_string(i), "Task", std::to_string(1 + i % 9), "T0"});
        // The inner parentheses build a std::string first, as two literals cannot be added.
        all += (all.empty() ? "" : ",") + ("T" + std::to_string(i));
    }
    document.tables[0].push_back({"T99", "Finish", "1", all});
    return document;
}
