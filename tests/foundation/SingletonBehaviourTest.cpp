#include "foundation/SingletonBehaviour.h"

#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "tests/support/LogCapture.h"

namespace {
class Solo : public SingletonBehaviour<Solo> {};

// A manager with its own creation step and state of its own, like the game's managers.
class Manager : public SingletonBehaviour<Manager> {
 public:
  void Awake() override { seenAtAwake = Instance(); }
  virtual int Value() const { return 7; }
  Manager* seenAtAwake = nullptr;
  std::string name = "manager";
};
}  // namespace

TEST(SingletonBehaviour, FirstStaysDuplicateLogsDestroyClears) {
  testing_support::LogCapture log;
  eng::Node root("root");
  auto* first = root.CreateChild("a")->AddComponent<Solo>();
  EXPECT_EQ(Solo::Instance(), first);
  auto* second = root.CreateChild("b");
  second->AddComponent<Solo>();
  EXPECT_TRUE(log.ExpectError("Multi objects of singleton behaviour type Solo has been created.Count:2"));
  EXPECT_EQ(Solo::Instance(), first);
  root.DetachChild(second).reset();
  EXPECT_FALSE(Solo::Running());
  // Asked for while none runs, a manager is a loud error that names it.
  try {
    Solo::Instance();
    ADD_FAILURE() << "no error for a manager that is not running";
  } catch (const NotRunningError& e) {
    EXPECT_STREQ(e.what(), "Solo is not running");
  }
}

TEST(SingletonBehaviour, DerivedCreationStepSeesTheInstance) {
  testing_support::LogCapture log;
  {
    eng::Node root("root");
    auto* m = root.AddComponent<Manager>();
    EXPECT_EQ(m->seenAtAwake, m);
    EXPECT_EQ(Manager::Instance(), m);
    EXPECT_EQ(Manager::Instance()->Value(), 7);
    EXPECT_EQ(Manager::Instance()->name, "manager");
  }
  EXPECT_FALSE(Manager::Running());
  EXPECT_THROW(Manager::Instance(), NotRunningError);
  // A new one after the first is gone registers again, with no duplicate message.
  eng::Node again("again");
  auto* m2 = again.AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), m2);
  EXPECT_TRUE(log.Errors().empty());
}
