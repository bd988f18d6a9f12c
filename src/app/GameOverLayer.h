#pragma once

#include "data/GameHistoryInfoMessage.h"
#include "ui/BaseLayer.h"

/// Placeholder page: shows its name until the real screen replaces it.
class GameOverLayer : public BaseLayer {
public:
    static GameOverLayer* create();
    bool init() override;
    void setPrevPage(int pageId) { m_prevPage = pageId; }
    int getPrevPage() const { return m_prevPage; }
    void setGameHistoryInfoMessage(const GameHistoryInfoMessage& record) { m_record = record; }
    const GameHistoryInfoMessage& getGameHistoryInfoMessage() const { return m_record; }

private:
    int m_prevPage = 0;
    GameHistoryInfoMessage m_record;
};
