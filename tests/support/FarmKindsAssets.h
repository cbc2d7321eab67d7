#pragma once
// An asset root that is the game's own except for the two farm tables, which list `kinds` kinds of
// farm: kind k past the shipped ones takes the rows of kind (k - 1) % shipped + 1. Tests and
// benchmarks read the cost of a long row of farms with it. Header-only: the benchmarks include it.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace testing_support {

inline std::string FarmKindsAssets(const std::string& dir, int kinds) {
  namespace fs = std::filesystem;
  const fs::path src = fs::path(FARM_SOURCE_DIR) / "assets", root = fs::path(dir) / "assets";
  fs::create_directories(root / "Config");
  for (const auto& e : fs::directory_iterator(src))
    if (e.path().filename() != "Config") fs::create_symlink(e.path(), root / e.path().filename());
  for (const auto& e : fs::directory_iterator(src / "Config"))
    if (e.path().filename() != "Farm.json" && e.path().filename() != "FarmActive.json")
      fs::create_symlink(e.path(), root / "Config" / e.path().filename());
  for (const char* name : {"Farm.json", "FarmActive.json"}) {
    std::ifstream in(src / "Config" / name);
    const nlohmann::ordered_json rows = nlohmann::ordered_json::parse(in);
    int shipped = 0;
    for (const auto& r : rows) shipped = std::max(shipped, r["farmType"].get<int>());
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (int k = 1; k <= kinds; ++k)
      for (auto r : rows)
        if (r["farmType"].get<int>() == (k - 1) % shipped + 1) {
          r["farmType"] = k;
          out.push_back(r);
        }
    std::ofstream(root / "Config" / name) << out.dump(1);
  }
  return root.string();
}

}  // namespace testing_support
