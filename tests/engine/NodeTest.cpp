#include "engine/core/Node.h"

#include <gtest/gtest.h>

namespace {
struct Probe : eng::Component {
  std::vector<std::string>* log;
  explicit Probe(std::vector<std::string>* l) : log(l) {}
  void Awake() override { log->push_back("awake"); }
  void OnEnable() override { log->push_back("enable"); }
  void OnDisable() override { log->push_back("disable"); }
  void OnDestroy() override { log->push_back("destroy"); }
};
}  // namespace

TEST(Node, TreeOrderFindAndActive) {
  eng::Node root("root");
  auto* a = root.CreateChild("a");
  auto* b = root.CreateChild("b");
  auto* c = a->CreateChild("c");
  EXPECT_EQ(root.Find("a/c"), c);
  EXPECT_EQ(root.Find("a/x"), nullptr);
  EXPECT_EQ(b->SiblingIndex(), 1);
  b->SetAsFirstSibling();
  EXPECT_EQ(root.children()[0].get(), b);
  std::vector<std::string> log;
  c->AddComponent<Probe>(&log);
  a->SetActive(false);
  EXPECT_FALSE(c->ActiveInHierarchy());
  EXPECT_TRUE(c->activeSelf());
  a->SetActive(true);
  c->SetParent(b);
  EXPECT_EQ(root.Find("b/c"), c);
  EXPECT_EQ(log, (std::vector<std::string>{"awake", "enable", "disable", "enable"}));
  log.clear();
  root.DetachChild(b).reset();
  EXPECT_EQ(log, (std::vector<std::string>{"disable", "destroy"}));
}

TEST(Node, WorldPositionFollowsParents) {
  eng::Node root("root");
  auto* p = root.CreateChild("p");
  p->localPosition = {100, 50, 0};
  p->localScale = {2, 2, 1};
  auto* ch = p->CreateChild("ch");
  ch->localPosition = {10, -5, 0};
  EXPECT_EQ(ch->WorldPosition(), (eng::Vec3{120, 40, 0}));
  ch->SetWorldPosition({0, 0, 0});
  EXPECT_EQ(ch->localPosition, (eng::Vec3{-50, -25, 0}));
}
