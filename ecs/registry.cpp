/*
 * Fills a table of run-time facts from the kinds' compile-time constants and serves it by index;
 * the table is built on the first `kind_info` call and kept until exit.
 */
#include "ecs/registry.hpp"

namespace ECS {
namespace {

std::array<KindInfo, kKindCount> make_table() {
  std::array<KindInfo, kKindCount> table{};
  for_each_kind([&]<class T>() {
    std::string pool = T::kSingleton ? "ECS::SingletonPool(" : "ECS::NormalPool(";
    pool.append(T::kKindName).append(")");
    table[T::kKindIndex] = KindInfo{T::kKindName, T::kSingleton, T::kEvent, std::move(pool)};
  });
  return table;
}

}  // namespace

const KindInfo& kind_info(int32_t index) {
  static const std::array<KindInfo, kKindCount> table = make_table();
  return table[static_cast<std::size_t>(index)];
}

}  // namespace ECS
