/*
 * Saves one run as a CSV table for its samples and a JSON document with everything else as well.
 * SampleJson turns a sample into ordered fields, and both outputs are built from it, so they carry
 * the same figures. Write takes the walls, levels and tiers from the RunSummary it is given, which
 * must belong to the same run. Stream failures are looked at once, at the end.
 */
#include "sim/SeriesWriter.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "sim/RunSummary.h"
#include "sim/SimRun.h"

namespace {

// Must list the keys of SampleJson in the same order, without "farms"; the header is not derived
// from them, so a new field has to be added in both places.
constexpr const char* kColumns =
    "t,played,open,gold,money,level,exp,incomePerMin,farmsOpen,stars,storeLevel,videos,withdrawals,tasksDone,"
    "goalsDone,adCoins,earned,adEarned,production,throughput,stock,storeLimit,goodsOnBelt";

// The ordered type keeps the fields as inserted. A plain nlohmann::json would sort them by name
// and put values under the wrong CSV columns.
nlohmann::ordered_json SampleJson(const SimSample& s) {
  nlohmann::ordered_json j = {{"t", s.t},
                              {"played", s.played},
                              {"open", s.open},
                              {"gold", s.gold},
                              {"money", s.money},
                              {"level", s.level},
                              {"exp", s.exp},
                              {"incomePerMin", s.incomePerMin},
                              {"farmsOpen", s.farmsOpen},
                              {"stars", s.stars},
                              {"storeLevel", s.storeLevel},
                              {"videos", s.videos},
                              {"withdrawals", s.withdrawals},
                              {"tasksDone", s.tasksDone},
                              {"goalsDone", s.goalsDone},
                              {"adCoins", s.adCoins},
                              {"earned", s.earned},
                              {"adEarned", s.adEarned},
                              {"production", s.production},
                              {"throughput", s.throughput},
                              {"stock", s.stock},
                              {"storeLimit", s.storeLimit},
                              {"goodsOnBelt", s.goodsOnBelt}};
  // Per farm: type, level, star, animals, animal slots, production per second.
  nlohmann::ordered_json farms = nlohmann::ordered_json::array();
  for (const FarmSample& f : s.farms) farms.push_back({f.type, f.lv, f.star, f.animals, f.capacity, f.production});
  j["farms"] = farms;
  return j;
}

}  // namespace

// Seed, length and step are not part of the name, so runs that differ only in those need separate
// folders to be kept side by side.
std::string SeriesWriter::BaseName(const SimRunResult& run) { return run.strategy + "-" + run.ads; }

bool SeriesWriter::Write(const std::string& dir, const SimRunResult& run, const RunSummary& summary,
                         std::string* error) {
  std::error_code ec;
  // With an error code this does not throw; if the folder is missing afterwards, the files fail to
  // open and the check at the end reports it.
  std::filesystem::create_directories(dir, ec);
  const std::string base = dir + "/" + BaseName(run);
  std::ofstream csv(base + ".csv");
  csv << kColumns << "\n";
  for (const SimSample& s : run.journal.samples()) {
    const nlohmann::ordered_json j = SampleJson(s);
    bool first = true;
    for (const auto& [key, value] : j.items()) {
      // The per-farm list has no single cell to go in, so only the JSON carries it.
      if (key == "farms") continue;
      csv << (first ? "" : ",") << (value.is_boolean() ? (value.get<bool>() ? "1" : "0") : value.dump());
      first = false;
    }
    csv << "\n";
  }
  nlohmann::ordered_json out;
  out["strategy"] = run.strategy;
  out["ads"] = run.ads;
  out["seed"] = run.seed;
  out["seconds"] = run.seconds;
  out["step"] = run.step;
  out["frames"] = run.frames;
  out["realSeconds"] = run.realSeconds;
  out["errors"] = run.errors;
  out["lastError"] = run.lastError;
  nlohmann::ordered_json sum;
  sum["adShare"] = summary.adShare;
  nlohmann::ordered_json levels = nlohmann::ordered_json::object(), tiers = nlohmann::ordered_json::object();
  // JSON object keys are strings, so level 3 becomes "3".
  for (const auto& [lv, t] : summary.levelAt) levels[std::to_string(lv)] = t;
  for (const auto& [tier, t] : summary.tierAt) tiers[std::to_string(tier)] = t;
  sum["levelAt"] = levels;
  sum["tierAt"] = tiers;
  nlohmann::ordered_json walls = nlohmann::ordered_json::array();
  for (const Wall& w : summary.walls) walls.push_back({{"from", w.from}, {"to", w.to}, {"played", w.played}});
  sum["walls"] = walls;
  // A run that ended before a mark gets -1 there instead of its last level: two hours of game time
  // fill level1h and leave level1d and level7d at -1.
  for (const auto& [name, t] : {std::pair{"level1h", 3600.0}, {"level1d", 86400.0}, {"level7d", 7 * 86400.0}})
    sum[name] = run.seconds >= t ? summary.LevelAt(t) : -1;
  sum["longestWall"] = summary.LongestWall(run.seconds);
  out["summary"] = sum;
  nlohmann::ordered_json samples = nlohmann::ordered_json::array();
  for (const SimSample& s : run.journal.samples()) samples.push_back(SampleJson(s));
  out["samples"] = samples;
  nlohmann::ordered_json events = nlohmann::ordered_json::array();
  for (const SimEvent& e : run.journal.events())
    events.push_back({{"t", e.t}, {"played", e.played}, {"kind", e.kind}, {"value", e.value}, {"farm", e.farm}});
  out["events"] = events;
  std::ofstream json(base + ".json");
  json << out.dump() << "\n";
  // A stream that failed to open stays failed through the writes, so one test covers both files.
  if (!csv || !json) {
    if (error) *error = "cannot write " + base + ".csv/.json";
    return false;
  }
  return true;
}
