#pragma once
// Kind of a floating number: the value of a produced goods item, gold, or red-packet money.
enum class FlyType { Egg = 0, Gold = 1, Money = 2 };
