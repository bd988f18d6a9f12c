/*
 * Generates the button, stage and decoration documents as JSON trees from seeded random streams.
 * For a stage it draws a symmetric field of blocks, adds walls, has the validator accept it, then
 * turns blocks into ice while it stays playable. The same rounds go into the JSON and into a
 * StageInfo, which is simulated to measure how much time the clocks must give. That measuring
 * replaces the stage list of the shared StageMgr. The order of random draws is part of the result:
 * one extra draw changes what follows in its stream.
 */
#include "StageAuthor.h"

#include "battle/BattleSimulator.h"
#include "battle/StageSimulator.h"
#include "stage/StageInfo.h"
#include "stage/StageMgr.h"
#include "stage/StageTest.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

/// How hard the campaign is at stage k: 0 at the first stage, 1 at the last.
double progress(int k) { return k / static_cast<double>(StageAuthor::kStages - 1); }

/// Star bands of the clock bar, in percent, by difficulty.
constexpr int kStar3[4] = {50, 45, 40, 35};
// Both star tables are indexed by difficulty, 0 to 3, and a two-star band stays below its
// three-star band. Changing kStar3 also moves the measured clocks, because clockTimes divides by
// it; kStar2 is only written out.
constexpr int kStar2[4] = {25, 22, 20, 15};
/// The rhythms the clocks are measured at (seconds a tap): a fast and an
/// average player. Other seeds than the balance table's, so the table checks.
constexpr float kFastTap = 0.4f;
constexpr float kAverageTap = 0.7f;
// Both rhythms play the same eight seeds, 5000 to 5007. The result is a maximum, so further runs
// can raise the measured need but not lower it.
constexpr int kMeasureRuns = 8;
constexpr long kMeasureSeed = 5000;

// Pairs column 0 with 9 and 4 with 5. With ten columns no cell is its own mirror, so writing a
// cell and its mirror changes two cells.
int mirror(int column) { return StageAuthor::kFieldColumns - 1 - column; }

} // namespace

