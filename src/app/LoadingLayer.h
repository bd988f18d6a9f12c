#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "ui/BaseLayer.h"

class BaseButton;
class BaseSprite;
class IntradaView;

/// The loading screen and title menu (page 0). On the first run of the
/// process it shows the loading picture while the game's resources load,
/// then the title: the floating logo, the block parade and the menu buttons
/// that lead into the campaign, free play (Thunder and Classic), the
/// settings, the store page and the about box. Later visits show the title at once.
class LoadingLayer : public BaseLayer {
public:
    static constexpr float kFirstRunDelay = 0.3f;
    static constexpr int kSettingPanelTag = 1800;

    /// Where the menu buttons start (off the screen) and where they come to rest.
    struct MenuPlaces {
        eng::Vec2 startFrom, startTo, thunderFrom, thunderTo, classicFrom, classicTo;
        eng::Vec2 settingFrom, settingTo, moreFrom, moreTo, serviceFrom, serviceTo;
        float moreTime = 0.4f, serviceTime = 0.4f;
    };
    /// `win` the window, `b` the start button's height, `side` the more button's
    /// scaled size, `g` the gap between the big buttons.
    static MenuPlaces menuPlaces(const eng::Size& win, float b, const eng::Size& side, float g, bool moreShown,
                                 bool serviceShown);

    static LoadingLayer* create(bool firstRun);
    bool init(bool firstRun);
    void setFirstRun(bool firstRun) { m_firstRun = firstRun; }
    bool getFirstRun() const { return m_firstRun; }

    void loadQuickPage();
    void loadResource();
    void delayShowMenu();
    void showMenu();
    void popupMenu();
    void enterGate();
    void enterClassicThunder();

    void onGateClicked(eng::Node* sender);
    void onThunderClicked(eng::Node* sender);
    void onClassicClicked(eng::Node* sender);
    void onSettingClicked(eng::Node* sender);
    void onMoreClicked(eng::Node* sender);
    void onAboutClicked(eng::Node* sender);
    void onAboutOkClicked(eng::Node* sender);

    BaseSprite* getLogo() const { return m_logo.get(); }
    BaseSprite* getLoadingSprite() const { return m_loading.get(); }
    IntradaView* getIntradaView() const { return m_intrada.get(); }
    BaseButton* getStartBtn() const { return m_startBtn.get(); }
    BaseButton* getThunderBtn() const { return m_thunderBtn.get(); }
    BaseButton* getClassicBtn() const { return m_classicBtn.get(); }
    BaseButton* getSettingBtn() const { return m_settingBtn.get(); }
    BaseButton* getMoreBtn() const { return m_moreBtn.get(); }
    BaseButton* getServiceBtn() const { return m_serviceBtn.get(); }
    /// The logo's resting point, which it floats around.
    eng::Vec2 getLogoRest() const { return m_logoRest; }

protected:
    ~LoadingLayer() override;

private:
    BaseButton* makeButton(const char* image, const char* caption, float scale, ClickHandler handler);

    bool m_firstRun = false;
    eng::Vec2 m_logoRest;
    eng::RefPtr<BaseSprite> m_background;
    eng::RefPtr<BaseSprite> m_logo;
    eng::RefPtr<BaseSprite> m_loading;
    eng::RefPtr<IntradaView> m_intrada;
    eng::RefPtr<BaseButton> m_startBtn;
    eng::RefPtr<BaseButton> m_thunderBtn;
    eng::RefPtr<BaseButton> m_classicBtn;
    eng::RefPtr<BaseButton> m_settingBtn;
    eng::RefPtr<BaseButton> m_moreBtn;
    eng::RefPtr<BaseButton> m_serviceBtn;
};
