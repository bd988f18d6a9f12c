#pragma once

#include "battle/screen/BattleReports.h"
#include "ui/BaseNode.h"

#include <string>

class BaseLabelBMFont;

/// The battle's score, centred in the node: every change pulses the label
/// and shows the new score with "," between groups of three digits.
class BattleScore : public BaseNode, public BattleScoreReport {
public:
    BattleScore() = default;
    static BattleScore* create();
    bool init() override;

    void addScore(int points) override;
    /// Shows `score`: at once for 0, else half-way through a pulse.
    void updateScore(int score);
    int getScore() const { return m_score; }
    void setFntFile(const std::string& file);
    void setContentSize(const eng::Size& size) override;
    BaseLabelBMFont* getLabel() const { return m_label; }

protected:
    ~BattleScore() override;

private:
    void updateScoreFinal();

    int m_score = 0;
    BaseLabelBMFont* m_label = nullptr; ///< child
};
