#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

namespace zelva::surface {

// The callbacks that follow every change of a picture. A replay changes the
// picture after every forward move, millions of times a second: a notice
// with no listener costs one comparison, and no notice allocates.
// A listener may add or remove listeners, itself included, while notices
// run; the list takes those changes once the outermost notice has ended, so
// a listener is never destroyed while it runs.
class ChangeListeners {
 public:
  using Id = std::uint64_t;  // never 0

  Id Add(std::function<void()> listener) {
    const Id id = ++lastId_;
    (notifying_ > 0 ? added_ : entries_).push_back({id, std::move(listener)});
    unsettled_ = unsettled_ || notifying_ > 0;
    return id;
  }

  // An id that is not (or no longer) in the list is ignored.
  void Remove(Id id) {
    if (id == 0) return;
    std::erase_if(added_, [id](const Entry& entry) { return entry.id == id; });
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [id](const Entry& entry) { return entry.id == id; });
    if (found == entries_.end()) return;
    if (notifying_ == 0) {
      entries_.erase(found);
      return;
    }
    found->id = 0;  // erased by Settle, after the notices
    unsettled_ = true;
  }

  void Notify() {
    if (!entries_.empty()) NotifyAll();
  }

 private:
  struct Entry {
    Id id;
    std::function<void()> call;
  };

  void NotifyAll() {
    ++notifying_;
    try {
      // Nothing is added to or erased from entries_ while notices run.
      for (const Entry& entry : entries_) {
        if (entry.id != 0) entry.call();
      }
    } catch (...) {
      --notifying_;
      throw;
    }
    --notifying_;
    if (notifying_ == 0 && unsettled_) Settle();
  }

  void Settle() {
    std::erase_if(entries_, [](const Entry& entry) { return entry.id == 0; });
    entries_.insert(entries_.end(), std::make_move_iterator(added_.begin()),
                    std::make_move_iterator(added_.end()));
    added_.clear();
    unsettled_ = false;
  }

  std::vector<Entry> entries_;
  std::vector<Entry> added_;  // while notices run
  Id lastId_ = 0;
  int notifying_ = 0;
  bool unsettled_ = false;
};

}  // namespace zelva::surface
