// The start scene as the player sees it: the bar with the message panel, the real-name form with its
// agreement panel, and the age notice,
// drawn by the real renderer (software, headless) into PNG files kept as test artefacts.
#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "common/Deploy.h"
#include "engine/io/Native.h"
#include "engine/widgets/Text.h"
#include "foundation/TableManager.h"
#include "scenes/GameRoot.h"
#include "scenes/StartScene.h"
#include "services/IdPage.h"
#include "services/StartPage.h"
#include "tests/support/FakeNative.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "ui/SceneLoader.h"

namespace {

TEST(BootScreenTest, LoadingFormAndMessage) {
  testing_support::LogCapture log;
  log.AllowErrors();  // no services run here: the login fails in the background
  eng::Deploy::Set("SaveKey", "90817263544536271809918273645500");
  eng::Deploy::Set("NetworkKey", "5c3e9a1f7b2d4e60");
  eng::Deploy::Set("GameServerUrl", "http://127.0.0.1:9/game/");
  auto* native = testing_support::FakeNative::Install();
  native->bools["checkUpdate"] = false;
  {
    testing_support::Harness h;
    GameRoot root(&h.scene(), {});
    const StartSceneObjects objects = StartScene::Build(h.scene());
    ASSERT_NE(objects.startPage, nullptr);
    objects.startPage->SetProgress(0.45f);
    h.Step(1.0f);
    EXPECT_GT(objects.startPage->currentProgress(), 0.3f);
    EXPECT_FALSE(h.Screenshot("start_connect_fail").empty());  // no server: the login failed

    objects.startPage->showCheckFail();
    EXPECT_TRUE(h.IsVisible("start/TipsObj"));
    EXPECT_FALSE(h.TextOf("start/TipsObj/Panel/Tips").empty());
    EXPECT_FALSE(h.Screenshot("start_message").empty());

    objects.startPage->TipsObj->SetActive(false);
    objects.idPage->node().SetActive(true);
    objects.idPage->onOpen(objects.startPage);
    h.StepFrames(1);
    EXPECT_FALSE(h.Screenshot("start_realname").empty());
    objects.idPage->OpenTip();
    EXPECT_TRUE(h.IsVisible("start/IdPanel/TipObj"));
    EXPECT_TRUE(h.Click("start/IdPanel/TipObj/Panel/btnClose"));
    h.StepFrames(2);
    EXPECT_FALSE(h.IsVisible("start/IdPanel/TipObj"));

    objects.idPage->node().SetActive(false);
    EXPECT_TRUE(h.Click("start/BtnAge"));
    h.StepFrames(2);
    EXPECT_TRUE(h.IsVisible("start/AgeObj"));
    EXPECT_FALSE(h.Screenshot("start_age").empty());
    SceneLoader::CloseAll();
  }
  TableManager::Clear();
  eng::Native::Reset();
}

}  // namespace
