#pragma once
// Best stars per level, kept in the order in which the levels were first recorded: the order of
// the stored level-star record. Lookups go by level.
#include <cstddef>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

class LevelStarMap {
  public:
    using value_type = std::pair<int, int>;  // level, stars

    bool contains(int level) const { return index_.contains(level); }
    // Throws std::out_of_range for a level without a result, like std::map::at.
    int at(int level) const {
        const auto it = index_.find(level);
        if (it == index_.end()) throw std::out_of_range("no stars recorded for this level");
        return entries_[it->second].second;
    }
    // A new level goes to the end; a known one keeps its place.
    void insert_or_assign(int level, int stars) {
        const auto [it, added] = index_.try_emplace(level, entries_.size());
        if (added)
            entries_.emplace_back(level, stars);
        else
            entries_[it->second].second = stars;
    }
    void clear() {
        entries_.clear();
        index_.clear();
    }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

  private:
    std::vector<value_type> entries_;
    std::unordered_map<int, size_t> index_;
};
