#pragma once

// The built game run as a player's machine runs it: its own process, its
// standard error captured to a file, so a test sees exactly what the host logs.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace builtgame {

/// The game binary of this build tree.
inline std::string path()
{
    return std::string(PAIRLINK_BINARY_DIR) + "/pairlink";
}

inline bool isBuilt()
{
    return std::filesystem::exists(path());
}

/// Runs the game with `args`, its standard error going to `errFile`; its exit
/// status, or -1 when it could not be started or did not exit of itself.
inline int run(std::vector<std::string> args, const std::string& errFile)
{
    args.insert(args.begin(), path());
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

inline std::string readText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream out;
    out << in.rdbuf();
    return out.str();
}

/// Fails the test when the engine's log names an asset that was asked for and missing.
inline void expectNoMissingAsset(const std::string& log, const std::string& what)
{
    for (const char* mark : {"not found", "cannot read", "no sprite frame", "bad atlas", "bad frame"})
        EXPECT_EQ(log.find(mark), std::string::npos) << what << ":\n" << log;
}

} // namespace builtgame
