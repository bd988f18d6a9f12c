/*
 * Builds system-font labels and gives them numbered looks from a table. Each factory ends in one
 * helper that either hands out an autoreleased label or releases it and returns null. Setting a
 * style stores the number, then updateLabelStyle finds its row and applies it through the label's
 * own setters.
 */
#include "ui/BaseLabel.h"

#include "ui/BaseNode.h"

const eng::Color3B BaseLabel::ccDarkYellow(125, 74, 31);
const eng::Color3B BaseLabel::ccRedBrown(180, 71, 0);
const eng::Color3B BaseLabel::ccLightGreen(128, 189, 40);
const eng::Color3B BaseLabel::ccDarkGreen(61, 118, 0);
const eng::Color3B BaseLabel::ccGrayWhite(230, 224, 208);

namespace {

struct LabelLook {
    int style;
    float size;  ///< 0: the size stays
    eng::Color3B fill;
    bool bold;
    bool shadow;
};

// Row 2 copies ccDarkYellow, so this table must stay below the colour definitions: statics of one
// file are initialised in the order they are written.
const LabelLook kLooks[] = {
    {1, 38, eng::Color3B(255, 255, 255), false, false},
    {2, 38, BaseLabel::ccDarkYellow, true, false},
    {3, 38, eng::Color3B(14, 123, 83), true, false},
    {4, 0, eng::Color3B(75, 38, 39), false, false},
    {5, 0, eng::Color3B(254, 240, 210), false, true},
    {6, 0, eng::Color3B(133, 71, 23), false, false},
    {7, 0, eng::Color3B(125, 85, 28), false, false},
    {8, 22, eng::Color3B(157, 138, 105), false, false},
    {9, 0, eng::Color3B(11, 155, 237), false, false},
    {10, 0, eng::Color3B(42, 32, 20), false, false},
};

BaseLabel* finish(BaseLabel* label, bool ok) {
    if (!ok) {
        label->release();
        return nullptr;
    }
    label->autorelease();
    return label;
}

} // namespace

// LabelTTF is the first base and is already built when BaseLayout receives the pointer.
BaseLabel::BaseLabel() : BaseLayout(this) {}

BaseLabel::~BaseLabel() = default;

BaseLabel* BaseLabel::create() { return create("", kRegularFont, 0); }

BaseLabel* BaseLabel::create(const std::string& text, float fontSize) { return create(text, kRegularFont, fontSize); }

BaseLabel* BaseLabel::create(const std::string& text, const std::string& fontName, float fontSize) {
    auto* label = new BaseLabel();
    return finish(label, label->initWithString(text, fontName, fontSize));
}

BaseLabel* BaseLabel::create(const std::string& text, const std::string& fontName, float fontSize,
                             const eng::Size& dimensions, eng::TextHAlignment hAlign, eng::TextVAlignment vAlign) {
    auto* label = new BaseLabel();
    return finish(label, label->initWithString(text, fontName, fontSize, dimensions, hAlign, vAlign));
}

void BaseLabel::setBold(bool bold) { setFontName(bold ? kBoldFont : kRegularFont); }

void BaseLabel::setLableStyle(int style) {
    m_lableStyle = style;
    updateLabelStyle();
}

void BaseLabel::updateLabelStyle() {
    for (const LabelLook& look : kLooks) {
        if (look.style != m_lableStyle) continue;
        // A look only adds: size 0, no bold and no shadow leave those settings alone. A label
        // going from look 2 to look 4 takes the new colour but stays bold at 38.
        if (look.size > 0) setFontSize(look.size);
        setFontFillColor(look.fill);
        if (look.bold) setBold(true);
        if (look.shadow) enableShadow(eng::Size(1, -1), 1, 1);
        return;
    }
}

void BaseLabel::enableStroke(const eng::Color3B&, float, bool) {}

// The label passes itself along with the popping flag and saved scale it inherits, so the shared
// popup code keeps its state in this label.
void BaseLabel::popup() { BaseNode::runPopup(*this, *this, m_popping, m_savedScale); }

void BaseLabel::onPopupFinished() { BaseLayout::onPopupFinished(); }