std::uint64_t StageAuthor::Rng::next() {
    // splitmix64: small, fast and the same everywhere.
    state += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// Gives each try its own stream, computed from the seed and the three numbers alone. A stage can
// therefore be regenerated without running those before it, and a failed attempt leaves other
// rounds untouched. The unsigned arithmetic may wrap, which is harmless here.
StageAuthor::Rng StageAuthor::rngFor(int stage, int round, int attempt) const {
    Rng rng{m_seed * 1000003ULL + static_cast<std::uint64_t>(stage) * 7919ULL +
            static_cast<std::uint64_t>(round) * 104729ULL + static_cast<std::uint64_t>(attempt) * 15485863ULL};
    rng.next();
    return rng;
}

// Grows with the campaign, with one extra round for a boss: stage 24 has 1 + 2 + 1 = 4, and stage
// 79 reaches 1 + 4 + 1 = 6. A thunder stage has two, one per form.
int StageAuthor::roundsOf(int k) {
    if (isThunder(k)) return 2;
    const int rounds = 1 + (k >= 5) + (k >= 20) + (k >= 40) + (k >= 60) + (isBoss(k) ? 1 : 0);
    return std::min(rounds, 6);
}

std::string StageAuthor::layoutOf(const Field& field) {
    std::string out;
    for (int line = 0; line < 7; ++line) {
        if (line) out += ',';
        for (int ch = 0; ch < 12; ++ch) {
            const bool ring = line == 0 || line == 6 || ch == 0 || ch == 11;
            out += ring ? '0' : field[static_cast<size_t>(line - 1)][static_cast<size_t>(ch - 1)];
        }
    }
    return out;
}

int StageAuthor::count(const Field& field, char c) {
    int n = 0;
    for (const auto& row : field) n += static_cast<int>(std::count(row.begin(), row.end(), c));
    return n;
}

// --- layouts -------------------------------------------------------------------------

StageAuthor::Field StageAuthor::motif(Rng& rng, int blocks) const {
    // The field starts out cleared because Field has no default contents. The shapes below only
    // need to come near the wanted count, since adjust() brings it to the exact number; they draw
    // the left half and put() mirrors it.
    Field field;
    for (auto& row : field) row.fill('0');
    auto put = [&](int r, int c) {
        field[static_cast<size_t>(r)][static_cast<size_t>(c)] = '1';
        field[static_cast<size_t>(r)][static_cast<size_t>(mirror(c))] = '1';
    };
    switch (rng.below(5)) {
    case 0: { // a centred rectangle
        // For 16 blocks, h is 2 or 3. Height 2 gives half width 4, exactly 2 x 8 = 16; height 3
        // gives half width 3, so 18, and adjust() trims one pair.
        const int h = std::clamp((blocks + 9) / 10 + rng.below(2), 1, kFieldRows);
        const int halfWidth = std::clamp((blocks / h + 1) / 2, 1, kFieldColumns / 2);
        const int top = (kFieldRows - h) / 2;
        for (int r = top; r < top + h; ++r)
            for (int c = kFieldColumns / 2 - halfWidth; c < kFieldColumns / 2; ++c) put(r, c);
        break;
    }
    case 1: { // a diamond
        // The centre lies at column 4.5, between the two middle columns, and row 2. Half width a
        // runs from 1.5 to 4.5, so the widest diamond spans the full middle row.
        const double a = 1.5 + rng.below(4);
        for (int r = 0; r < kFieldRows; ++r)
            for (int c = 0; c < kFieldColumns / 2; ++c)
                if (std::abs(c - 4.5) / a + std::abs(r - 2) / 2.5 <= 1.0) put(r, c);
        break;
    }
    case 2: { // columns
        const int gap = 1 + rng.below(2);
        // Starts at the middle and works outwards: gap 1 fills columns 4, 2 and 0, gap 2 fills 4
        // and 1, plus their mirrors.
        for (int c = kFieldColumns / 2 - 1; c >= 0; c -= gap + 1)
            for (int r = 0; r < kFieldRows; ++r) put(r, c);
        break;
    }
    case 3: { // rings around the middle
        for (int r = 0; r < kFieldRows; ++r)
            for (int c = 0; c < kFieldColumns / 2; ++c) {
                // The distance to the nearest edge, measured in the left half. Even distances are
                // filled: the outer frame and a bar in the middle row, with an empty ring between
                // them.
                const int ring = std::min({r, kFieldRows - 1 - r, c});
                if (ring % 2 == 0) put(r, c);
            }
        break;
    }
    default: // a blob grown from the middle
        put(2, 4);
        break;
    }
    adjust(field, rng, blocks);
    return field;
}

// Grows or trims a mirrored field of blocks to the wanted count. Changes come in twos, so blocks
// should be even, as the callers compute it; an odd target would end one short. Expects symmetric
// input without walls or ice, because the left half alone is searched.
void StageAuthor::adjust(Field& field, Rng& rng, int blocks) {
    auto at = [&](int r, int c) -> char& { return field[static_cast<size_t>(r)][static_cast<size_t>(c)]; };
    auto neighbours = [&](int r, int c) {
        int n = 0;
        const int d[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        for (const auto& s : d) {
            const int rr = r + s[0], cc = c + s[1];
            if (rr >= 0 && rr < kFieldRows && cc >= 0 && cc < kFieldColumns && at(rr, cc) == '1') ++n;
        }
        return n;
    };
    // Mirror pairs only: the count stays even.
    while (count(field, '1') < blocks) {
        // Candidates touch an existing block, which keeps growth attached to the motif. In an
        // empty field any cell qualifies, or growth could not begin.
        std::vector<std::pair<int, int>> grow;
        for (int r = 0; r < kFieldRows; ++r)
            for (int c = 0; c < kFieldColumns / 2; ++c)
                if (at(r, c) == '0' && (neighbours(r, c) > 0 || count(field, '1') == 0)) grow.emplace_back(r, c);
        if (grow.empty()) break;
        const auto [r, c] = grow[static_cast<size_t>(rng.below(static_cast<int>(grow.size())))];
        at(r, c) = '1';
        at(r, mirror(c)) = '1';
    }
    while (count(field, '1') > blocks) {
        // Five is above the four neighbours a cell can have, so the first block found sets the
        // minimum. Removing the least connected pair first wears the shape down from its loose
        // ends rather than punching holes in it.
        int best = 5;
        std::vector<std::pair<int, int>> trim;
        for (int r = 0; r < kFieldRows; ++r)
            for (int c = 0; c < kFieldColumns / 2; ++c) {
                if (at(r, c) != '1') continue;
                const int n = neighbours(r, c);
                if (n < best) {
                    best = n;
                    trim.clear();
                }
                if (n == best) trim.emplace_back(r, c);
            }
        const auto [r, c] = trim[static_cast<size_t>(rng.below(static_cast<int>(trim.size())))];
        at(r, c) = '0';
        at(r, mirror(c)) = '0';
    }
}

// Puts walls on random empty cells in mirror pairs, so an odd number is rounded up, and places
// fewer when the free cells run out. Cells occupied in keepFree, or whose mirror is, stay without
// a wall; null means no such limit. Playability is not checked here, so callers test afterwards.
void StageAuthor::addWalls(Field& field, Rng& rng, int walls, const Field* keepFree) {
    std::vector<std::pair<int, int>> free;
    for (int r = 0; r < kFieldRows; ++r)
        for (int c = 0; c < kFieldColumns / 2; ++c) {
            const bool kept = keepFree && ((*keepFree)[static_cast<size_t>(r)][static_cast<size_t>(c)] != '0' ||
                                           (*keepFree)[static_cast<size_t>(r)][static_cast<size_t>(mirror(c))] != '0');
            if (field[static_cast<size_t>(r)][static_cast<size_t>(c)] == '0' && !kept) free.emplace_back(r, c);
        }
    for (int w = 0; w < walls && !free.empty(); w += 2) {
        const size_t p = static_cast<size_t>(rng.below(static_cast<int>(free.size())));
        const auto [r, c] = free[p];
        free.erase(free.begin() + static_cast<std::ptrdiff_t>(p));
        field[static_cast<size_t>(r)][static_cast<size_t>(c)] = '2';
        field[static_cast<size_t>(r)][static_cast<size_t>(mirror(c))] = '2';
    }
}

// Turns up to the given number of blocks into ice, so blocks plus ice stays constant. The field
// must be playable on entry: each trial is checked together with the ice already kept, and a
// refused pair is turned back, so the field is playable on return too. Fewer are placed when no
// more cells pass.
void StageAuthor::addIce(Field& field, Rng& rng, int ice) {
    std::vector<std::pair<int, int>> cells;
    for (int r = 0; r < kFieldRows; ++r)
        for (int c = 0; c < kFieldColumns / 2; ++c)
            if (field[static_cast<size_t>(r)][static_cast<size_t>(c)] == '1') cells.emplace_back(r, c);
    // Try the cells in a random order; keep an ice pair only while every ice can be freed.
    for (size_t i = cells.size(); i > 1; --i) std::swap(cells[i - 1], cells[static_cast<size_t>(rng.below(static_cast<int>(i)))]);
    int placed = 0;
    for (const auto& [r, c] : cells) {
        if (placed >= ice) break;
        field[static_cast<size_t>(r)][static_cast<size_t>(c)] = '3';
        field[static_cast<size_t>(r)][static_cast<size_t>(mirror(c))] = '3';
        if (playable(field)) {
            placed += 2;
        } else {
            field[static_cast<size_t>(r)][static_cast<size_t>(c)] = '1';
            field[static_cast<size_t>(r)][static_cast<size_t>(mirror(c))] = '1';
        }
    }
}

// Uses a new StageTest per call, so faults from rejected fields cannot count against this one.
bool StageAuthor::playable(const Field& field) {
    StageTest test;
    test.parseRound(0, 0, layoutOf(field));
    return test.getFaults().empty();
}

// Retries with a new stream until the validator accepts the field. Blocks are capped so that they
// and the walls fit the 50 cells: stage 79, round 5 asks for 14 walls and 56 blocks, and gets 36
// blocks.
StageAuthor::Round StageAuthor::classicRound(int k, int r) const {
    const double p = progress(k);
    const int walls = k >= 6 ? 2 + 2 * static_cast<int>(p * 4 + r * 0.5) : 0;
    const int ice = k >= 3 ? 2 + 2 * static_cast<int>(p * 6 + r * 0.5) : 0;
    int blocks = 16 + 2 * static_cast<int>(p * 13) + 2 * r + (isBoss(k) ? 4 : 0);
    blocks = std::min(blocks, 50 - walls);
    for (int attempt = 0;; ++attempt) {
        Rng rng = rngFor(k, r, attempt);
        Round round;
        round.field = motif(rng, blocks);
        // After many tries the walls give way: the round must stay playable.
        addWalls(round.field, rng, attempt < 100 ? walls : 0, nullptr);
        if (!playable(round.field)) continue;
        addIce(round.field, rng, ice);
        // Ice is counted as well, since addIce() made it out of blocks. There are at most as many
        // kinds as pairs, and at most 14: stage 79, round 5 computes 3 + 11 + 2 = 16 and is held
        // to 14.
        round.blocks = count(round.field, '1') + count(round.field, '3');
        round.kinds = std::clamp(3 + k / 7 + r / 2, 3, std::min(14, round.blocks / 2));
        return round;
    }
}

// Builds both forms from one stream and accepts them only as a pair. The second wants at least 28
// cells and the opening at most 24, so adjust() only grows the copy and never drops an opening
// cell. Walls and ice go to the second form alone.
void StageAuthor::thunderForms(int k, Round& opening, Round& rest) const {
    const double p = progress(k);
    const int openBlocks = 12 + 2 * static_cast<int>(p * 6);
    const int formCells = std::min(46, 28 + 2 * static_cast<int>(p * 8));
    const int walls = k >= 10 ? 2 + 2 * static_cast<int>(p * 2) : 0;
    const int ice = k >= 22 ? 4 + 2 * static_cast<int>(p * 2) : 0;
    for (int attempt = 0;; ++attempt) {
        Rng rng = rngFor(k, 0, attempt);
        opening.field = motif(rng, openBlocks);
        // The second form holds every cell of the opening, so no opening block
        // lands where the second form has nothing.
        rest.field = opening.field;
        adjust(rest.field, rng, formCells);
        addWalls(rest.field, rng, attempt < 100 ? walls : 0, &opening.field);
        if (!playable(opening.field) || !playable(rest.field)) continue;
        addIce(rest.field, rng, ice);
        opening.blocks = count(opening.field, '1');
        rest.blocks = count(rest.field, '1') + count(rest.field, '3');
        // The second form has at least one kind more than the opening: stage 7 gets 4 and 5, stage
        // 77 gets 6 and 8.
        opening.kinds = 4 + static_cast<int>(p * 3);
        rest.kinds = opening.kinds + 1 + static_cast<int>(p * 2);
        return;
    }
}

// --- documents -----------------------------------------------------------------------

JsonText StageAuthor::buttons() const {
    JsonText doc;
    for (int slot = 0; slot < kButtonsPerPage; ++slot) {
        // On the map's trail: x = 640 + 330 sin(2 pi y / 720), evenly up the
        // map, pages included. The first stands high enough for the stars hung
        // below it to show on the shortest screen; the last leans into the next page.
        const double y = 96 + 72 * slot;
        // Ten steps of 72 make 720, one full period of the sine, so the same ten entries continue
        // the trail evenly on every page. Slot 0 stands at y 96, x 885.24.
        JsonText& entry = doc.append(JsonText());
        entry.add("posX", JsonText::number(640 + 330 * std::sin(2 * M_PI * y / 720.0)));
        entry.add("posY", JsonText::number(y));
        entry.add("offsetX", JsonText::integer(0));
    }
    return doc;
}

JsonText StageAuthor::stages() const {
    JsonText doc;
    for (int k = 0; k < kStages; ++k) doc.append(stage(k));
    return doc;
}

// Writes a stage and fills info with the same rounds and targets as it goes. The two must stay in
// step, or the clocks would be measured on a different stage from the one written.
JsonText StageAuthor::stage(int k) const {
    JsonText out;
    // rounds refers to a member inside out, so it is filled completely before the next out.add,
    // which may move it. The same holds for thunder below.
    JsonText& rounds = out.add("rounds", JsonText());
    StageInfo info;
    std::vector<StageThunderInfo> targets;
    if (isThunder(k)) {
        Round opening, rest;
        thunderForms(k, opening, rest);
        for (const Round* form : {&opening, &rest}) {
            JsonText& round = rounds.append(JsonText());
            round.add("mapMatrix", JsonText::string(layoutOf(form->field)));
            round.add("blockTypes", JsonText::integer(form->kinds));
            info.addRound(layoutOf(form->field), form->kinds);
        }
        const double p = progress(k);
        const int pictures = k < 30 ? 1 : k < 60 ? 2 : 3;
        // Round number 9 is beyond any real round, so the targets have a stream of their own and
        // do not depend on how many attempts the fields took.
        Rng rng = rngFor(k, 9, 0);
        std::vector<int> kinds;
        // Draws until the kinds differ; with 19 to choose from and at most 3 wanted, this ends.
        while (static_cast<int>(kinds.size()) < pictures) {
            const int kind = rng.below(19);
            if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
        }
        JsonText& thunder = out.add("thunderMode", JsonText());
        for (int kind : kinds) {
            const int rate = 2 + rng.below(2);
            const int wanted = 8 + 2 * static_cast<int>(p * 8);
            JsonText& target = thunder.append(JsonText());
            target.add("elimBlockType", JsonText::integer(kind));
            target.add("elimBlockCount", JsonText::integer(wanted));
            target.add("rate", JsonText::integer(rate));
            targets.emplace_back(kind, wanted, rate);
        }
        if (count(rest.field, '3') > 0) {
            JsonText& target = thunder.append(JsonText());
            target.add("elimBlockType", JsonText::integer(99));
            // Asks for two more than the second form's ice cells, so 6 ice give a target of 8. A
            // form without ice gets no such target.
            target.add("elimBlockCount", JsonText::integer(count(rest.field, '3') + 2));
            target.add("rate", JsonText::integer(1));
            targets.emplace_back(99, count(rest.field, '3') + 2, 1);
        }
        info.setThunderInfos(targets);
    } else {
        for (int r = 0; r < roundsOf(k); ++r) {
            const Round round = classicRound(k, r);
            JsonText& entry = rounds.append(JsonText());
            entry.add("mapMatrix", JsonText::string(layoutOf(round.field)));
            entry.add("blockTypes", JsonText::integer(round.kinds));
            info.addRound(layoutOf(round.field), round.kinds);
        }
    }
    // info gets one default difficulty for the measuring; the four real ones depend on its result,
    // so they are built only afterwards.
    info.setHards({StageHardInfo()});
    out.add("hard", difficulties(k, clockTimes(k, info)));
    return out;
}

// Returns the four clocks in whole seconds, easiest first and strictly falling.
std::array<int, 4> StageAuthor::clockTimes(int k, const StageInfo& stage) {
    // The stage alone, played with an endless clock by the two rhythms: the
    // most any run needed is what each clock must cover.
    StageMgr::shared().setStagesInfo({stage});
    auto need = [](float tap) {
        StageSimulationSettings settings;
        settings.tapSeconds = tap;
        float most = 0;
        for (int r = 0; r < kMeasureRuns; ++r) most = std::max(most, traceStage(settings, kMeasureSeed + r).maxDeficit);
        return most;
    };
    const double fast = need(kFastTap);
    const double average = need(kAverageTap);
    // Normal: the average player wins with a margin and the fast one earns
    // three stars; Crazy: the fast one still earns three stars. Medium and
    // Hard lie evenly (by ratio) between; each gives less time than the one below.
    // The margins shrink over the campaign: the clocks tighten.
    const double p = progress(k);
    // Dividing by 1 - star3 / 100 gives a clock that still shows the three-star share at the end:
    // a need of 40 seconds takes 80 to leave 50 percent. With fast 40, average 70 and p = 0,
    // normal is max(112, 84) = 112 and crazy about 76.9, so the clocks become 112, 99, 88 and 77.
    const double normal = std::max((1.6 - 0.45 * p) * average, 1.05 * fast / (1 - kStar3[0] / 100.0));
    const double crazy = (1.25 - 0.2 * p) * fast / (1 - kStar3[3] / 100.0);
    std::array<int, 4> times{};
    for (int h = 0; h < 4; ++h)
        times[static_cast<size_t>(h)] = static_cast<int>(std::ceil(normal * std::pow(crazy / normal, h / 3.0)));
    // Rounding up can make neighbours equal, and crazy can exceed normal when the two rhythms need
    // similar times. Going upwards from h = 1 compares each clock with one already corrected.
    for (size_t h = 1; h < 4; ++h) times[h] = std::min(times[h], times[h - 1] - 1);
    return times;
}

// Amounts step with integer division: the three-star award is 1, 1, 1, 2 over the difficulties,
// and the boss prop 1, 1, 2, 2.
JsonText StageAuthor::difficulties(int k, const std::array<int, 4>& times) const {
    JsonText hards;
    for (int h = 0; h < 4; ++h) {
        JsonText& hard = hards.append(JsonText());
        hard.add("totalTime", JsonText::integer(times[static_cast<size_t>(h)]));
        hard.add("star3", JsonText::integer(kStar3[h]));
        hard.add("star2", JsonText::integer(kStar2[h]));
        hard.add("star1", JsonText::integer(0));
        // Three stars: a life (gems on the two hardest); two and one star: coins.
        hard.add("awardType3", JsonText::integer(h < 2 ? 1 : 3));
        hard.add("awardAmount3", JsonText::integer(1 + h / 3));
        hard.add("awardType2", JsonText::integer(0));
        hard.add("awardAmount2", JsonText::integer(200 + 100 * h));
        hard.add("awardType1", JsonText::integer(0));
        hard.add("awardAmount1", JsonText::integer(100 + 50 * h));
        // Added for every stage, so a stage without a boss writes an empty object.
        JsonText& pass = hard.add("passAward", JsonText());
        if (isBoss(k)) {
            JsonText& prop = pass.append(JsonText());
            prop.add("awardType", JsonText::integer(2));
            prop.add("awardAmount", JsonText::integer(1 + h / 2));
            // Boss stages are five apart, so the prop type cycles: stages 4, 9, 14 and 19 give 0,
            // 1, 2 and 3.
            prop.add("propType", JsonText::integer((k / 5) % 4));
            JsonText& coins = pass.append(JsonText());
            coins.add("awardType", JsonText::integer(0));
            coins.add("awardAmount", JsonText::integer(300 + 100 * (k / 10)));
        }
    }
    return hards;
}

JsonText StageAuthor::mapItems() const {
    static const char* const kFrames[] = {"gateDecoCloud.png", "gateDecoCloudSmall.png", "gateDecoStar.png"};
    JsonText doc;
    for (int page = 0; page < 8; ++page) {
        for (int i = 0; i < 3; ++i) {
            // Numbers from 1000 up keep these streams apart from those of the stages, which use 0
            // to 79.
            Rng rng = rngFor(1000 + page, i, 0);
            // Beside the trail, on the side it leaves free at that height.
            const double y = 90 + 240 * i + rng.below(60);
            const double trail = 640 + 330 * std::sin(2 * M_PI * y / 720.0);
            const bool left = trail > 640;
            // At y = 90 the trail is near x 873, right of the middle, so the item goes left,
            // between 190 and 309. The shifts for the other positions below lead towards the
            // middle on either side.
            const double x = left ? 190 + rng.below(120) : 900 + rng.below(120);
            JsonText& item = doc.append(JsonText());
            // The three items of a page use three different frames, and the order rotates from
            // page to page.
            item.add("name", JsonText::string(kFrames[(page + i) % 3]));
            item.add("pos0X", JsonText::number(x));
            item.add("pos0Y", JsonText::number(y));
            // Narrower screens see less of the map's width: keep it in view.
            item.add("pos1X", JsonText::number(left ? x + 40 : x - 60));
            item.add("pos1Y", JsonText::number(y));
            item.add("pos2X", JsonText::number(left ? x + 60 : x - 80));
            item.add("pos2Y", JsonText::number(y));
            item.add("offsetX", JsonText::integer(0));
            item.add("offsetY", JsonText::integer(page * 720));
            JsonText& moves = item.add("moveAction", JsonText());
            const double time = 2.5 + rng.below(4) * 0.5;
            const int dx = 6 + rng.below(10);
            const int dy = 4 + rng.below(8);
            for (int m = 0; m < 3; ++m) {
                JsonText& move = moves.append(JsonText());
                move.add("time", JsonText::number(time));
                // The last entry is 0, 0. -dx / 2 drops the fraction towards zero, so dx = 7 gives
                // -3.
                move.add("posX", JsonText::integer(m == 0 ? dx : m == 1 ? -dx / 2 : 0));
                move.add("posY", JsonText::integer(m == 0 ? dy : m == 1 ? -dy : 0));
            }
        }
    }
    return doc;
}
