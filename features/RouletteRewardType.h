#pragma once
// What a gold-roulette prize is (RouletteConfig::rewardType). The spins pay by the reward-type code
// (1 money, 2 gold); the other kinds are drawn on the wheel but pay nothing.
#include <cstdint>

enum class RouletteRewardType : int32_t {
  Energy = 1,
  RedPocket = 2,
  Box = 3,
  AuditMoney = 4,
};
