#pragma once

#include <string>

/// What one simulated stage battle produced.
struct StageOutcome {
    bool won = false;
    int stars = 0;          ///< 0 when lost
    float timeLeft = 0;     ///< seconds on the clock at the end
    float seconds = 0;      ///< of play
    int taps = 0;
    int settles = 0;        ///< how often the stage was ended (must be 1)
    /// Empty when every board invariant held; else the first violation.
    std::string violation;
};

struct StageSimulationSettings {
    int stage = 0;          ///< index in StageMgr's loaded stages
    int hard = 0;           ///< StageHardInfo::StageHardTypes
    float tapSeconds = 0.6f;
    float frameSeconds = 0.05f;
    /// A stage that has not ended by then is counted as lost (its clock
    /// would have ended it; this only bounds a broken one).
    float maxSeconds = 900;
};

class StageHardInfo;

/// One stage played with a clock that never runs out, as a record of how the
/// clock would have stood: the trajectory of a battle does not depend on the
/// time it was given (no rule reads the clock), so the same seed played with
/// any difficulty's time goes the same way until that clock runs out. `deficit`
/// is the time run off the clock minus the time added, sampled every frame.
struct StageTrace {
    bool won = false;           ///< the stage was won within maxSeconds
    float maxDeficit = 0;       ///< the highest deficit up to the win (or the end)
    float minDeficit = 0;       ///< the lowest (negative when time was added early)
    float deficitAtWin = 0;
    float seconds = 0;
    int taps = 0;
    std::string violation;
};

/// The outcome the same battle has with the time and star bands of `hard`:
/// won when the clock never reached zero before the win.
StageOutcome outcomeAt(const StageTrace& trace, const StageHardInfo& hard);

/// Plays the stage of `settings` (its difficulty is not used) with an endless clock.
StageTrace traceStage(const StageSimulationSettings& settings, long seed);

/// Plays stage `settings.stage` of the loaded campaign at difficulty
/// `settings.hard` from `seed` with a bot that taps the pair the mode keeps
/// as its answer (or the first linkable pair) at a fixed rhythm, until the
/// stage is won or its clock runs out; checks the board after every frame.
/// Uses the headless battle environment (see useHeadlessBattleEnvironment).
StageOutcome simulateStage(const StageSimulationSettings& settings, long seed);
