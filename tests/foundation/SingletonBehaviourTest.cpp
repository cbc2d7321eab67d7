#include "foundation/SingletonBehaviour.h"

#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "tests/support/LogCapture.h"

namespace {
class Solo : public SingletonBehaviour<Solo> {};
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
  EXPECT_EQ(Solo::Instance(), nullptr);
}
