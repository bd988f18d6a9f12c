#include "app/GameVersion.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("usage: pairlink [--version] [--help]\n");
            return 0;
        }
    }
    std::printf("pairlink %s\n", game::gameVersion());
    return 0;
}
