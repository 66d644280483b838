#pragma once
#include <string>

#include "base/context.h"
#include "platform/net/shared_hall.h"

namespace lap {

// The column heads of the shared list: the local list's, without take-backs, which the server
// does not list.
constexpr const char* kWorldHeader = "Name          Date        Zavevo               Game No.           Score";

// One entry of the shared list in the local list's fixed columns, the take-backs' left blank,
// after its rank as the local list shows it (" 1:").
std::string worldLine(const SharedEntry& entry);

// The shared Hall of Fame's best 20 scores, asked of the server and shown as they come (or why
// they cannot be). Returns true when the player asks for the local list again (L), false for
// any other key.
bool listWorldHall(Context& ctx);

}  // namespace lap
