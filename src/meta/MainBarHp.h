#pragma once

#include "meta/MainBarBase.h"

#include <string>
#include <vector>

/// The hearts bar: five hearts (full ones first, then the heart that is
/// refilling, then empty ones) and a label with the lives above five, "MAX"
/// at five, or the count-down to the next life below five.
class MainBarHp : public MainBarBase {
public:
    static constexpr float kWidth = 384;
    static constexpr int kHearts = 5;

    static MainBarHp* create();
    bool init() override;
    void onEnter() override;

    /// `type` is a bar refresh type: 0 or 1 the hearts (0 also the label), 2 the label.
    void refreshHpBar(int type);
    void refreshHeartIcons();
    void refreshHeartLabel();
    /// Takes one life and stores it, then shows the hearts left. Answers the
    /// heart that was the last full one (null when there was no life).
    eng::Sprite* cutOneHeart();

    /// "icons/hp0.png" .. "icons/hp4.png"; another value logs and answers "".
    static std::string getImageByProgress(int progress);
    /// The label for a lives record: lives above five, "MAX", or "mm:ss" to the next life.
    static std::string labelText(int lives, float passedTime);

    eng::Sprite* getHeart(int index) const;

protected:
    ~MainBarHp() override;
    void initBarHead() override;

private:
    void bounceOneHeart();

    std::vector<eng::RefPtr<eng::Sprite>> m_hearts;
};
