// Named sprites of the two atlases, the grey look of disabled buttons, and the panel resize.
#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "tests/support/Harness.h"
#include "ui/AtlasManager.h"
#include "ui/UIResize.h"

namespace {

// Lookups return an empty result, not a substitute, for an empty name, an unknown name or a name
// that belongs to the other atlas.
TEST(AtlasManagerTest, FindsSpritesInTheirOwnAtlasOnly) {
  eng::Node n("atlas");
  auto* atlas = n.AddComponent<AtlasManager>();
  EXPECT_GT(atlas->SpriteCount(), 100u);
  const auto coin = atlas->GetSprite("ui_icon_jb");
  ASSERT_TRUE(coin);
  EXPECT_EQ(coin->atlas, "ui");
  eng::Image img;
  coin->ApplyTo(img);
  EXPECT_EQ(img.sprite, "ui_icon_jb");
  EXPECT_FALSE(atlas->GetSprite(""));
  EXPECT_FALSE(atlas->GetCharacter(""));
  EXPECT_FALSE(atlas->GetSprite("no_such_sprite"));
  EXPECT_FALSE(atlas->GetCharacter("ui_icon_jb"));  // an interface sprite is not a character
}

// Covers a button with its own image, a text child and an inactive icon child, because the grey
// look has to reach the whole subtree, hidden nodes included.
TEST(AtlasManagerTest, DisabledButtonIsGreyAndUnusableEnabledOneRestored) {
  eng::Node n("atlas");
  auto* atlas = n.AddComponent<AtlasManager>();
  eng::Node btnNode("Btn");
  auto* own = btnNode.AddComponent<eng::Image>();
  auto* button = btnNode.AddComponent<eng::Button>();
  eng::Node* label = btnNode.CreateChild("Label");
  auto* text = label->AddComponent<eng::Text>("OK");
  eng::Node* hidden = btnNode.CreateChild("Icon");
  auto* icon = hidden->AddComponent<eng::Image>();
  hidden->SetActive(false);

  // Taken before greying, so that the later check measures only the version steps caused by
  // SetButtonEnable.
  const unsigned before = own->materialVersion();
  atlas->SetButtonEnable(button, false);
  EXPECT_FALSE(button->interactable);
  EXPECT_TRUE(own->grey());
  EXPECT_TRUE(text->grey());
  EXPECT_TRUE(icon->grey());                      // shown later, it matches its button
  EXPECT_GE(own->materialVersion(), before + 2);  // grey material, then marked for redrawing

  atlas->SetButtonEnable(button, true);
  EXPECT_TRUE(button->interactable);
  EXPECT_FALSE(own->grey());
  EXPECT_FALSE(text->grey());
  EXPECT_FALSE(icon->grey());

  atlas->SetObjectGray(&btnNode, true);  // greying an object leaves enabled states alone
  EXPECT_TRUE(button->interactable);
  EXPECT_TRUE(text->grey());

  // The object was greyed just above, so this shows that a single image can be restored by itself.
  atlas->SetImageNormal(own);
  EXPECT_FALSE(own->grey());
  atlas->SetImageGray(own);
  EXPECT_TRUE(own->grey());
  // Null targets must be tolerated by all three calls; reaching the end of the test is the check.
  atlas->SetImageGray(nullptr);
  atlas->SetImageNormal(nullptr);
  atlas->SetButtonEnable(nullptr, true);
}

// The height is half the parent's plus the extra 40: 1000 / 2 + 40 = 540, then 600 / 2 + 40 = 340
// after the parent shrinks. The width stays at 300.
TEST(UIResizeTest, HeightFollowsHalfTheParentsPlusExtra) {
  testing_support::Harness h;
  eng::Node* parent = h.CreateRoot("panel");
  parent->size = {700, 1000};
  eng::Node* child = parent->CreateChild("content");
  child->size = {300, 10};
  child->AddComponent<UIResize>(40.f);
  h.StepFrames(1);
  EXPECT_FLOAT_EQ(child->size.y, 540.f);
  EXPECT_FLOAT_EQ(child->size.x, 300.f);
  parent->size.y = 600;
  // The new parent height is picked up by the next frame, without any call to the component.
  h.StepFrames(1);
  EXPECT_FLOAT_EQ(child->size.y, 340.f);
}

}  // namespace
