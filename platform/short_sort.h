// A stable sort for the short lists the program puts in order: the controls of one container,
// the Java runtimes of a machine.
//
// Insertion in place: a few dozen items at most, where it is as quick as any. std::stable_sort
// would bring some 2 KB of merging code for each kind of list, to a program that is mapped each
// time a JAR is opened.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace marbloom {

// Puts `items` in the order of `less` (a strict weak order); items that compare equal keep their
// order. Quadratic in the number of items.
template <class T, class Less>
void StableSortShortList(std::vector<T>& items, Less less) {
  for (size_t i = 1; i < items.size(); ++i) {
    T item = std::move(items[i]);
    size_t to = i;
    for (; to > 0 && less(item, items[to - 1]); --to) items[to] = std::move(items[to - 1]);
    items[to] = std::move(item);
  }
}

}  // namespace marbloom
