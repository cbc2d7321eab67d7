/*
 * Gives the record tests one shared list of the top-level keys to hold a written player record
 * against, so that a member renamed, dropped, added or moved fails them all until the list is
 * changed on purpose.
 */
#pragma once
// The player record's keys in the order every stored save writes them: the save format that stored
// files rely on (a new member goes at the end).
#include <string>
#include <vector>

namespace testing_support {

// Inline, so that several test files can include the header without defining the function twice.
// The reference stays valid until the program ends, and it is const so that no test can alter the
// list for the next.
inline const std::vector<std::string>& PlayerRecordKeys() {
  // The tests compare whole vectors, so position counts as much as spelling: swapping "Money" and
  // "Gold" fails although the same keys are present. A nested record takes one entry; "storeData"
  // stands here, while its inner "lv" and "storeValue" are checked in the save format test.
  // Spellings such as "AdConut" are stored text: if one changed here and in the record, the value
  // in an existing save would be skipped as an unknown key and the field would read as zero.
  static const std::vector<std::string> keys = {"IsNewPlayer",
                                                "Exp",
                                                "PlayerLevel",
                                                "Id",
                                                "NickName",
                                                "HeadName",
                                                "Money",
                                                "Gold",
                                                "storeData",
                                                "farms",
                                                "DailyGoldCountDown",
                                                "DailyGoldCount",
                                                "TodayOnlineTime",
                                                "TotalOnlineTime",
                                                "OfflineIncomDoubleCount",
                                                "OfflineTime",
                                                "DoubleProfitTime",
                                                "DoubleProfitCount",
                                                "LoginDateTime",
                                                "WithDrawFinishedTimes",
                                                "WithDrawFinishedRoulette",
                                                "WithDrawVideoDataList",
                                                "SevenGoalDatas",
                                                "TaskData",
                                                "RouletteData",
                                                "SignData",
                                                "WithDrawData",
                                                "InGuide",
                                                "GuideStep",
                                                "GUID",
                                                "BindWeChat",
                                                "TotalADCount",
                                                "DailyAdCoin",
                                                "OpenId",
                                                "UserId",
                                                "EndTime",
                                                "AdCoin",
                                                "AdConut",
                                                "loginNum",
                                                "videoNum",
                                                "AdCoinPrizePending",
                                                "LatestTime"};
  return keys;
}

}  // namespace testing_support
