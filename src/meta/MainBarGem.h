#pragma once

#include "meta/MainBarBase.h"

/// The gem bar: the gem picture and the count with "," between groups of three digits.
class MainBarGem : public MainBarBase {
public:
    static constexpr float kWidth = 260;

    static MainBarGem* create();
    bool init() override;
    void onEnter() override;

    /// Changes the label only when `n` differs from what it shows.
    void setGemNum(int n);
    int getGemNum() const { return m_gemNum; }

protected:
    ~MainBarGem() override;
    void initBarHead() override;

private:
    int m_gemNum = 0;
};
