// Takes the single-instance lock of the identifier given as its argument, the way a second copy of
// Morvale would, and prints "acquired" or "refused". Having acquired it, it holds the lock until its
// standard input ends.

#include "platform/single_instance.h"

#include <QCoreApplication>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    morvale::platform::SingleInstance instance(QString::fromLocal8Bit(argv[1]));
    const bool acquired = instance.acquire();
    std::printf("%s\n", acquired ? "acquired" : "refused");
    std::fflush(stdout);
    if (acquired) {
        std::string line;
        while (std::getline(std::cin, line)) {
        }
    }
    return 0;
}
