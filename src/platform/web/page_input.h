#pragma once
#include "platform/disk/files.h"

namespace lap {

// The kinds of input the page hands the web machine (lapidora-page.js): a key (extended or not,
// and its code), a typed character (its Unicode code point), the pointer moved (x, y), a button
// pressed (x, y, left), the wheel turned (notches, positive down the page), the page hidden (it
// went to the background). None when there is no more. The values are the page's too
// (tools/page_constants.cpp).
enum class PageInput { None, Key, Character, PointerMoved, Button, Wheel, Hidden };

// How the page's storage refused to keep the files, as error numbers of the error rule, each with
// words of its own (WebMachine::fileFailureWords).
namespace storageRefusal {
constexpr int kFull = fileError::kDiskFull;                // over the browser's quota for the page
constexpr int kFailed = fileError::kDeviceIo;              // the browser's storage failed otherwise
constexpr int kOtherKept = fileError::kFileAlreadyExists;  // another tab saved the file since, and it was kept
constexpr int kRemoved = fileError::kDeviceUnavailable;    // the storage was removed and could not be made again
constexpr int kBlocked = fileError::kPermissionDenied;     // the browser does not let the page keep files
}  // namespace storageRefusal

}  // namespace lap
