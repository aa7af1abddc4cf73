// The stable sort of short lists against std::stable_sort: the same order, ties in the order they
// came, for the shapes a list can have.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "platform/short_sort.h"

namespace marbloom {
namespace {

// A key to sort by and the item's first place, which tells whether ties kept their order.
using Item = std::pair<int, int>;

std::vector<Item> Numbered(const std::vector<int>& keys) {
  std::vector<Item> items;
  for (const int key : keys) items.emplace_back(key, static_cast<int>(items.size()));
  return items;
}

TEST(StableSortShortList, SortsAsStdStableSortDoes) {
  std::mt19937 random(11);
  std::vector<std::vector<int>> lists = {
      {}, {5}, {1, 2, 3, 4}, {4, 3, 2, 1}, {7, 7, 7, 7}, {2, 1, 2, 1, 2, 1}, {3, 1, 2, 3, 1, 2, 0},
  };
  for (int size : {17, 60, 200}) {
    std::vector<int> keys(static_cast<size_t>(size));
    for (int& key : keys) key = std::uniform_int_distribution<int>(0, size / 5)(random);  // many ties
    lists.push_back(keys);
  }
  const auto by_key = [](const Item& a, const Item& b) { return a.first < b.first; };
  for (const std::vector<int>& keys : lists) {
    SCOPED_TRACE(testing::PrintToString(keys));
    std::vector<Item> expected = Numbered(keys);
    std::stable_sort(expected.begin(), expected.end(), by_key);
    std::vector<Item> sorted = Numbered(keys);
    StableSortShortList(sorted, by_key);
    EXPECT_EQ(sorted, expected);
  }
}

}  // namespace
}  // namespace marbloom
