/*
 * Keeps the score and its label in step: every change goes through updateScore, which stores the
 * value first and leaves the text to updateScoreFinal, at once or from inside the pulse.
 */
#include "battle/screen/BattleScore.h"

#include "device/FontUtils.h"
#include "engine/actions/Actions.h"
#include "ui/BaseLabelBMFont.h"

BattleScore* BattleScore::create()
{
    return eng::createAutoreleased<BattleScore>();
}

BattleScore::~BattleScore() = default;

bool BattleScore::init()
{
    if (!BaseNode::init())
        return false;
    m_label = BaseLabelBMFont::create();
    m_label->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    addChild(m_label, 10);
    return true;
}

void BattleScore::setContentSize(const eng::Size& size)
{
    BaseNode::setContentSize(size);
    if (m_label)
        m_label->setPosition(size.width / 2, size.height / 2);
}

void BattleScore::setFntFile(const std::string& file)
{
    m_label->setFntFile(file);
    updateScoreFinal();
}

void BattleScore::addScore(int points)
{
    m_score += points;
    updateScore(m_score);
}

void BattleScore::updateScore(int score)
{
    m_score = score;
    if (score == 0) {
        updateScoreFinal();
        return;
    }
    // A pulse still running is dropped, so quick changes do not overlap; the new callback reads
    // m_score when it fires.
    m_label->stopAllActions();
    m_label->runAction(eng::Sequence::create(eng::ScaleTo::create(0.1f, 1.2f),
        eng::CallFunc::create([this] { updateScoreFinal(); }), eng::ScaleTo::create(0.2f, 1.0f)));
}

void BattleScore::updateScoreFinal()
{
    std::string text;
    // A negative score shows as 0; cast to unsigned it would become a huge number.
    FontUtils::numFormat(text, static_cast<uint64_t>(m_score < 0 ? 0 : m_score), ',');
    m_label->setString(text);
}
