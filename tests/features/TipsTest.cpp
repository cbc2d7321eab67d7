/*
 * Checks how a tip's text is made and where it goes: a key is looked up and filled with its
 * values, a missing key or table falls back to the key itself, and without a sink the text goes to
 * the log.
 */
#include "foundation/Tips.h"

#include <gtest/gtest.h>

#include "foundation/LocalizationManager.h"
#include "tests/support/RecordFixture.h"

namespace {

using testing_support::RecordTest;

class TipsTest : public RecordTest {};

TEST_F(TipsTest, KeysAreLocalisedWithTheirValues) {
  WriteAsset("Config", "zhhans.txt", "withdraw_need_level=需要等级{0}/{1}\nchoose_money=请选择提现金额\n");
  eng::Node root("root");
  auto* loc = root.AddComponent<LocalizationManager>();
  loc->Init();

  Tips::ShowByKey("choose_money");
  Tips::ShowByKey("withdraw_need_level", 3, 10);
  Tips::Show("直接显示");
  Tips::ShowByKey("no_such_key");
  EXPECT_TRUE(log.ExpectError("can not find key in zhhans.txt, key : no_such_key"));
  EXPECT_EQ(tips, (std::vector<std::string>{"请选择提现金额", "需要等级3/10", "直接显示", "no_such_key"}));
  // The template has two placeholders, so one value throws instead of showing a half-filled text.
  EXPECT_THROW(Tips::ShowByKey("withdraw_need_level", 3), FormatError);
}

TEST_F(TipsTest, WithoutLocalisationOrSinkNothingIsLost) {
  Tips::ShowByKey("withdraw_success");
  EXPECT_EQ(tips, std::vector<std::string>{"withdraw_success"});

  // SetSink hands back the sink it replaces, which must be kept to restore it below.
  const Tips::Sink mine = Tips::SetSink({});
  Tips::Show("to the log");
  EXPECT_TRUE(log.Has("tip: to the log"));
  Tips::SetSink(mine);
  Tips::Show("back");
  EXPECT_EQ(tips.back(), "back");
}

}  // namespace
