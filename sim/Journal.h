#pragma once
// What a simulated run writes down: a sample of the player's state every minute of game time it
// plays (every five minutes after the first two hours played; and when it opens and closes the game), and an event for
// every step of progress (player level, farm opened, farm level, star, store level, withdrawal), found by comparing the
// record after each frame with the one before. It also splits the gold earned into deliveries and bonuses and counts
// what came from videos: the bonus a finished video pays, and half of the deliveries made under double profit.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class SimGame;

struct FarmSample {
  int type = 0, lv = 0, star = 0, animals = 0, capacity = 0;
  double production = 0;  // gold per second of its animals
};

struct SimSample {
  double t = 0;       // seconds since the start
  double played = 0;  // of which the game was open
  bool open = false;
  double gold = 0, money = 0, exp = 0;
  int level = 0;
  double incomePerMin = 0;  // delivery gold over the last minute played
  int farmsOpen = 0, stars = 0, storeLevel = 0;
  int videos = 0, withdrawals = 0, tasksDone = 0, goalsDone = 0, adCoins = 0;
  double earned = 0, adEarned = 0;  // gold earned so far, and the part videos brought
  // The chain a delivery goes through: animals' production, what the vehicles can carry per second,
  // the store's stock and limit, goods riding the belt.
  double production = 0, throughput = 0, stock = 0, storeLimit = 0;
  int goodsOnBelt = 0;
  std::vector<FarmSample> farms;
};

struct SimEvent {
  double t = 0, played = 0;
  // "level", "farm", "farmLevel", "star", "store", "withdraw"; the daily features: "sign" (the
  // sign-in count), "task" and "goal" (one collected), "spin" and "adCoinSpin" (one spin ended)
  std::string kind;
  int value = 0;  // the new level / star / store level, the tier of a withdrawal
  int farm = 0;   // the farm type where it applies
};

class Journal {
 public:
  // The game has opened (a fresh scene over the stored record).
  void Opened(SimGame& game);
  // After every frame; videoShare: the part of a bonus in this frame that a video brought (0: none).
  void AfterFrame(SimGame& game, double videoShare);
  // Writes a sample of the present state (the game open or not).
  void Sample(SimGame& game);

  const std::vector<SimSample>& samples() const { return samples_; }
  const std::vector<SimEvent>& events() const { return events_; }
  double earned() const { return earned_; }
  double adEarned() const { return adEarned_; }

 private:
  struct Seen {
    int level = 0, store = 0, withdrawals = 0;
    int signs = 0, tasks = 0, goals = 0, spins = 0, adCoinSpins = 0;
    double gold = 0, exp = 0;
    std::map<int, std::pair<int, int>> farms;  // type -> (lv, star) of open farms
    std::map<int, int> tiers;                  // tier -> withdrawals taken
  };
  Seen Look(SimGame& game) const;
  void Compare(const Seen& now, double t);
  void Add(double t, const char* kind, int value, int farm);

  Seen seen_;
  bool haveSeen_ = false;
  double earned_ = 0, adEarned_ = 0, played_ = 0, lastFrameAt_ = 0;
  double windowStart_ = 0, windowDelivered_ = 0, lastIncomePerMin_ = 0;
  std::vector<SimSample> samples_;
  std::vector<SimEvent> events_;
};
