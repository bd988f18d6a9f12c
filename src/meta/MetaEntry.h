#pragma once

namespace eng {
class Node;
}

/// How the home pages open the meta-game's views: one call per button, so a
/// page only says where the view goes.
class MetaEntry final {
public:
    static constexpr int kViewZ = 11;

    MetaEntry() = delete;

    /// The dig egg view when an egg is ready, else the count-down, which hands
    /// over to the egg view when the egg is born. Centred on `page`.
    static void openDigEgg(eng::Node* page, int z = kViewZ);
    static void openAchievePanel(eng::Node* page, int z = kViewZ);
    static void openLuckyBox(eng::Node* page, int z = kViewZ);
    static void openEventPanel(eng::Node* page, int z = kViewZ);
    /// Announces a new mission or offers a completed one; answers whether a view opened.
    static bool openDailyMission(eng::Node* page, int z = kViewZ);

    /// Something for the badges: an egg in stock, a completed achievement.
    static bool hasEggToOpen();
    static bool hasNewAchieve();
};
