// The game's root: each manager made once in the order they depend on, ended in the reverse order
// after the screens of the scene that holds them.
#include "scenes/GameRoot.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "engine/core/Component.h"
#include "foundation/LocalizationManager.h"
#include "foundation/ResManager.h"
#include "services/IdAuthentic.h"
#include "services/NetWork.h"
#include "services/RiskControl.h"
#include "services/SDKManager.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "ui/AtlasManager.h"
#include "ui/AudioManager.h"
#include "ui/SceneLoader.h"

namespace {

// Which managers run, in the root's order.
std::vector<std::string> RunningNow() {
  std::vector<std::string> out;
  // The result follows this table, not the order in which the managers were made. Comparing it
  // with kOrder therefore tells which ones run; the order of making is checked on the root's
  // children instead. A new manager belongs at the same place in both lists.
  const std::pair<const char*, bool> all[] = {
      {"SceneLoader", SceneLoader::Running()},
      {"AudioManager", AudioManager::Running()},
      {"SDKManager", SDKManager::Running()},
      {"ResManager", ResManager::Running()},
      {"LocalizationManager", LocalizationManager::Running()},
      {"AtlasManager", AtlasManager::Running()},
      {"DataManager", DataManager::Running()},
      {"NetWork", NetWork::Running()},
      {"IdAuthentic", IdAuthentic::Running()},
      {"RiskControl", RiskControl::Running()},
  };
  for (const auto& [name, running] : all)
    if (running) out.push_back(name);
  return out;
}

// Notes, as it ends, which managers still run.
class Witness : public eng::Component {
 public:
  Witness(std::string name, std::vector<std::pair<std::string, std::vector<std::string>>>* seen)
      : name_(std::move(name)), seen_(seen) {}
  // Records the moment of destruction: the list is taken while the scene is being torn down, not
  // afterwards.
  void OnDestroy() override { seen_->push_back({name_, RunningNow()}); }

 private:
  std::string name_;
  // Borrowed, and written to during teardown, so the vector must outlive every node that carries a
  // Witness.
  std::vector<std::pair<std::string, std::vector<std::string>>>* seen_;
};

const std::vector<std::string> kOrder{"SceneLoader",         "AudioManager", "SDKManager",  "ResManager",
                                      "LocalizationManager", "AtlasManager", "DataManager", "NetWork",
                                      "IdAuthentic",         "RiskControl"};

}  // namespace

TEST(GameRootTest, MakesEachManagerOnceAndEndsThemInReverseAfterTheScreens) {
  testing_support::LogCapture log;
  // Declared outside the block because the witnesses write to it when the harness and the root end
  // at the closing brace.
  std::vector<std::pair<std::string, std::vector<std::string>>> seen;
  {
    testing_support::Harness h;
    GameRoot root(&h.scene(), {});
    EXPECT_EQ(RunningNow(), kOrder);
    std::vector<std::string> made;
    for (const auto& child : root.node().children()) {
      made.push_back(child->name());
      // Each manager's node gets a witness under its own name, so the order of the entries in seen
      // is the order in which the nodes ended.
      child->AddComponent<Witness>(child->name(), &seen);
    }
    EXPECT_EQ(made, kOrder);
    EXPECT_EQ(h.scene().roots().front().get(), &root.node());
    h.CreateRoot("screen")->AddComponent<Witness>("screen", &seen);
  }
  // Ten managers and one screen make eleven entries. Asserted, since seen[0] and kOrder[made]
  // below rely on this size.
  ASSERT_EQ(seen.size(), kOrder.size() + 1);
  EXPECT_EQ(seen[0].first, "screen");
  EXPECT_EQ(seen[0].second, kOrder);  // the screens end while every manager still runs
  // Walks back through kOrder: i = 1 gives index 9, RiskControl, with all ten still running; i =
  // 10 gives index 0, SceneLoader, with only itself left. The expected list includes the manager
  // whose node is ending, hence the made + 1.
  for (size_t i = 1; i < seen.size(); ++i) {
    // Newest first: each ends after those made after it.
    const size_t made = kOrder.size() - i;
    SCOPED_TRACE(kOrder[made]);
    EXPECT_EQ(seen[i].first, kOrder[made]);
    EXPECT_EQ(seen[i].second, std::vector<std::string>(kOrder.begin(), kOrder.begin() + made + 1));
  }
  EXPECT_TRUE(RunningNow().empty());
  EXPECT_TRUE(log.Errors().empty());  // no duplicate was made
}

TEST(GameRootTest, LeavesOutWhatItIsToldAndThoseAreLoudErrors) {
  testing_support::LogCapture log;
  GameRoot root({.loader = false, .audio = false, .server = false});
  // Switching off the server leaves out three managers at once: NetWork, IdAuthentic and
  // RiskControl. The loader and audio options take away one each.
  EXPECT_EQ(RunningNow(), (std::vector<std::string>{"SDKManager", "ResManager", "LocalizationManager", "AtlasManager",
                                                    "DataManager"}));
  EXPECT_EQ(&root.data(), DataManager::Instance());
  const std::pair<const char*, std::function<void()>> missing[] = {
      {"NetWork is not running", [] { NetWork::Instance(); }},
      {"AudioManager is not running", [] { AudioManager::Instance(); }},
      {"SceneLoader is not running", [] { SceneLoader::Instance(); }},
  };
  for (const auto& [text, ask] : missing) {
    SCOPED_TRACE(text);
    // The exception is caught by hand because its text is checked too. The failure line is reached
    // only if ask() returns without throwing.
    try {
      ask();
      ADD_FAILURE() << "no error";
    } catch (const NotRunningError& e) {
      EXPECT_STREQ(e.what(), text);
    }
  }
}

TEST(GameRootTest, AScenesThatEndsFirstTakesTheManagersWithIt) {
  testing_support::LogCapture log;
  // Held by pointer so that the scene can be ended by hand while the root object is still alive.
  auto h = std::make_unique<testing_support::Harness>();
  GameRoot root(&h->scene(), {.loader = false, .audio = false, .server = false});
  // The managers must be gone at once, without waiting for root. Its destructor then runs at the
  // end of the test with the scene already destroyed, so it must not count on its nodes still
  // being there.
  h.reset();
  EXPECT_TRUE(RunningNow().empty());
}
