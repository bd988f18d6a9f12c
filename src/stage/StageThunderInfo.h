#pragma once

/// One target of a thunder stage: eliminate `elimBlockCount` blocks of the
/// picture `elimBlockType` (99: break that much ice). `rate` weighs the
/// picture when the thunder mode draws new ones.
class StageThunderInfo final {
public:
    /// The picture kind of the ice target.
    static constexpr int kIceType = 99;

    StageThunderInfo() = default;
    StageThunderInfo(int type, int count, int rate) : m_elimBlockType(type), m_elimBlockCount(count), m_rate(rate) {}

    int getElimBlockType() const { return m_elimBlockType; }
    void setElimBlockType(int v) { m_elimBlockType = v; }
    int getElimBlockCount() const { return m_elimBlockCount; }
    void setElimBlockCount(int v) { m_elimBlockCount = v; }
    int getRate() const { return m_rate; }
    void setRate(int v) { m_rate = v; }
    void dumpInfo() const;

private:
    int m_elimBlockType = -1;
    int m_elimBlockCount = 0;
    int m_rate = 1;
};
