#pragma once
// Answers the questions of QzAsk without a window for the life of a scope:
// each question is kept and answered with the next result given (2, Cancel,
// once they run out); the answer installed before comes back at the end.
#include <deque>
#include <utility>
#include <vector>

#include "library/base/QzAsk.h"

namespace qztest {

class AskAnswers {
 public:
  explicit AskAnswers(std::deque<int> results = {})
      : results_(std::move(results)), previous_(QzAskInstall([this](const QzQuestion& q) { return Answer(q); })) {}
  ~AskAnswers() { QzAskInstall(std::move(previous_)); }
  AskAnswers(const AskAnswers&) = delete;
  AskAnswers& operator=(const AskAnswers&) = delete;

  std::vector<QzQuestion> asked;

 private:
  int Answer(const QzQuestion& q) {
    asked.push_back(q);
    if (results_.empty()) return kQzAskCancel;
    const int r = results_.front();
    results_.pop_front();
    return r;
  }
  std::deque<int> results_;
  QzAskFn previous_;
};

}  // namespace qztest
