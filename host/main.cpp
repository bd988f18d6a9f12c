/*
 * Parses the command line and runs the desktop host with it; unreadable options print the reason
 * and usage, and exit with 2.
 */
#include "DesktopHost.h"
#include "HostOptions.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto options = host::HostOptions::parse(args, error);
    if (!options) {
        std::fprintf(stderr, "pairlink: %s\n%s", error.c_str(), host::HostOptions::usage());
        return 2;
    }
    return host::DesktopHost::run(*options);
}
