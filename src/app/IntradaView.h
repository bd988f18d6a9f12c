#pragma once

#include "ui/BaseNode.h"

#include <string>
#include <vector>

/// The title's parade of tumbling blocks: every `interval` seconds it sends
/// the next picture of its list across (the first one at once), cycling
/// through the list. Its content is the 1280 x 720 design.
class IntradaView : public BaseNode {
public:
    static IntradaView* create();
    bool init() override;
    void update(float dt) override;

    /// Frame-name stems ("block/block18"); each item shows stem + ".png" and stem + "s.png".
    void setRoleAbbrs(const std::vector<std::string>& stems) { m_roleAbbrs = stems; }
    const std::vector<std::string>& getRoleAbbrs() const { return m_roleAbbrs; }
    /// Sets the interval and the time counted, so the next block starts at once.
    void setInterval(float seconds);
    float getInterval() const { return m_interval; }
    int getNextIndex() const { return m_nextIndex; }

    /// Sends the next block; with no stems it logs and sends nothing.
    void birth();

protected:
    ~IntradaView() override;

private:
    std::vector<std::string> m_roleAbbrs;
    float m_interval = 2;
    float m_elapsed = 2;
    int m_nextIndex = 0;
};
