/*
 * Keeps the measures in a JSON record with one entry per level and turns that record into two
 * charts and a Markdown report. RecordMeasures reads what is there, lays the new entries over it
 * and writes the whole file back, in ascending order of level. WriteReport takes nothing but the
 * docs directory, so measures must be recorded before they can show up in it. The charts and the
 * table by hundreds take the last entry for the highest level and so depend on that order.
 */
#include "LevelReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "Canvas.h"
#include "DifficultyCurve.h"
#include "LevelDesigner.h"

namespace levels {

namespace fs = std::filesystem;
using nlohmann::json;

// Records written before a figure was measured read with its default (fit: fitting everywhere).
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(LevelMeasure, level, tiles, floors, kinds,
                                                openAtStart, hiddenAtStart, largestOpen, deals,
                                                greedyWins, carefulWins, carefulScares,
                                                plannerDeals, plannerWins, tried, solved, noWin,
                                                unknown, nodes, fit9x16, fit3x4, fit9x19_5)

namespace {

// Takes a share, not a percentage: 0.975 gives "97.5". The sign is left to the caller. The table
// by hundreds also prints plain means through it by dividing them by 100 first.
std::string Pct(double v) {
    char b[16];
    std::snprintf(b, sizeof b, "%.1f", 100 * v);
    return b;
}

// Rounds down, so a board that is shrunk ever so slightly never reads as fitting: 0.999 gives
// "0.99", where ordinary rounding would print "1.00". From 1 upwards the text is a bare "1".
std::string Scale(float v) {
    char b[16];
    std::snprintf(b, sizeof b, "%.2f", std::floor(v * 100) / 100);
    return v >= 1 ? "1" : b;
}

// The measures of levels 1..last as lines over the careful player's target bands.
void DrawChart(std::vector<LevelMeasure> ms, int last, const fs::path& file) {
    // The list is taken by value, so this cut leaves the caller's measures whole for the next
    // chart. What remains must still ascend, because the next line reads the highest level off the
    // end.
    std::erase_if(ms, [&](const LevelMeasure& m) { return m.level > last; });
    const int levels = ms.empty() ? 1 : ms.back().level;
    const int left = 70, right = 20, top = 70, bottom = 50, plotW = 1000, plotH = 360;
    Canvas c(left + plotW + right, top + plotH + bottom, {255, 255, 255});
    // Level 1 falls on the left edge and the last level on the right edge. With 101 levels each
    // step is 10 pixels, so level 2 lies at 80. The max keeps a record of a single level from
    // dividing by zero.
    auto X = [&](double level) {
        return left + static_cast<int>((level - 1) * plotW / std::max(1, levels - 1));
    };
    // Pixel rows grow downwards, so the share is turned over: 1 lies at the top edge, row 70, 0.5
    // at row 250 and 0 at row 430.
    auto Y = [&](double share) { return top + static_cast<int>((1 - share) * plotH); };
    // The target bands, then grid lines every 20 %.
    for (int n = 1; n <= levels; ++n) {
        const Band b = TargetBand(n);
        c.Fill(X(n), Y(b.max), X(n + 1) + 1, Y(b.min) + 1, {205, 222, 246});
    }
    for (int p = 0; p <= 100; p += 20) {
        c.Fill(left, Y(p / 100.0), left + plotW, Y(p / 100.0) + 1, {200, 200, 200});
        c.Text(left - 50, Y(p / 100.0) - 7, std::to_string(p) + "%", 3, {60, 60, 60});
    }
    const int tick = levels >= 500 ? 100 : levels >= 50 ? 10 : 1;
    // The first step goes from 1 to the tick itself, so the labels after it are round: 1, 10, 20
    // and so on, not 1, 11, 21. With a tick of 1 it simply counts up.
    for (int n = 1; n <= levels; n = n == 1 && tick > 1 ? tick : n + tick) {
        c.Fill(X(n), top + plotH, X(n) + 1, top + plotH + 6, {60, 60, 60});
        c.Text(X(n) - 6, top + plotH + 12, std::to_string(n), 3, {60, 60, 60});
    }
    const Rgb greedy{235, 130, 30}, careful{30, 70, 200}, planner{150, 40, 160},
        winnable{40, 160, 70};
    c.Text(left, 10, "LEVELS 1-" + std::to_string(levels) + "   WIN RATES OVER FRESH DEALS", 3,
           {40, 40, 40});
    c.Text(left, 36, "GREEDY", 3, greedy);
    c.Text(left + 110, 36, "CAREFUL", 3, careful);
    c.Text(left + 240, 36, "PLANNER", 3, planner);
    c.Text(left + 370, 36, "PROVEN WINNABLE", 3, winnable);
    c.Text(left + 620, 36, "RED: 95%", 3, {200, 60, 60});
    c.Text(left + 770, 36, "BLUE: CAREFUL TARGET", 3, {90, 120, 190});
    c.Fill(left, Y(kSolvableBar), left + plotW, Y(kSolvableBar) + 1, {200, 60, 60});
    // Joins neighbouring entries of the record, so levels missing between two measured ones are
    // bridged by a straight line. A single entry has no neighbour and draws nothing.
    auto draw = [&](double (LevelMeasure::*rate)() const, Rgb colour) {
        for (size_t i = 1; i < ms.size(); ++i)
            c.Line(X(ms[i - 1].level), Y((ms[i - 1].*rate)()), X(ms[i].level), Y((ms[i].*rate)()),
                   colour);
    };
    // Later lines cover earlier ones where they meet, which leaves the winnable share on top.
    draw(&LevelMeasure::greedyRate, greedy);
    draw(&LevelMeasure::plannerRate, planner);
    draw(&LevelMeasure::carefulRate, careful);
    draw(&LevelMeasure::solvableRate, winnable);
    if (!c.SavePng(file.string())) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

std::vector<LevelMeasure> ReadMeasures(const fs::path& docs) {
    std::vector<LevelMeasure> out;
    std::ifstream in(docs / "measures.json");
    // No record yet is not an error: the list is empty, and RecordMeasures can start a new one. A
    // file that is there but does not parse, or has no "levels", throws.
    if (!in) return out;
    const json j = json::parse(in);
    for (const json& e : j.at("levels")) out.push_back(e.get<LevelMeasure>());
    return out;
}

void RecordMeasures(const fs::path& docs, const std::vector<LevelMeasure>& measures) {
    std::map<int, LevelMeasure> all;
    // The old entries go in first so that the new ones replace them by level number. The map also
    // sorts the list, whatever order the measures arrive in.
    for (const LevelMeasure& m : ReadMeasures(docs)) all[m.level] = m;
    for (const LevelMeasure& m : measures) all[m.level] = m;
    json list = json::array();
    for (const auto& [n, m] : all) list.push_back(m);
    fs::create_directories(docs);
    // Opening the file empties it, so the old record must have been read by now.
    std::ofstream out(docs / "measures.json");
    // One level a line: small diffs when a few levels change.
    out << "{\"levels\": [\n";
    // JSON allows no comma after the last element, hence the test on i.
    for (size_t i = 0; i < list.size(); ++i)
        out << "  " << list[i].dump() << (i + 1 < list.size() ? ",\n" : "\n");
    out << "]}\n";
}

void WriteReport(const fs::path& docs) {
    const std::vector<LevelMeasure> ms = ReadMeasures(docs);
    if (ms.empty()) throw std::runtime_error("no measures in " + (docs / "measures.json").string());
    // The first limit lies far above the level numbers in use and stands for the whole record; the
    // second chart stops at level 100.
    DrawChart(ms, 1000000, docs / "curve.png");
    DrawChart(ms, 100, docs / "curve-first-100.png");
    std::ofstream md(docs / "README.md");
    int inBand = 0, fair = 0, unknown = 0, shrunk[3] = {0, 0, 0};
    for (const LevelMeasure& m : ms) {
        const Band b = TargetBand(m.level);
        // The small allowance counts a rate that sits on the edge of its band as inside, even when
        // the division leaves it a hair off. Generate uses the same allowance when it picks the
        // levels outside their band.
        inBand += m.carefulRate() >= b.min - 1e-9 && m.carefulRate() <= b.max + 1e-9;
        fair += m.solvableRate() >= kSolvableBar;
        unknown += m.unknown;
        shrunk[0] += m.fit9x16 < 1, shrunk[1] += m.fit3x4 < 1, shrunk[2] += m.fit9x19_5 < 1;
    }
    md << "# Levels: the difficulty curve\n\n"
       << "Made by `tiletrio-levels report` from `measures.json` (written by `generate` and "
          "`measure`). Each level is measured over random deals, dealt as the game deals them. "
          "*Winnable* is the share of deals the exact solver proves can be won (no boosters). "
          "Three players show how much foresight a deal takes, none of them undoing a tap: "
          "*greedy* takes a tile of a kind waiting in the row, else of the kind with the most "
          "open tiles; *careful* looks one tap ahead (finish a triple, else add to a kind in the "
          "row, else take the open tile that uncovers the most, never fill the row without a "
          "triple, ties drawn at random); *planner* thinks three taps ahead over what it can "
          "see (a tile hidden under a full cover is unknown to it until it shows). The curve is "
          "designed on the careful player: the *target* is the band its win rate was designed "
          "for. *Scare* is the share of careful plays whose row held six tiles. "
          "*Open* and *hidden* count the tiles open, and showing nothing at all, on the full "
          "board. ± is the standard error over the deals.\n\n"
       << "![curve](curve.png)\n\n![the first hundred levels](curve-first-100.png)\n\n"
       << "The figures come from `tiletrio-levels measure` on deals drawn apart from the ones the "
          "designer tuned the levels on, so a level's careful rate scatters around its target by "
          "the sampling error of its deals.\n\n"
       << ms.size() << " levels; " << fair << " at least " << Pct(kSolvableBar)
       << " % provably winnable; " << unknown << " deals left unknown; " << inBand
       << " inside their target band.\n\n";
    // By hundreds: how the game deepens.
    md << "| levels | careful % (mean) | hardest of each ten: careful % (highest) | planner % "
          "(mean) | greedy % (mean) | floors (mean) | 3-5 floors | open at start | kinds (mean) "
          "|\n|---|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    // Groups start at 1, 101, 201 and so on, up to the one that holds the last recorded level.
    for (int from = 1; from <= ms.back().level; from += 100) {
        double careful = 0, planner = 0, greedy = 0, floors = 0, open = 0, tiles = 0, kinds = 0;
        double hardest = 0;
        int n = 0, deep = 0;
        for (const LevelMeasure& m : ms) {
            if (m.level < from || m.level >= from + 100) continue;
            ++n;
            careful += m.carefulRate(), planner += m.plannerRate(), greedy += m.greedyRate();
            floors += m.floors, open += m.openAtStart, tiles += m.tiles, kinds += m.kinds;
            deep += m.floors >= 3;
            // Looks at levels 20, 30, 40 and so on, and keeps the highest careful rate among them,
            // that is, the easiest of these levels for the careful player. A group with none of
            // them prints 0.0.
            if (m.level % 10 == 0 && m.level > 10) hardest = std::max(hardest, m.carefulRate());
        }
        // A hundred without measures gets no row, and the means below never divide by zero.
        if (!n) continue;
        // Floors and kinds are means and not shares, so they are divided by 100 to cancel the
        // factor in Pct: 2.5 floors go in as 0.025 and print as "2.5". The open share divides the
        // summed open tiles by the summed tiles, so large boards weigh more in it than small ones.
        md << "| " << from << "–" << from + 99 << " | " << Pct(careful / n) << " | " << Pct(hardest)
           << " | " << Pct(planner / n) << " | " << Pct(greedy / n) << " | "
           << Pct(floors / n / 100) << " | " << deep << " of " << n << " | "
           << Pct(open / std::max(1.0, tiles)) << " % | " << Pct(kinds / n / 100) << " |\n";
    }
    md << "\n*Scale* is what the play screen shrinks the board to so that it stays between the "
          "top bar and the slot row (1: it fits as the file places it) at 9:16 (540 x 960), 3:4 "
          "(720 x 960) and 9:19.5 (540 x 1170). Levels shrunk: "
       << shrunk[0] << " at 9:16, " << shrunk[1] << " at 3:4, " << shrunk[2] << " at 9:19.5.\n\n"
       << "| level | teaches | tiles | floors | kinds | open | hidden | deals | winnable % | "
          "greedy % | careful % | planner % (deals) | scare % | target % | scale 9:16 | 3:4 | "
          "9:19.5 |\n"
          "|---:|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---|---:|---:|---:|\n";
    for (const LevelMeasure& m : ms) {
        const Band b = TargetBand(m.level);
        const char* lesson = LessonOf(m.level);
        // LessonOf gives null past the lesson plan, and a null pointer must not reach the stream,
        // so the cell is left empty. Each rate takes its error over its own number of deals, which
        // for the planner is plannerDeals: a rate of 0.5 over 200 deals prints as 50.0 ± 3.5.
        md << "| " << m.level << " | " << (lesson ? lesson : "") << " | " << m.tiles << " | "
           << m.floors << " | " << m.kinds << " | " << m.openAtStart << " | " << m.hiddenAtStart
           << " | " << m.deals << " | " << Pct(m.solvableRate()) << " | " << Pct(m.greedyRate())
           << " ± " << Pct(Spread(m.greedyRate(), m.deals)) << " | " << Pct(m.carefulRate())
           << " ± " << Pct(Spread(m.carefulRate(), m.deals)) << " | " << Pct(m.plannerRate())
           << " ± " << Pct(Spread(m.plannerRate(), m.plannerDeals)) << " (" << m.plannerDeals
           << ") | " << Pct(m.deals ? double(m.carefulScares) / m.deals : 0) << " | " << Pct(b.min)
           << "–" << Pct(b.max) << " | " << Scale(m.fit9x16) << " | " << Scale(m.fit3x4) << " | "
           << Scale(m.fit9x19_5) << " |\n";
    }
}

}  // namespace levels
