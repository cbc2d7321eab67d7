#pragma once
// Base of every configuration table: the records of one table asset in file order, plus the lookups
// every table shares. A table owns its records and never changes them after loading.
//
// Each kind overrides the keyed lookup it supports (by number or by text); asking a kind for a lookup
// it does not offer is a programming error, so the base logs it and throws NotImplementedError.
// Derived kinds that override one GetConfig must say `using TableClass<T>::GetConfig;` to keep the
// other overloads visible.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/Log.h"
#include "foundation/Errors.h"

// What the registry holds: any table, whatever its record type.
class TableClassBase {
 public:
  virtual ~TableClassBase() = default;
  virtual size_t Count() const = 0;
};

template <typename T>
class TableClass : public TableClassBase {
 public:
  using Record = T;
  using Predicate = std::function<bool(const T&)>;

  std::vector<T> list;

  size_t Count() const override { return list.size(); }

  virtual const T* GetConfig(int32_t /*id*/) const { return NotImplemented(); }
  virtual const T* GetConfig(const std::string& /*id*/) const { return NotImplemented(); }

  // The first record in list order for which pred holds, or nullptr.
  const T* GetConfig(const Predicate& pred) const {
    for (const T& r : list)
      if (pred(r)) return &r;
    return nullptr;
  }
  // All records for which pred holds, in list order.
  std::vector<const T*> GetConfigAll(const Predicate& pred) const {
    std::vector<const T*> found;
    for (const T& r : list)
      if (pred(r)) found.push_back(&r);
    return found;
  }

 private:
  [[noreturn]] static const T* NotImplemented() {
    eng::Log::Error("请在子类中实现查找方法");
    throw NotImplementedError("this table kind has no lookup of that key type");
  }
};
