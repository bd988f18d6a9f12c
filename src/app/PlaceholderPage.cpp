/*
 * Fills the window with one opaque colour and centres a text on it, the backdrop at -1 to stay
 * behind the label.
 */
#include "app/PlaceholderPage.h"

#include "engine/core/Director.h"
#include "engine/render/LayerColor.h"
#include "ui/BaseLabel.h"

void PlaceholderPage::decorate(eng::Node* layer, const char* name) {
    const eng::Size win = eng::Director::shared().getWinSize();
    layer->addChild(eng::LayerColor::create(eng::Color4B(40, 52, 84, 255), win.width, win.height), -1);
    BaseLabel* label = BaseLabel::create(name, 36);
    label->setPosition(win.width / 2, win.height / 2);
    layer->addChild(label);
}
