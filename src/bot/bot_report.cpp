// The HTML balancing report: inline SVG charts and a table, styled for narrow screens.

#include "bot/bot_report.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "core/levelgen/calibration.h"

namespace triptych {

namespace {

const char* Name(LevelDifficulty d) { return levelgen::DifficultyName(d); }

// EASY falls into the default branch, so a difficulty value without a case of its own is drawn
// green too. The legend in Html repeats these three hex values as literals; change both together
// or the key stops matching the charts.
const char* Colour(LevelDifficulty d) {
  switch (d) {
    case LevelDifficulty::MIDDLE:
      return "#f2994a";
    case LevelDifficulty::HARD:
      return "#eb5757";
    default:
      return "#3cb371";
  }
}

// Works one input character at a time and appends to a separate string, so the ampersand of an
// entity just written is never escaped again. Html passes the policy and the command line through
// here, the two free texts of the run summary.
std::string Escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Fixed notation with a chosen number of decimals, so a large total never turns into exponent form
// as it could with a plain stream. snprintf is bounded by the buffer and cuts a longer number
// short instead of overrunning it.
std::string Num(double v, int decimals = 1) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

// A fraction from 0 to 1, so callers multiply by 100 for percent: 4 wins of 10 attempts give 0.4.
// The cast keeps the division from being done in integers, and a level without attempts counts as
// 0 instead of dividing by zero.
double Rate(const BotLevelResult& r) {
  return r.attempts > 0 ? static_cast<double>(r.wins) / r.attempts : 0;
}

// Geometry shared by the charts: levels along x, the plot inside margins.
struct Plot {
  // These are viewBox units, not pixels: the style sheet stretches the svg to the page and
  // everything scales along. With the defaults the drawing area is 1000 - 70 - 16 = 914 wide and
  // 400 - 18 - 46 = 336 high.
  double width = 1000, height = 400;
  double left = 70, right = 16, top = 18, bottom = 46;
  // Must stay at least 1, because X and Step divide by it; both charts clamp it for an empty list
  // of levels.
  std::size_t count = 1;
  // The centre of slot i, hence the added half. Ten levels make slots of 91.4, so level 0 sits at
  // 70 + 45.7 = 115.7. The argument is the position in the list, not the level number.
  double X(std::size_t i) const {
    const double w = width - left - right;
    return left + w * (static_cast<double>(i) + 0.5) / static_cast<double>(count);
  }
  // SVG y grows downwards, so the share is subtracted from 1. In the rate chart 40 of 100 lands at
  // 18 + 336 * 0.6 = 219.6. Values outside 0 to max are clamped to the plot's edges, and a max of
  // 0 puts everything on the base line.
  double Y(double v, double max) const {
    const double h = height - top - bottom;
    return top + h * (1 - (max > 0 ? std::clamp(v / max, 0.0, 1.0) : 0));
  }
  double Step() const { return (width - left - right) / static_cast<double>(count); }
};

// Grid lines and labels of the y axis, the level numbers along x.
void Axes(std::ostringstream& o, const Plot& p, const std::vector<BotLevelResult>& levels,
          double max, const std::vector<double>& ticks, const char* unit) {
  for (double t : ticks) {
    const double y = p.Y(t, max);
    o << "<line class=\"grid\" x1=\"" << p.left << "\" x2=\"" << p.width - p.right << "\" y1=\""
      << Num(y) << "\" y2=\"" << Num(y) << "\"/>";
    // Text is placed by its baseline, so the extra 8 units lower the label until it looks centred
    // on its grid line.
    o << "<text class=\"tick\" x=\"" << p.left - 6 << "\" y=\"" << Num(y + 8)
      << "\" text-anchor=\"end\">" << Num(t, 0) << unit << "</text>";
  }
  // About ten level labels whatever the range.
  const std::size_t every = std::max<std::size_t>(1, (levels.size() + 9) / 10);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    if (i % every != 0 && i + 1 != levels.size()) continue;
    // The last level is labelled even off the regular step, unless it would crowd the label before
    // it. With 95 levels the step is 10 and the last index, 94, is only 4 past a label, less than
    // half a step, so it is dropped; with 96 levels index 95 is 5 past and stays.
    if (i + 1 == levels.size() && i % every != 0 && i % every < every / 2) continue;
    o << "<text class=\"tick\" x=\"" << Num(p.X(i)) << "\" y=\"" << p.height - p.bottom + 30
      << "\" text-anchor=\"middle\">" << levels[i].level << "</text>";
  }
}

// The medium and hard levels as tinted columns behind a chart.
void DifficultyColumns(std::ostringstream& o, const Plot& p,
                       const std::vector<BotLevelResult>& levels) {
  for (std::size_t i = 0; i < levels.size(); ++i) {
    if (levels[i].difficulty == LevelDifficulty::EASY) continue;
    // Each column is a full slot wide, starting half a step left of the centre, so neighbouring
    // levels of the same difficulty merge into one band.
    o << "<rect class=\"band " << Name(levels[i].difficulty) << "\" x=\""
      << Num(p.X(i) - p.Step() / 2) << "\" y=\"" << p.top << "\" width=\"" << Num(p.Step())
      << "\" height=\"" << p.height - p.top - p.bottom << "\" fill=\""
      << Colour(levels[i].difficulty) << "\" fill-opacity=\"0.16\"/>";
  }
}

std::string RateChart(const std::vector<BotLevelResult>& levels) {
  Plot p;
  p.count = std::max<std::size_t>(1, levels.size());
  std::ostringstream o;
  o << "<svg id=\"rates\" viewBox=\"0 0 " << p.width << " " << p.height
    << "\" role=\"img\" aria-label=\"win rate per level\">";
  // SVG paints in document order, so the calls here set the layers: tinted columns at the back,
  // then grid, target dashes, trend line and finally the points, which keep their hover titles
  // reachable on top.
  DifficultyColumns(o, p, levels);
  Axes(o, p, levels, 100, {0, 25, 50, 75, 100}, "%");
  // The radius follows the slot width within limits: 10 levels would give 29.2 and are held to 7,
  // 200 levels would give about 1.5 and are raised to 2 so that the points stay visible.
  const double r = std::clamp(p.Step() * 0.32, 2.0, 7.0);
  // The plan's target: a dark dash beside each level's point.
  std::string line;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    // A negative target means that the plan has none for this level. Drawing it would clamp to 0%
    // and look like a real target.
    if (levels[i].target < 0) continue;
    const double y = p.Y(levels[i].target * 100, 100);
    o << "<line class=\"target\" data-level=\"" << levels[i].level << "\" x1=\""
      << Num(p.X(i) - p.Step() * 0.45) << "\" x2=\"" << Num(p.X(i) + p.Step() * 0.45) << "\" y1=\""
      << Num(y) << "\" y2=\"" << Num(y) << "\"/>";
  }
  for (std::size_t i = 0; i < levels.size(); ++i)
    line += Num(p.X(i)) + "," + Num(p.Y(Rate(levels[i]) * 100, 100)) + " ";
  o << "<polyline class=\"trend\" points=\"" << line << "\"/>";
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const BotLevelResult& l = levels[i];
    o << "<circle class=\"rate " << Name(l.difficulty) << "\" data-level=\"" << l.level
      << "\" cx=\"" << Num(p.X(i)) << "\" cy=\"" << Num(p.Y(Rate(l) * 100, 100)) << "\" r=\""
      << Num(r) << "\" fill=\"" << Colour(l.difficulty) << "\"><title>level " << l.level << " "
      << Name(l.difficulty) << ": " << Num(Rate(l) * 100, 0) << "% of " << l.attempts;
    if (l.target >= 0) o << ", target " << Num(l.target * 100, 0) << "%";
    o << "</title></circle>";
  }
  o << "</svg>";
  return o.str();
}

