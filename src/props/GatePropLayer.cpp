/*
 * Lays out the stage prop screen and takes the player on into battle or back to the gate page.
 * init slides the panels and buttons into place, sets the sub mode from the playing stage and
 * shows a guide if one is due, so the playing stage must be chosen before the page is created.
 * Start checks for a life, flies a heart to the button and opens the battle when that animation
 * ends; m_starting and the click ban guard the time between.
 */
#include "props/GatePropLayer.h"

#include "app/RoleGuide.h"
#include "app/SceneMgr.h"
#include "battle/GameModes.h"
#include "battle/screen/GateTargetPanel.h"
#include "data/ResMgr.h"
#include "device/LangUtils.h"
#include "device/ResolutionUtils.h"
#include "device/ScreenResources.h"
#include "device/SoundMgr.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Ref.h"
#include "meta/MainBarHp.h"
#include "meta/MainBarPanel.h"
#include "props/GatePropPanel.h"
#include "props/MainPropLayer.h"
#include "stage/StageInfo.h"
#include "stage/StageMgr.h"
#include "ui/BaseButton.h"
#include "ui/BaseSprite.h"

#include <algorithm>

namespace {
const char* const kBackground = "mainBg/mainBg.jpg";
constexpr int kPanelZ = 1;
constexpr int kButtonsZ = 2;
constexpr int kBarZ = 3;
constexpr int kHeartZ = 4;
constexpr int kGuideZ = 10;
constexpr float kSlideTime = 0.6f;
} // namespace

GatePropLayer* GatePropLayer::create()
{
    return eng::createAutoreleased<GatePropLayer>();
}

GatePropLayer::~GatePropLayer()
{
    // Gives back what init loaded, so the resources stay for as long as something retains this
    // page.
    ScreenResources::release(ScreenResources::GatePropLayer);
}

