// Helper process for the named lock tests.
//   lite_lockholder probe NAME   prints "free" or "busy" (tryLock) and exits
//   lite_lockholder hold NAME    waits for the lock, prints "acquired", holds it until standard
//                                input ends or says "release", then prints "released"
#include <os/knamedlock.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    KNamedLock lock(QString::fromLocal8Bit(argv[2]));
    if (std::strcmp(argv[1], "probe") == 0) {
        std::puts(lock.tryLock() ? "free" : "busy");
        return 0;
    }
    if (std::strcmp(argv[1], "hold") != 0)
        return 2;
    if (!lock.lock()) {
        std::puts("failed");
        return 1;
    }
    std::puts("acquired");
    std::fflush(stdout);
    std::string line;
    while (std::getline(std::cin, line) && line != "release") { }
    lock.unlock();
    std::puts("released");
    return 0;
}
