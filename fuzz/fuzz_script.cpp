// The --script file: parsed, then played through to its end.
#include "FuzzSupport.h"

#include "InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto script = host::InputScript::parse(std::string(fuzzsupport::bytesOf(data, size)), error);
    if (!script) return 0;
    // The time goes 0, 1, 3, 7, 15 and so on, so even a script with late commands is played in a
    // few steps. The limit ends the loop if the script never reports itself finished.
    for (double t = 0; !script->finished() && t <= host::InputScript::kMaxSeconds; t = t * 2 + 1) {
        for (const auto& c : script->due(t)) {
            if (c.kind == host::InputScript::Command::Kind::Screenshot && c.file.find('\0') != std::string::npos) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