bool GatePropLayer::init()
{
    if (!BaseLayer::init())
        return false;
    // Comes before the first sprite, because the panels and buttons below look up their frames by
    // name.
    ScreenResources::load(ScreenResources::GatePropLayer);
    const eng::Size win = eng::Director::shared().getWinSize();
    const float w = win.width;
    const float h = win.height;
    setContentSize(win);
    StageMgr& stages = StageMgr::shared();
    const StageInfo& stage = stages.getPlayingStageInfo();
    const bool thunder = stage.isThunderGate();
    const float panelScale = ResolutionUtils::getPanelScale();

    BaseSprite* bg = BaseSprite::create(kBackground);
    bg->setScale(ResolutionUtils::getBestScale());
    bg->setPosition(w / 2, h / 2);
    addChild(bg);

    m_panel = GatePropPanel::create();
    m_panel->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    m_panel->setScale(panelScale);
    // The centre sits 124 left of the screen's middle, which leaves room for the column on the
    // right, and 28 below it. On a 960 by 640 screen that is (356, 292).
    const eng::Vec2 panelAt(w / 2 - 124, (h - 56) / 2);
    const float panelWidth = m_panel->getContentSize().width * panelScale;
    // With its centre half a panel width beyond the left edge, the panel starts just out of sight.
    moveSineOut(m_panel, eng::Vec2(-panelWidth / 2, panelAt.y), panelAt, kSlideTime);
    addChild(m_panel, kPanelZ);

    // The targets and the buttons share the space right of the panel.
    const float panelRight = panelAt.x + panelWidth / 2;
    // For a screen 960 wide and a scaled panel 600 wide, the panel's right edge is at 656, the
    // column's centre at 808 and its width 304.
    const float columnX = (panelRight + w) / 2;
    const float columnWidth = w - panelRight;
    const float panelTop = panelAt.y + m_panel->getContentSize().height * panelScale / 2;

    LangUtils& lang = LangUtils::shared();
    m_targetPanel = GateTargetPanel::create();
    // Anchored at the top edge, so the later scaling shrinks the panel downwards and its top stays
    // level with the prop panel's.
    m_targetPanel->setAnchorPoint(eng::Vec2(0.5f, 1));
    const float targetWidth = m_targetPanel->getContentSize().width;
    m_targetPanel->setThunderInfos(stage.getThunderInfos());
    m_targetPanel->setTargetMsg(lang.getText(thunder ? "gateTargetMsg0" : "gateTargetMsg1"));
    m_targetPanel->setUseTargetTip(!thunder);
    m_targetPanel->shakeTarget();
    moveSineOut(m_targetPanel, eng::Vec2(w + targetWidth, panelTop), eng::Vec2(columnX, panelTop), kSlideTime);
    addChild(m_targetPanel, kPanelZ);

    m_barPanel = MainBarPanel::create();
    m_barPanel->setAnchorPoint(eng::Vec2::ZERO);
    m_barPanel->setPosition(0, 0);
    m_barPanel->setPanelStyle(MainBarPanel::BarAll);
    addChild(m_barPanel, kBarZ);

    const bool narrow = ResolutionUtils::isIphone4() || ResolutionUtils::isIpad();
    m_startBtn = BaseButton::createWithSpriteFrameName("button/yellowHBtn.png");
    m_startBtn->setLabelFrameName("button/startBtnStr.png");
    m_startBtn->setSparkEffect(true, 1.0f);
    m_startBtn->setSound("btnOk");
    m_startBtn->setScale(narrow ? 1.1f : 1.2f);
    m_startBtn->setOnClicked(this, clickHandler(&GatePropLayer::onStartBtnClicked));
    MainPropLayer::attachHpCost(m_startBtn, 30);
    addChild(m_startBtn, kButtonsZ);

    m_backBtn = BaseButton::createWithSpriteFrameName("button/redHBtn.png");
    m_backBtn->setLabelFrameName("button/backHBtnStr.png");
    m_backBtn->setSoundBack();
    m_backBtn->setScale(narrow ? 0.9f : 0.8f);
    m_backBtn->setOnClicked(this, clickHandler(&GatePropLayer::onBackBtnClicked));
    addChild(m_backBtn, kButtonsZ);

    // The column right of the panel is narrower than a button on some screens: the buttons shrink to fit it.
    for (BaseButton* button : {m_startBtn, m_backBtn})
        button->setScale(std::min(button->getScale(), (columnWidth - 12) / button->getContentSize().width));
    // The margin below the back button, also used in placing Start. showGuide repeats this value
    // and the formula for Start's centre, so the two places must change together.
    const float m = ResolutionUtils::isIphone4() ? 10 : 20;
    // The heights are taken after the buttons were shrunk to the column, since the end positions
    // depend on the final scale.
    const float backHeight = m_backBtn->getContentSize().height * m_backBtn->getScale();
    const float startHeight = m_startBtn->getContentSize().height * m_startBtn->getScale();
    m_backBtn->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    m_startBtn->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    moveSineOut(m_backBtn, eng::Vec2(columnX, -backHeight), eng::Vec2(columnX, m + backHeight / 2), kSlideTime);
    // One full Start height is reserved for the back button underneath. With a margin of 20 and a
    // Start height of 80, Start's centre ends at 160 and its top edge at 200.
    moveSineOut(m_startBtn, eng::Vec2(columnX, -startHeight), eng::Vec2(columnX, 2 * m + 1.5f * startHeight),
        kSlideTime);

    // The targets fill what is left of the column above Start.
    const float startTop = 2 * m + 2 * startHeight;
    const eng::Size target = m_targetPanel->getContentSize();
    // The tightest of three limits wins: the common panel scale, the column's width less 8, and
    // the height above Start less 10. A 300 by 400 target panel in a column 304 wide with 250 of
    // height gets at most 0.6, from 240 / 400.
    m_targetPanel->setScale(
        std::min({panelScale, (columnWidth - 8) / target.width, (panelTop - startTop - 10) / target.height}));

    // runBattlePage reads this mode back when it opens the battle, so it has to match the playing
    // stage before Start is used.
    ResMgr::shared().setGameSubMode(thunder ? Thunder : Classic);
    // Comes last because the welcome guide points at the Start button and needs its final scale
    // and column.
    showGuide();
    return true;
}

void GatePropLayer::onEnter()
{
    BaseLayer::onEnter();
    // A confirm dialog still attached from an earlier visit is dropped when the page is entered
    // again.
    if (eng::Node* dialog = getChildByTag(kConfirmDialogTag))
        dialog->removeFromParent();
}

void GatePropLayer::showGuide()
{
    ResMgr& res = ResMgr::shared();
    StageMgr& stages = StageMgr::shared();
    const StageInfo& stage = stages.getPlayingStageInfo();
    // The welcome guide goes first and returns, so one call shows at most one guide.
    if (!res.getGuideGateWel()) {
        RoleGuide* guide = RoleGuide::create();
        guide->setAnchorPoint(eng::Vec2::ZERO);
        guide->setPosition(0, 0);
        // Where the button ends its slide, not where it starts.
        const eng::Size size = m_startBtn->getContentSize() * m_startBtn->getScale();
        const float m = ResolutionUtils::isIphone4() ? 10 : 20;
        const eng::Vec2 centre(m_startBtn->getPositionX(), 2 * m + 1.5f * size.height);
        // The rectangle starts at the lower left corner, so half the size is taken off the centre:
        // a 200 by 80 button centred at (808, 160) gives (708, 120).
        guide->setDestRect(RoleGuide::indicatorRectFor(centre - eng::Vec2(size.width / 2, size.height / 2), size));
        guide->setOnlyIndicator(true);
        guide->setOnSubmit(this, clickHandler(&GatePropLayer::onWelcomeGuideDone));
        guide->guideMoveInDelay();
        addChild(guide, kGuideZ);
        return;
    }
    // The order matters when both guides are due: on stage 4 with 2 rounds and neither seen, the
    // rounds guide shows now and the boss guide waits for a later page.
    if (stage.getRounds() > 1 && !stage.isThunderGate() && !res.getGuideGateRounds()) {
        res.setGuideGateRounds(true);
        showMessageGuide("guideGateRounds");
    } else if (stages.getPlayingStageNum() == 4 && !res.getGuideGateBoss()) {
        res.setGuideGateBoss(true);
        showMessageGuide("guideGateBoss");
    } else {
        // No flag was changed, so the flush below is skipped.
        return;
    }
    // Seen once shown: a quit before the tap must not bring it back.
    res.flushUserInfo();
}

