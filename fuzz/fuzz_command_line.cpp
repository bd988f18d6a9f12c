// The command line: the input split at NUL bytes into words.
#include "FuzzSupport.h"

#include "HostOptions.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args;
    std::string word;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(data[i]);
        }
    }
    if (!word.empty()) args.push_back(word);
    std::string error;
    (void)host::HostOptions::parse(args, error);
    return 0;
}