// Bars of one figure per level.
std::string BarChart(const char* id, const std::vector<BotLevelResult>& levels,
                     const std::vector<double>& values, const char* colour,
                     bool greyWithoutWins = false) {
  Plot p;
  p.height = 260;
  p.count = std::max<std::size_t>(1, levels.size());
  double max = 0;
  for (double v : values) max = std::max(max, v);
  // A round top for the axis: 1, 2, 5 times a power of ten.
  double top = 1;
  // Each pass starts with top at a power of ten and tries 2 and 5 times it before moving to the
  // next power. For a max of 37: 1 becomes 10, then 20 is too small and 50 fits, so the axis ends
  // at 50. A max of 1 or less skips the loop and keeps 1, so top is never zero.
  while (top < max) {
    if (top * 2 >= max) {
      top *= 2;
    } else if (top * 5 >= max) {
      top *= 5;
    } else {
      top *= 10;
      // Ten times may still be too small, so the loop condition has to test it again; the 2 and 5
      // branches already cover max and leave through the break.
      continue;
    }
    break;
  }
  std::ostringstream o;
  o << "<svg id=\"" << id << "\" viewBox=\"0 0 " << p.width << " " << p.height
    << "\" role=\"img\">";
  DifficultyColumns(o, p, levels);
  Axes(o, p, levels, top,
       top <= 2 ? std::vector<double>{0, top} : std::vector<double>{0, top / 2, top}, "");
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const bool none = greyWithoutWins && levels[i].wins == 0;
    // The values are matched to levels by position, so the caller must pass at least one per
    // level, in the same order. Html fills its lists in a single loop over the levels for that
    // reason.
    const double y = p.Y(values[i], top);
    o << "<rect class=\"bar" << (none ? " nowin" : "") << "\" x=\"" << Num(p.X(i) - p.Step() * 0.35)
      << "\" y=\"" << Num(y) << "\" width=\"" << Num(p.Step() * 0.7) << "\" height=\""
      << Num(p.height - p.bottom - y) << "\" fill=\"" << (none ? "#c9c3d6" : colour)
      << "\"><title>level " << levels[i].level << ": "
      << (none ? "no win in " + std::to_string(levels[i].attempts) : Num(values[i], 1))
      << "</title></rect>";
  }
  o << "</svg>";
  return o.str();
}

