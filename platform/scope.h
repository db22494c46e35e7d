#pragma once
// A step that runs when the scope ends, however it ends: the end of an
// update, a flag or a depth put back, a file closed.
#pragma GCC visibility push(default)

#include <utility>

namespace plat {

template <class F>
class Finally {
 public:
  explicit Finally(F f) : f_(std::move(f)) {}
  ~Finally() { f_(); }
  Finally(const Finally&) = delete;
  Finally& operator=(const Finally&) = delete;

 private:
  F f_;
};

}  // namespace plat

#pragma GCC visibility pop
