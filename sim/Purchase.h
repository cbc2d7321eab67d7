#pragma once
// What a player can buy on the screens at this moment, with what it costs and what it adds: a farm's
// next level (level-up screen), a farm's next star (star-up screen, free once its star animals are
// there), the store's next level (store screen) and opening a farm (its own button). The gain is the
// gold per second the purchase adds to deliveries, which the vehicles cap: production beyond what
// they carry away earns nothing until the store grows.
#include <vector>

class SimGame;

struct Purchase {
  enum class Kind { FarmLevel, FarmStar, Store, OpenFarm };
  Kind kind = Kind::FarmLevel;
  int farm = 0;     // farm type (0 for the store)
  double cost = 0;  // gold
  double gain = 0;  // delivery gold per second it adds (a little of the raw production breaks ties)
  // Seconds of the added income that pay the cost back (infinite without gain).
  double Payback() const;
};

class Purchases {
 public:
  // Everything on offer now, affordable or not.
  static std::vector<Purchase> Offered(SimGame& game);
  // Everything Offered reads from the game, in one list: equal lists, equal offers. The player looks
  // at the offers every frame, and they change only with a purchase, an egg or a new level.
  static std::vector<double> OfferedKey(SimGame& game);
  // Delivery gold per second the farms and the store make together now.
  static double DeliveryRate(SimGame& game);
};
