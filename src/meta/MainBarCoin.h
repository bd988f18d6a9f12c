#pragma once

#include "meta/MainBarBase.h"

/// The coin bar: the coin picture and the count with "," between groups of three digits.
class MainBarCoin : public MainBarBase {
public:
    static constexpr float kWidth = 280;

    static MainBarCoin* create();
    bool init() override;
    void onEnter() override;

    /// Changes the label only when `n` differs from what it shows.
    void setCoinNum(int n);
    int getCoinNum() const { return m_coinNum; }

protected:
    ~MainBarCoin() override;
    void initBarHead() override;

private:
    int m_coinNum = 0;
};
