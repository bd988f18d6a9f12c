#pragma once

#include "engine/render/LabelTTF.h"
#include "ui/BaseLayout.h"

#include <string>

/// A system-font text in the game's faces ("DroidSans", "DroidSans-Bold"), with
/// ten numbered looks (`setLableStyle`: size, colour, weight, shadow). Strokes are
/// never drawn.
class BaseLabel : public eng::LabelTTF, public BaseLayout {
public:
    static const eng::Color3B ccDarkYellow;
    static const eng::Color3B ccRedBrown;
    static const eng::Color3B ccLightGreen;
    static const eng::Color3B ccDarkGreen;
    static const eng::Color3B ccGrayWhite;

    static constexpr const char* kRegularFont = "DroidSans";
    static constexpr const char* kBoldFont = "DroidSans-Bold";

    static BaseLabel* create();
    static BaseLabel* create(const std::string& text, float fontSize);
    static BaseLabel* create(const std::string& text, const std::string& fontName, float fontSize);
    /// Laid out in a box of `dimensions`.
    static BaseLabel* create(const std::string& text, const std::string& fontName, float fontSize,
                             const eng::Size& dimensions, eng::TextHAlignment hAlign,
                             eng::TextVAlignment vAlign = eng::TextVAlignment::Top);

    BaseLabel();

    void setBold(bool bold);
    /// Applies the look; numbers without a look leave the label as it is.
    void setLableStyle(int style);
    int getLableStyle() const { return m_lableStyle; }

    void popup() override;
    void onPopupFinished() override;
    virtual void updateLabelStyle();
    void enableStroke(const eng::Color3B& color, float size, bool update = true) override;

protected:
    ~BaseLabel() override;

private:
    int m_lableStyle = 0;
};
