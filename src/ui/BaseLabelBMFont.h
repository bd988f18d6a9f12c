#pragma once

#include "engine/render/LabelBMFont.h"
#include "ui/BaseLayout.h"

/// A bitmap-font text that can pop up and be placed like the other widgets.
/// Made empty: callers set the font file and the text.
class BaseLabelBMFont : public eng::LabelBMFont, public BaseLayout {
public:
    static BaseLabelBMFont* create();
    BaseLabelBMFont();

    void popup() override;
    void onPopupFinished() override;

protected:
    ~BaseLabelBMFont() override;
};
