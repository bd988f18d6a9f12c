#pragma once

#include "engine/core/RefPtr.h"
#include "ui/BaseNode.h"
#include "ui/BaseSprite.h"

#include <string>

/// An on/off switch drawn with one of two image files. Each click flips it and
/// then calls the data handler with the switch.
class BaseSwitcher : public BaseNode {
public:
    static BaseSwitcher* create();

    bool init() override;

    void setOn(bool on);
    bool isOn() const { return m_on; }
    /// Image files, resolved into the resource folder when shown.
    void setOnImg(const std::string& file) { m_onImg = file; }
    void setOffImg(const std::string& file) { m_offImg = file; }
    const std::string& getOnImg() const { return m_onImg; }
    const std::string& getOffImg() const { return m_offImg; }
    /// The target is not retained and must outlive the clicks.
    void setOnClicked(eng::Node* target, ClickDataHandler handler, void* data);
    /// The switch and its picture both take `priority`.
    void setClickPriority(int priority) override;
    /// Shows the image of the state; the switch takes its size.
    void updateLayout();

    BaseSprite* getSprite() const { return m_sprite.get(); }

protected:
    ~BaseSwitcher() override;

private:
    void onClicked(eng::Node* sender);

    bool m_on = false;
    std::string m_onImg = "switcher/switcherOn.png";
    std::string m_offImg = "switcher/switcherOff.png";
    eng::RefPtr<BaseSprite> m_sprite;
    ClickDataHandler m_clickDataHandler = nullptr;
    void* m_clickData = nullptr;
};
