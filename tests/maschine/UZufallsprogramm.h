// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Random programs for the tests that compare ways of running with single steps: every kind
// of instruction, loops, comment runs, stores, and now and then a run-time error or an end.

#include <random>
#include <string>
#include <vector>

inline std::vector<std::string> ZufallsProgramm(std::mt19937& z) {
    const int laenge = 3 + static_cast<int>(z() % 25);
    auto zahl = [&](int bis) {
        return std::to_string(static_cast<int>(z() % static_cast<unsigned>(bis)));
    };
    std::vector<std::string> zeilen;
    while (static_cast<int>(zeilen.size()) < laenge) {
        switch (z() % 16) {
        case 0:
            zeilen.push_back("cload " + zahl(6));
            break;
        case 1:
            zeilen.push_back("store " + std::to_string(1 + z() % 5));
            break;
        case 2:
            zeilen.push_back("istore " + std::to_string(1 + z() % 5));
            break;
        case 3:
            zeilen.push_back("csub 1");
            break;
        case 4:
            zeilen.push_back("cadd " + zahl(3));
            break;
        case 5:
            zeilen.push_back("load " + std::to_string(1 + z() % 5));
            break;
        case 6:
            zeilen.push_back("jzero " + std::to_string(1 + z() % laenge));
            break;
        case 7:
            zeilen.push_back("goto " + std::to_string(1 + z() % laenge));
            break;
        case 8:
            zeilen.push_back("add " + std::to_string(1 + z() % 5));
            break;
        case 9: // a run of comment lines, so that stores are followed by comment displays
            for (int i = 0; i < 1 + static_cast<int>(z() % 4); ++i)
                zeilen.push_back(i % 2 ? "" : "// k");
            break;
        case 10:
            zeilen.push_back(z() % 4 ? "end" : "goto -2");
            break;
        case 11:
            zeilen.push_back("iload " + std::to_string(1 + z() % 5));
            break;
        case 12:
            zeilen.push_back("igoto " + std::to_string(1 + z() % 5));
            break;
        case 13:
            zeilen.push_back(z() % 3 ? "isub 1" : "load 1000");
            break;
        case 14:
            zeilen.push_back("div " + std::to_string(1 + z() % 5));
            break;
        default:
            zeilen.push_back("cmult " + zahl(4));
            break;
        }
    }
    return zeilen;
}
