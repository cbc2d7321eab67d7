/*
 * Builds the start scene in a harness, with only a fake native layer installed beforehand, and
 * checks its sign board. The board and the name on it are looked up by path, the lettering is
 * compared with the scene's own constant, and a screenshot ends the test.
 */
#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/io/Native.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "foundation/TableManager.h"
#include "scenes/GameRoot.h"
#include "scenes/StartScene.h"
#include "tests/support/FakeNative.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "ui/SceneLoader.h"

namespace {

// The start scene's sign board, drawn before the boot has done anything.
class StartSceneTest : public ::testing::Test {
 protected:
  void SetUp() override { testing_support::FakeNative::Install(); }
  void TearDown() override {
    SceneLoader::CloseAll();
    TableManager::Clear();
    eng::Native::Reset();
  }
  testing_support::LogCapture log_;
};

TEST_F(StartSceneTest, SignBoardCarriesTheGameName) {
  testing_support::Harness h;
  // Declared after the harness, so it is destroyed before the scene it points to.
  GameRoot root(&h.scene(), {});
  StartScene::Build(h.scene());
  const eng::Node* board = h.Find("start/Logo");
  const eng::Node* name = h.Find("start/Logo/Name");
  ASSERT_NE(board, nullptr);
  ASSERT_NE(name, nullptr);
  EXPECT_FALSE(std::string(StartScene::GameName).empty());
  // Every layer of the lettering (outline and fill) spells the name, inside the board's plank.
  int layers = 0;
  for (const auto& layer : name->children()) {
    const auto* text = layer->GetComponent<eng::Text>();
    ASSERT_NE(text, nullptr) << layer->name();
    EXPECT_EQ(text->text, StartScene::GameName) << layer->name();
    ++layers;
  }
  // Also fails if the loop above met no child at all.
  EXPECT_GT(layers, 1);
  EXPECT_EQ(h.TextOf("start/Logo/Name/Fill"), StartScene::GameName);
  const float halfW = board->size.x / 2, halfH = board->size.y / 2;
  // Centre offset plus half the width must fit: a name 100 wide, shifted by 10, reaches 60 from
  // the middle.
  EXPECT_LE(std::abs(name->localPosition.x) + name->size.x / 2, halfW);
  EXPECT_LE(std::abs(name->localPosition.y) + name->size.y / 2, halfH);
  EXPECT_FALSE(h.Screenshot("start_sign_board").empty());
}

}  // namespace
