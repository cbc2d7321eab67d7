#pragma once
// The daily benefits kept in the player record: each video reward's progress towards its withdrawal
// (one record per reward of the video table, matched by id) and the free-gold claims of the day.
#include <vector>

class PlayerData;
struct WithDrawVideoConfig;
struct WithDrawVideoData;

class DailyBenefits {
 public:
  // The progress of every reward of the video table, in table order; a reward without a record gets
  // one (its chances from the table, no progress), and the record is saved when one was made.
  static std::vector<WithDrawVideoData*> Progresses(PlayerData& player);
  // A rewarded video has ended: every reward advances by its own random step (in table order), and
  // the record is saved. Answers the progresses, as Progresses does.
  static std::vector<WithDrawVideoData*> WatchedVideo(PlayerData& player);

  // What one free-gold claim pays now: the store's income per delivery, doubled during double profit.
  static double FreeGold(const PlayerData& player);
  struct FreeGoldClaim {
    enum class Outcome { Paid, CoolingDown, NoneLeft } outcome;
    double gold = 0;  // paid
  };
  // Claims the free gold: refused while the cool-down runs or once no claim is left today; else the
  // cool-down starts at `coolDown` seconds, the gold is paid, a claim is used and the record saved.
  static FreeGoldClaim ClaimFreeGold(PlayerData& player, double coolDown);

 private:
  static WithDrawVideoData& ProgressOf(PlayerData& player, const WithDrawVideoConfig& config, bool& created);
};
