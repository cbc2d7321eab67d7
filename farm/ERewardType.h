#pragma once
// Kind of a reward: red-packet money, gold or ad coins (the reward popup and the flying rewards).
enum class ERewardType { Unknow = -1, Money = 1, Gold = 2, Ad = 3 };
