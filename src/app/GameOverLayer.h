#pragma once

#include "data/GameHistoryInfoMessage.h"
#include "engine/core/RefPtr.h"
#include "ui/BaseLayer.h"

namespace eng {
class LabelBMFont;
}
class BaseButton;
class BaseFireWorks;
class BaseLabelBMFont;
class BaseLight;
class BaseRollLabel;
class BaseSprite;

/// The free-play result page: the score rolls up to the battle's, beside the
/// coins won, the coin total, the rule set's best score and the battle time; a
/// record that won a champion title gets the medal of its best title. Back and
/// again show once the roll has finished.
class GameOverLayer : public BaseLayer {
public:
    static constexpr float kRollTime = 1.0f;
    static constexpr int kBackPriority = 700;
    static constexpr int kAgainPriority = 701;

    static GameOverLayer* create();
    GameOverLayer();

    bool init() override;

    /// The battle page the result came from (a PageIds value).
    void setPrevPage(int pageId) { m_prevPage = pageId; }
    int getPrevPage() const { return m_prevPage; }
    /// Takes a copy of the stored battle record and starts the roll, the medal and the fireworks.
    void setGameHistoryInfoMessage(const GameHistoryInfoMessage& record);
    const GameHistoryInfoMessage& getGameHistoryInfoMessage() const { return m_record; }
    bool isChampion() const { return m_record.getChampionRank() >= 1; }

    void updateLayout();
    void updateButtonLayout();
    void updateChampionMedalLayout();
    void runBgLight();

    void onRollFinish(eng::Node* sender);
    void onBackBtnClicked(eng::Node* sender);
    void onAgainBtnClicked(eng::Node* sender);

    /// The text key of the medal for a set of champion bits: the first of 1, 2, 4, 8
    /// set; empty when none is.
    static const char* championTextKey(int championRank);

    BaseLight* getLight() const { return m_light.get(); }
    BaseRollLabel* getScoreLabel() const { return m_scoreLabel.get(); }
    BaseLabelBMFont* getCoinTotalTitle() const { return m_coinTotalTitle.get(); }
    BaseLabelBMFont* getCoinTotalLabel() const { return m_coinTotalLabel.get(); }
    BaseLabelBMFont* getTopScoreTitle() const { return m_topScoreTitle.get(); }
    BaseLabelBMFont* getTopScoreLabel() const { return m_topScoreLabel.get(); }
    BaseSprite* getHarvestPanel() const { return m_harvestPanel.get(); }
    BaseLabelBMFont* getCoinPlusLabel() const { return m_coinPlusLabel.get(); }
    BaseLabelBMFont* getGameTimeLabel() const { return m_gameTimeLabel.get(); }
    BaseSprite* getChampionMedal() const { return m_championMedal.get(); }
    BaseSprite* getChampionMedalBase() const { return m_championMedalBase.get(); }
    BaseLabelBMFont* getChampionLabel() const { return m_championLabel.get(); }
    BaseButton* getBackBtn() const { return m_backBtn.get(); }
    BaseButton* getAgainBtn() const { return m_againBtn.get(); }
    BaseButton* getShareBtn() const { return m_shareBtn.get(); }
    BaseFireWorks* getFireWorks() const { return m_fireWorks.get(); }

protected:
    ~GameOverLayer() override;

private:
    /// The score of the first record of the rule set's chart (the record's own when the chart is empty).
    int bestScore() const;
    float highResOffset() const;

    int m_prevPage = 2;  ///< MainPage until told
    GameHistoryInfoMessage m_record;

    eng::RefPtr<BaseLight> m_light;
    eng::RefPtr<BaseRollLabel> m_scoreLabel;
    eng::RefPtr<BaseLabelBMFont> m_coinTotalTitle;
    eng::RefPtr<BaseLabelBMFont> m_coinTotalLabel;
    eng::RefPtr<BaseLabelBMFont> m_topScoreTitle;
    eng::RefPtr<BaseLabelBMFont> m_topScoreLabel;
    eng::RefPtr<BaseSprite> m_harvestPanel;
    eng::RefPtr<BaseLabelBMFont> m_coinPlusLabel;
    eng::RefPtr<BaseLabelBMFont> m_gameTimeLabel;
    eng::RefPtr<BaseSprite> m_championMedal;
    eng::RefPtr<BaseSprite> m_championMedalBase;
    eng::RefPtr<BaseLabelBMFont> m_championLabel;
    eng::RefPtr<BaseButton> m_backBtn;
    eng::RefPtr<BaseButton> m_againBtn;
    eng::RefPtr<BaseButton> m_shareBtn;
    eng::RefPtr<BaseFireWorks> m_fireWorks;
};
