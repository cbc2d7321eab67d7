// The stand-ins' store on disk: a database written by an older build opens with everything it held,
// and the lookups a binding and a verification make are searches, not scans of every player.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "standins/Store.h"
#include "tests/support/TempDir.h"

namespace {

using standins::Store;

// The plan SQLite chooses for sql, one detail per line.
std::string PlanOf(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  std::string plan;
  if (sqlite3_prepare_v2(db, ("EXPLAIN QUERY PLAN " + sql).c_str(), -1, &s, nullptr) == SQLITE_OK) {
    while (sqlite3_step(s) == SQLITE_ROW)
      plan += std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 3))) + "\n";
  }
  sqlite3_finalize(s);
  sqlite3_close(db);
  return plan;
}

void Exec(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

TEST(StoreTest, AnOlderDatabaseKeepsItsRowsAndGainsTheLookupIndexes) {
  testing_support::TempDir dir;
  const std::string path = dir.File("farm-services.db");
  {
    Store store(path);
    store.Login("a", "g", "token-a", "key-a", 1);
    store.Login("b", "g", "token-b", "key-b", 1);
    ASSERT_EQ(store.Bind("a", "open-1", "user-1"), Store::BindResult::Bound);
    store.SaveIdentity({"a", "Name", "110101199003070000", "pi-a", 1, 0}, 1);
  }
  // As a build before the indexes left it.
  Exec(path,
       "DROP INDEX IF EXISTS players_bound_open_id; DROP INDEX IF EXISTS identities_id_card;"
       " PRAGMA journal_mode=DELETE;");
  {
    Store store(path);
    ASSERT_TRUE(store.FindPlayer("a"));
    EXPECT_TRUE(store.FindPlayer("a")->bound);
    EXPECT_EQ(store.Bind("b", "open-1", "user-2"), Store::BindResult::TakenByAnother);
    EXPECT_EQ(store.Bind("b", "open-2", "user-2"), Store::BindResult::Bound);
    EXPECT_EQ(store.PiOfCard("110101199003070000"), "pi-a");
    EXPECT_EQ(store.FindSession("token-b")->playerId, "b");
  }
  const std::string bind =
      PlanOf(path, "SELECT player_id FROM players WHERE open_id = 'x' AND bound = 1 AND player_id <> 'y'");
  EXPECT_NE(bind.find("USING INDEX players_bound_open_id"), std::string::npos) << bind;
  const std::string card = PlanOf(path, "SELECT pi FROM identities WHERE id_card = 'x' LIMIT 1");
  EXPECT_NE(card.find("USING INDEX identities_id_card"), std::string::npos) << card;
}

}  // namespace
