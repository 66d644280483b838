#pragma once

namespace lap {

// Why a file could not be written, in the player's words, for the failures a player can put
// right (another name, another folder, room on the disk); nothing for the others.
const char* fileFailureReason(int errorNumber);

}  // namespace lap
