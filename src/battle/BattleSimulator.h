#pragma once

#include <cstdint>
#include <string>

/// What one simulated battle produced.
struct BattleOutcome {
    long long score = 0;
    long long coins = 0;
    int longestCombo = 0;
    int eliminations = 0;
    int reshuffles = 0;
    int taps = 0;
    float seconds = 0; ///< of play
    bool capped = false; ///< ended by maxSeconds, not by the clock
    /// Empty when every invariant held; else the first violation.
    std::string violation;
};

struct SimulationSettings {
    int subMode = 1;       ///< GameSubModes
    float tapSeconds = 0.3f;
    float frameSeconds = 0.05f; ///< one frame of the engine loop
    /// A bot fast enough keeps earning time; the battle is ended here.
    float maxSeconds = 600;
    /// Nobody watches a bot's battle: by default it makes none of the nodes
    /// that only draw (the outcome is the same either way).
    bool effectsShown = false;
};

/// Sets the battle hooks for play without player data: every skill at its
/// first level, no enhancements, 60 seconds on the clock.
void useHeadlessBattleEnvironment();

/// Plays one free-play battle from `seed` to its end with a bot that taps the
/// hint pair (or, when the hint is stale, the first linkable pair).
BattleOutcome simulateBattle(const SimulationSettings& settings, long seed);
