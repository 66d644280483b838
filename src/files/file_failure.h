#pragma once

namespace lap {

class FileSystem;

// Why a file could not be written, in the player's words, for the failures a player can put
// right (another name, another folder, room on the disk), or in the front end's own words for
// the failures of its storage (a browser's); nothing for the others.
const char* fileFailureReason(const FileSystem& files, int errorNumber);

}  // namespace lap
