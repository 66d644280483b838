#pragma once

namespace lap {

// A time limit: set in the menu (or by a set-up file) as the timer flag, and copied into each game
// as its timer state, which F5 switches off and on again. One never set stays so. The values are
// those the files hold.
enum class TimeLimit { On = -1, NeverSet = 0, Off = 1 };
constexpr TimeLimit switched(TimeLimit limit) {
  return limit == TimeLimit::On ? TimeLimit::Off : limit == TimeLimit::Off ? TimeLimit::On : limit;
}

}  // namespace lap