void GatePropLayer::showMessageGuide(const char* textKey)
{
    RoleGuide* guide = RoleGuide::create();
    guide->setAnchorPoint(eng::Vec2::ZERO);
    guide->setPosition(0, 0);
    guide->setGuideMsg(LangUtils::shared().getText(textKey));
    guide->setTouchFullScreen(true);
    guide->guideMoveInDelay();
    addChild(guide, kGuideZ);
}

void GatePropLayer::onWelcomeGuideDone(eng::Node*)
{
    addClickBan();
    // The button itself was not tapped, so its sound is played here. The call below then follows
    // the ordinary Start path with its life check.
    SoundMgr::shared().playEffect("btnOk");
    onStartBtnClicked(m_startBtn);
}

void GatePropLayer::refreshBarPanel(int type)
{
    if (m_barPanel)
        m_barPanel->refreshPanel(type);
}

void GatePropLayer::resetPropPanel()
{
    if (m_panel)
        m_panel->resetPanel();
}

void GatePropLayer::onStartBtnClicked(eng::Node*)
{
    // A second start during the flight would send another heart and open the battle twice.
    if (m_starting)
        return;
    addClickBan();
    ResMgr& res = ResMgr::shared();
    // Without a life the ban set just above is lifted again, or the page would stay closed to
    // taps. m_starting is still false, so Start can be tried again.
    if (!res.hasHpNum(1)) {
        removeClickBan();
        return;
    }
    m_starting = true;
    // This may give no sprite; the flight then begins from the Start button's own position.
    eng::Sprite* spent = m_barPanel->getBarHp()->cutOneHeart();
    const eng::Vec2 from = spent ? spent->convertToWorldSpace(eng::Vec2(spent->getContentSize().width / 2,
                                       spent->getContentSize().height / 2))
                                 : m_startBtn->getPosition();
    // Progress 4 is the full four quarters, so a whole heart flies. It is a separate sprite on the
    // page, drawn above the bar it leaves.
    m_heart = BaseSprite::createWithSpriteFrameName(MainBarHp::getImageByProgress(4));
    m_heart->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    m_heart->setPosition(convertToNodeSpace(from));
    addChild(m_heart, kHeartZ);
    // The steps run in order: a jump of 1 second to the button, the music stop and the cost sound,
    // 0.4 seconds of swelling and fading, then the battle. The battle thus opens about 1.4 seconds
    // after the tap.
    m_heart->runAction(eng::Sequence::create(eng::JumpTo::create(1.0f, m_startBtn->getPosition(), 200, 1),
        eng::CallFunc::create([] {
            SoundMgr::shared().stopMusic();
            SoundMgr::shared().playEffect("costHp");
        }),
        eng::Spawn::create(eng::ScaleTo::create(0.4f, 1.6f), eng::FadeOut::create(0.4f)),
        eng::CallFunc::create([this] { runBattlePage(); })));
}

void GatePropLayer::runBattlePage()
{
    // The scene manager's reset may let this page go: keep it for the last steps.
    eng::RefPtr<GatePropLayer> keep(this);
    if (m_heart) {
        m_heart->removeFromParent();
        // Cleared with the sprite, so the pointer does not outlive the child.
        m_heart = nullptr;
    }
    ResMgr& res = ResMgr::shared();
    // The modes are passed on from ResMgr, where init put the sub mode for this stage.
    SceneMgr::shared().runBattlePage(res.getGameMode(), res.getGameSubMode(), true);
    SceneMgr::shared().resetGatePropPage();
    // Lifts the ban from onStartBtnClicked, and comes last so that taps stay blocked while the
    // pages change. It still needs the page alive, which keep ensures.
    removeClickBan();
}

void GatePropLayer::onBackBtnClicked(eng::Node*)
{
    // The reset below may release this page while its own click handler is running; the extra
    // reference lasts until the handler returns.
    eng::RefPtr<GatePropLayer> keep(this);
    SceneMgr::shared().runGatePage();
    SceneMgr::shared().resetGatePropPage();
}