// The rules hang on class names written by the charts and the table. The cells take their class
// from Name, so td.MIDDLE and td.HARD apply only while it returns exactly those words. The minimum
// svg width makes a chart scroll sideways inside its own box on a narrow screen instead of
// shrinking its labels.
const char* kStyle = R"(
:root{--ink:#2d2a3e;--head:#6c4ab6;--inset:#f3eef9}
*{box-sizing:border-box}
body{margin:0;font:16px/1.45 "DejaVu Sans",system-ui,sans-serif;color:var(--ink);background:#e9e2f5}
header{background:var(--head);color:#fff;padding:14px 16px}
header h1{margin:0;font-size:1.35em}
header p{margin:4px 0 0;font-size:.9em;opacity:.9;word-break:break-word}
main{max-width:1100px;margin:0 auto;padding:8px}
section{background:#fff;border-radius:14px;margin:10px 0;padding:12px}
h2{margin:0 0 6px;font-size:1.1em;color:var(--head)}
svg{width:100%;height:auto;display:block}
.grid{stroke:#ddd;stroke-width:1}
.tick{font-size:22px;fill:#555}
.chart{overflow-x:auto}
.chart svg{min-width:680px}
.trend{fill:none;stroke:#9a8fb5;stroke-width:1.5}
.target{stroke:var(--ink);stroke-width:3;stroke-linecap:round}
.legend{display:flex;flex-wrap:wrap;gap:6px 16px;font-size:.9em;margin:6px 0 0;padding:0;list-style:none}
.legend i{display:inline-block;width:12px;height:12px;border-radius:6px;margin-right:5px;vertical-align:-1px}
.legend i.dash{height:4px;border-radius:2px;width:18px;vertical-align:3px;background:var(--ink)}
.figures{display:grid;grid-template-columns:repeat(auto-fit,minmax(140px,1fr));gap:8px}
.figures div{background:var(--inset);border-radius:10px;padding:8px 10px}
.figures b{display:block;font-size:1.3em}
.table{overflow-x:auto}
table{border-collapse:collapse;width:100%;font-size:.92em}
th,td{padding:5px 7px;text-align:right;white-space:nowrap}
th{position:sticky;top:0;background:var(--head);color:#fff}
tr:nth-child(even) td{background:var(--inset)}
td.MIDDLE{color:#c0661c;font-weight:bold}td.HARD{color:#c23030;font-weight:bold}
td.off{color:#c23030}
)";

}  // namespace

std::string BotReport::Html(const std::vector<BotLevelResult>& levels, const BotRunSummary& run) {
  long attempts = 0, wins = 0, continues = 0, coins = 0;
  std::vector<double> perWin, bought, earned;
  for (const BotLevelResult& l : levels) {
    attempts += l.attempts;
    wins += l.wins;
    continues += l.continues;
    coins += l.coinsEarned;
    // 10 attempts with 4 wins give 2.5. Without a win there is no ratio, so the number of attempts
    // stands in; the chart greys that bar and the table prints a dash instead.
    perWin.push_back(l.wins > 0 ? static_cast<double>(l.attempts) / l.wins : l.attempts);
    bought.push_back(static_cast<double>(l.continues));
    // Pushes the sum so far, not the level's own coins: levels earning 30 and 20 plot as 30 and
    // 50. The order of the list therefore shapes this chart, as it does the range in the title,
    // taken from the first and last entries.
    earned.push_back(static_cast<double>(coins));
  }
  const std::string range = levels.empty() ? std::string("no levels")
                                           : "levels " + std::to_string(levels.front().level) +
                                                 "–" + std::to_string(levels.back().level);
  std::ostringstream o;
  o << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
    << "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\">"
    << "<title>Triptych bot: " << range << "</title><style>" << kStyle << "</style></head><body>";
  // maxAttempts counts the retries after a loss, so the first try is added: 3 retries read as up
  // to 4 in a row.
  o << "<header><h1>Auto-player, " << range << "</h1><p>" << run.attemptsPerLevel
    << " attempts a level, up to " << run.maxAttempts + 1 << " in a row, "
    << (run.continueOnLose ? "continuing after a loss for coins" : "restarting after a loss")
    << ", " << Escape(run.policy) << " tile, seed " << run.seed << ", " << run.jobs << " jobs, "
    << Num(run.seconds, 1) << " s</p><p><code>" << Escape(run.command)
    << "</code></p></header><main>";
  // The overall rate is total wins over total attempts, not the mean of the level rates. One win
  // of 10 and 30 of 30 make 31 of 40, or 77.5%, where the mean would say 55%.
  o << "<section><div class=\"figures\">"
    << "<div>win rate<b>"
    << Num(attempts > 0 ? 100.0 * static_cast<double>(wins) / static_cast<double>(attempts) : 0, 1)
    << "%</b></div>"
    << "<div>attempts<b>" << attempts << "</b></div>"
    << "<div>wins<b>" << wins << "</b></div>"
    << "<div>continues bought<b>" << continues << "</b></div>"
    << "<div>coins earned<b>" << coins << "</b></div></div></section>";
  o << "<section><h2>Win rate per level</h2><div class=\"chart\">" << RateChart(levels) << "</div>"
    << "<ul class=\"legend\"><li><i style=\"background:#3cb371\"></i>easy</li>"
    << "<li><i style=\"background:#f2994a\"></i>medium (tinted column)</li>"
    << "<li><i style=\"background:#eb5757\"></i>hard (tinted column)</li>"
    << "<li><i class=\"dash\"></i>the plan's target</li></ul></section>";
  o << "<section><h2>Attempts per win</h2><div class=\"chart\">"
    << BarChart("per-win", levels, perWin, "#6c4ab6", true)
    << "</div><ul class=\"legend\"><li><i style=\"background:#c9c3d6\"></i>no win: all its "
       "attempts</li></ul></section>";
  o << "<section><h2>Continues bought</h2><div class=\"chart\">"
    << BarChart("continues", levels, bought, "#f2994a") << "</div></section>";
  o << "<section><h2>Coins earned along the way (running total)</h2><div class=\"chart\">"
    << BarChart("coins", levels, earned, "#e0b21b") << "</div></section>";
  o << "<section><h2>Levels</h2><div class=\"table\"><table><thead><tr><th>level</th>"
    << "<th>difficulty</th><th>attempts</th><th>wins</th><th>losses</th><th>win rate</th>"
    << "<th>target</th><th>attempts / win</th><th>continues</th><th>coins</th></tr></thead><tbody>";
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const BotLevelResult& l = levels[i];
    o << "<tr><td>" << l.level << (l.finished ? "" : " (stopped)") << "</td><td class=\""
      << Name(l.difficulty) << "\">" << Name(l.difficulty) << "</td><td>" << l.attempts
      << "</td><td>" << l.wins << "</td><td>" << l.loses << "</td><td>" << Num(Rate(l) * 100, 0)
      << "%</td><td>" << (l.target >= 0 ? Num(l.target * 100, 0) + "%" : std::string("–"))
      << "</td><td>" << (l.wins > 0 ? Num(perWin[i], 2) : std::string("–")) << "</td><td>"
      << l.continues << "</td><td>" << l.coinsEarned << "</td></tr>";
  }
  o << "</tbody></table></div></section></main></body></html>\n";
  return o.str();
}

// The fields are separated by single spaces and must keep the order that ParseLine reads. The
// target is not written, so it does not survive a round trip.
std::string BotReport::Line(const BotLevelResult& r) {
  std::ostringstream o;
  o << r.level << ' ' << Name(r.difficulty) << ' ' << r.attempts << ' ' << r.wins << ' ' << r.loses
    << ' ' << r.continues << ' ' << r.continueCoins << ' ' << r.coinsEarned << ' '
    << (r.finished ? 1 : 0);
  return o.str();
}

// Reads into a local result and copies it only once all nine fields have parsed, so out is
// untouched when false is returned. On success its target is back at -1, since the line carries
// none; the caller has to fill it in again. Text after the ninth field is ignored.
bool BotReport::ParseLine(const std::string& line, BotLevelResult& out) {
  std::istringstream in(line);
  BotLevelResult r;
  std::string difficulty;
  int finished = 0;
  if (!(in >> r.level >> difficulty >> r.attempts >> r.wins >> r.loses >> r.continues >>
        r.continueCoins >> r.coinsEarned >> finished))
    return false;
  // A word other than MIDDLE or HARD is taken as EASY and does not fail the parse.
  r.difficulty = difficulty == "MIDDLE" ? LevelDifficulty::MIDDLE
                 : difficulty == "HARD" ? LevelDifficulty::HARD
                                        : LevelDifficulty::EASY;
  r.finished = finished == 1;
  out = r;
  return true;
}

}  // namespace triptych
