#pragma once

#include "JsonText.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class StageInfo;

/// Authors the campaign: 80 stages on 8 map pages of 10 buttons along the
/// map's trail, the decorations of the map, and per stage its rounds (or the
/// two forms of a thunder stage), targets and four difficulties. Layouts are
/// grown from motifs with mirror symmetry (so blocks always come in pairs)
/// and every one is checked with the game's validator before it is kept.
/// Everything follows from the seed.
class StageAuthor final {
public:
    static constexpr int kStages = 80;
    static constexpr int kButtonsPerPage = 10;
    static constexpr int kFieldRows = 5;
    static constexpr int kFieldColumns = 10;

    /// The playing field, line 0 at the top; '0' empty, '1' block, '2' wall, '3' ice.
    using Field = std::array<std::array<char, kFieldColumns>, kFieldRows>;

    explicit StageAuthor(std::uint64_t seed) : m_seed(seed) {}

    JsonText buttons() const;
    JsonText stages() const;
    JsonText mapItems() const;

    /// What kind of stage k is.
    static bool isThunder(int k) { return k % 10 == 7 || (k >= 30 && k % 10 == 2); }
    static bool isBoss(int k) { return (k + 1) % 5 == 0; }
    static int roundsOf(int k);
    /// A field as the 84-cell layout text: 7 lines of 12, commas between lines.
    static std::string layoutOf(const Field& field);

private:
    struct Rng {
        std::uint64_t state;
        std::uint64_t next();
        int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    };
    struct Round {
        Field field;
        int kinds = 0;
        int blocks = 0;
    };

    Rng rngFor(int stage, int round, int attempt) const;
    Field motif(Rng& rng, int blocks) const;
    static void adjust(Field& field, Rng& rng, int blocks);
    static void addWalls(Field& field, Rng& rng, int walls, const Field* keepFree);
    static void addIce(Field& field, Rng& rng, int ice);
    static bool playable(const Field& field);
    static int count(const Field& field, char c);

    Round classicRound(int k, int r) const;
    void thunderForms(int k, Round& opening, Round& rest) const;
    JsonText stage(int k) const;
    JsonText difficulties(int k, const std::array<int, 4>& times) const;
    /// The four clocks of a stage, measured by playing it (see the source).
    static std::array<int, 4> clockTimes(int k, const StageInfo& stage);

    std::uint64_t m_seed;
};
