/*
 * Maps a file error number to a reason a player can act on, preferring the file system's own
 * words.
 */
#include "files/file_failure.h"

#include "platform/disk/files.h"

namespace lap {

const char* fileFailureReason(const FileSystem& files, int errorNumber) {
  if (const char* words = files.failureWords(errorNumber)) return words;
  // A missing path and a missing file read the same; any other error gives nullptr.
  switch (errorNumber) {
    case fileError::kPathNotFound:
    case fileError::kFileNotFound: return "no such folder";
    case fileError::kBadName:
    case fileError::kBadFileName: return "not a usable name";
    case fileError::kPathFileAccess: return "a folder or device has that name";
    case fileError::kPermissionDenied: return "permission denied";
    case fileError::kDiskFull: return "the disk is full";
    default: return nullptr;
  }
}

}  // namespace lap
