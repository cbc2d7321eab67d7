#pragma once
// An item of a weighted draw: its relative chance.
class IRandomWeight {
 public:
  virtual ~IRandomWeight() = default;
  virtual int Weight() const = 0;
};
