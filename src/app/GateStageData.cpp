#include "app/GateStageData.h"

#include "data/ResMgr.h"

// The campaign's stage manager is not in this tree yet: no stage, no decoration.
int GateStageData::stagesCount() { return 0; }
int GateStageData::stagesPerPage() { return stagesCount() / kMapPages; }
eng::Vec2 GateStageData::stageBtnPos(int) { return eng::Vec2(); }
bool GateStageData::isFirstUnlock() { return false; }
void GateStageData::unlockStage(int) {}
int GateStageData::stageRecordMax() { return 0; }
int GateStageData::stageStars(int) { return 0; }
std::vector<GateMapItemInfo> GateStageData::mapItems() { return {}; }
void GateStageData::setPlayingStageNum(int) {}

void GateStageData::switchStageHard(int hard) {
    ResMgr::shared().setPlayingStageHard(hard);
    ResMgr::shared().flushUserInfo();
}
