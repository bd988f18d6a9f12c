#pragma once

#include "stage/StageAwardInfo.h"
#include "ui/BaseLandDialog.h"

#include <functional>
#include <string>
#include <vector>

/// A list of awards, credited when the player confirms. A claim given with
/// `setOnClaim` is recorded in the same write as the awards, so a quit before
/// OK loses nothing and a kill pays once or not at all.
class AwardDialog : public BaseLandDialog {
public:
    /// Built, autoreleased and shown (null when building fails).
    static AwardDialog* createWithBtn(int style);

    void setAwards(const std::vector<StageAwardInfo>& awards);
    const std::vector<StageAwardInfo>& getAwards() const { return m_awards; }
    void setTipMsg(const std::string& text);
    const std::string& getTipMsg() const { return m_tipMsg; }
    /// Runs inside the payment, before the awards: records the claim, or answers
    /// false when it is no longer due (then nothing is paid).
    void setOnClaim(std::function<bool()> claim) { m_claim = std::move(claim); }
    void updateAwardUI();

    /// Credits the list (once), then runs the OK handlers.
    void onOkClicked(eng::Node* button) override;
    bool isPaid() const { return m_paid; }

private:
    std::vector<StageAwardInfo> m_awards;
    std::string m_tipMsg;
    std::function<bool()> m_claim;
    eng::RefPtr<eng::Node> m_awardNode;
    bool m_paid = false;
};
