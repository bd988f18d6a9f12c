#pragma once

#include "engine/core/Geometry.h"

#include <string>
#include <vector>

/// A decoration of the stage map as the map shows it: its picture, its place
/// for this screen class (offset included) and its moves (time, position).
struct GateMapItemInfo {
    struct Move {
        float time = 0;
        eng::Vec2 pos;
    };
    std::string name;
    eng::Vec2 place;
    std::vector<Move> moves;
};

/// What the stage map reads from the campaign and asks of it, in one place:
/// button places, the open stages and their stars, the decorations, the stage
/// chosen and the difficulty switch.
class GateStageData final {
public:
    GateStageData() = delete;

    static int stagesCount();
    /// Stages on one map page: the stage button document's entry count.
    static int stagesPerPage();
    /// Where the map puts stage k's button (its place plus its page offset).
    static eng::Vec2 stageBtnPos(int k);
    static bool isFirstUnlock();
    static void unlockStage(int k);
    /// The number of open stages.
    static int stageRecordMax();
    static int stageStars(int k);
    static std::vector<GateMapItemInfo> mapItems();
    static void setPlayingStageNum(int k);
    /// Stores the difficulty and reloads the stages and records of it.
    static void switchStageHard(int hard);

    static constexpr int kMapPages = 8;
};
