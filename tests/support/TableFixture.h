#pragma once
// Test helper: an empty table registry, and a temporary asset root with Config/ and Config_Audit/
// folders that a test fills with small fixture texts. The previous root is restored afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/Resources.h"
#include "foundation/TableManager.h"
#include "tests/support/TempDir.h"

namespace testing_support {

class TableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedRoot_ = eng::Resources::Root();
    eng::Resources::SetRoot(dir_.path());
    TableManager::Clear();
  }
  void TearDown() override {
    TableManager::Clear();
    eng::Resources::SetRoot(savedRoot_);
  }

  // Writes <root>/<folder>/<file> (e.g. "Config", "Farm.json").
  void WriteAsset(const std::string& folder, const std::string& file, const std::string& text) {
    std::filesystem::create_directories(dir_.File(folder));
    std::ofstream(dir_.File(folder + "/" + file), std::ios::binary) << text;
  }
  // Loads one table from text as if it were the asset named name.
  static void Load(const std::string& name, const std::string& text) { TableManager::GetDataFromJson({name, text}); }

  TempDir dir_;

 private:
  std::string savedRoot_;
};

}  // namespace testing_support
