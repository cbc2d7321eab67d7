/*
 * Checks the eng::Node tree: lookup and sibling order, lifecycle callbacks, positions under moved
 * and scaled parents, reordering of children in bulk, and the component count of a subtree. A
 * parent owns its children, so the raw pointers held here stay valid only while their node is in a
 * living tree. Probe writes its callbacks to a log that is compared as a whole, so a missing,
 * repeated or misplaced call shows. The reordering test has no written-out results: it compares
 * two trees changed in different ways.
 */
#include "engine/core/Node.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/widgets/Image.h"

namespace {
// The log belongs to the test and is only borrowed, so it must outlive the probe: even the probe's
// destruction writes to it.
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
  // Both the old and the new parent are active here, so the move itself must add no callback to
  // the log.
  c->SetParent(b);
  EXPECT_EQ(root.Find("b/c"), c);
  EXPECT_EQ(log, (std::vector<std::string>{"awake", "enable", "disable", "enable"}));
  log.clear();
  // Dropping the returned owner destroys b together with c and its probe. It has to happen inside
  // the test: log is declared after root and so is destroyed before it.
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
  // The parent's scale applies to the child's offset before its position is added: 100 + 2 * 10 =
  // 120 and 50 + 2 * -5 = 40.
  EXPECT_EQ(ch->WorldPosition(), (eng::Vec3{120, 40, 0}));
  ch->SetWorldPosition({0, 0, 0});
  // The inverse of the same sum: (0 - 100) / 2 = -50 and (0 - 50) / 2 = -25.
  EXPECT_EQ(ch->localPosition, (eng::Vec3{-50, -25, 0}));
}

TEST(Node, ArrangeChildrenMatchesMovingEachInTurn) {
  // Children n0..n5; `order` lists child indices, -1 a node of another parent.
  struct Case {
    const char* what;
    size_t first;
    std::vector<int> order;
  };
  const std::vector<Case> cases = {
      {"already in place", 2, {2, 3, 4, 5}},
      {"reversed tail", 2, {5, 4, 3, 2}},
      {"one moved up", 1, {1, 4, 2, 3, 5}},
      {"only some listed", 2, {5, 3}},
      {"all from the front", 0, {3, 0, 5, 1, 4, 2}},
      {"nothing listed", 3, {}},
      {"first past the end", 9, {}},
      {"one listed from before first", 3, {1, 4}},
      {"listed twice", 2, {4, 4, 2}},
      {"not a child", 2, {3, -1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Node arranged("a"), moved("m"), stranger("s");
    std::vector<eng::Node*> a, m;
    for (int i = 0; i < 6; ++i) {
      a.push_back(arranged.CreateChild("n" + std::to_string(i)));
      m.push_back(moved.CreateChild("n" + std::to_string(i)));
    }
    std::vector<eng::Node*> orderA, orderM;
    for (int i : c.order) {
      orderA.push_back(i < 0 ? &stranger : a[static_cast<size_t>(i)]);
      orderM.push_back(i < 0 ? &stranger : m[static_cast<size_t>(i)]);
    }
    arranged.ArrangeChildren(c.first, orderA);
    // The reference result, one move at a time. A node of another parent is skipped but still uses
    // up its index: with first 2 and {3, -1, 2}, n3 goes to 2 and n2 to 4.
    for (size_t i = 0; i < orderM.size(); ++i)
      if (orderM[i]->parent() == &moved) orderM[i]->SetSiblingIndex(static_cast<int>(c.first + i));
    auto names = [](const eng::Node& parent) {
      std::vector<std::string> out;
      for (const auto& ch : parent.children()) out.push_back(ch->name());
      return out;
    };
    EXPECT_EQ(names(arranged), names(moved));
    // A second arrangement after it (nothing left over from the first): the last child to the front.
    arranged.ArrangeChildren(0, {arranged.children().back().get()});
    moved.children().back()->SetSiblingIndex(0);
    EXPECT_EQ(names(arranged), names(moved));
    EXPECT_EQ(arranged.children().size(), 6u);
  }
}

// The hit test passes over subtrees without components, so the count has to follow every move.
TEST(Node, ComponentsInSubtreeFollowAttachMoveAndDetach) {
  eng::Node root("root");
  eng::Node* a = root.CreateChild("a");
  eng::Node* bones = a->CreateChild("bones");
  bones->CreateChild("bone");
  a->AddComponent<eng::Image>();
  auto loose = std::make_unique<eng::Node>("loose");
  loose->CreateChild("inner")->AddComponent<eng::Image>();
  loose->AddComponent<eng::Image>();
  // AddChild takes over the loose tree, so from here on it is reached through the returned
  // pointer.
  eng::Node* moved = bones->AddChild(std::move(loose));
  struct Step {
    const char* what;
    int root, a, bones;
  };
  std::vector<Step> seen;
  seen.push_back({"two images brought in under the bones", root.componentsInSubtree(), a->componentsInSubtree(),
                  bones->componentsInSubtree()});
  moved->SetParent(&root);
  seen.push_back(
      {"moved out to the root", root.componentsInSubtree(), a->componentsInSubtree(), bones->componentsInSubtree()});
  root.DetachChild(moved).reset();
  seen.push_back({"dropped", root.componentsInSubtree(), a->componentsInSubtree(), bones->componentsInSubtree()});
  // Only the numbers are compared. A node's own components count too: bones has the 2 images
  // brought in, and a has those plus its own, 3.
  const Step want[] = {{"", 3, 3, 2}, {"", 3, 1, 0}, {"", 1, 1, 0}};
  for (size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(seen[i].what);
    EXPECT_EQ(seen[i].root, want[i].root);
    EXPECT_EQ(seen[i].a, want[i].a);
    EXPECT_EQ(seen[i].bones, want[i].bones);
  }
}
