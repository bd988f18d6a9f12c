#pragma once

#include "ui/BaseNode.h"

#include <string>

namespace eng {
class Scale9Sprite;
class Sprite;
}
class BaseLabel;
class BaseSprite;

/// The middle of the prop description dialog: one stage prop's picture, its
/// name, four or five recommendation stars and its description.
class PropDspPanel : public BaseNode {
public:
    static constexpr int kStars = 5;
    static constexpr float kStarScale = 0.8f;

    static PropDspPanel* create();
    bool init() override;

    /// Shows the prop; a type without a description logs, lights five stars
    /// and keeps the text and name it had.
    void activeProp(int propType);
    int getActiveProp() const { return m_activeProp; }
    int getLitStars() const { return m_litStars; }

    /// The text key, name picture and lit stars of a stage prop; false for other types.
    static bool describe(int propType, std::string& textKey, std::string& namePicture, int& stars);

    BaseSprite* getPropPicture() const { return m_propPicture; }
    BaseSprite* getNamePicture() const { return m_namePicture; }
    BaseLabel* getDspLabel() const { return m_dspLabel; }
    eng::Sprite* getStar(int i) const { return i >= 0 && i < kStars ? m_stars[i] : nullptr; }

protected:
    ~PropDspPanel() override;

private:
    int m_activeProp = -1;
    int m_litStars = 0;
    BaseSprite* m_bg = nullptr;            ///< child
    BaseSprite* m_title = nullptr;         ///< child
    eng::Scale9Sprite* m_propFrame = nullptr; ///< child
    BaseSprite* m_propPicture = nullptr;   ///< child of the frame
    BaseSprite* m_namePicture = nullptr;   ///< child
    BaseSprite* m_recom = nullptr;         ///< child
    eng::Node* m_starNode = nullptr;       ///< child
    eng::Sprite* m_stars[kStars] = {};     ///< children of the star node
    eng::Sprite* m_divider = nullptr;      ///< child
    BaseLabel* m_dspLabel = nullptr;       ///< child
};
