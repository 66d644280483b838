#pragma once
#include "base/context.h"

namespace lap {

enum class ErrorOutcome { Retry, Skip };

// The error rule for a failed platform operation: counts the failure; a missing file goes back
// to the main menu's top; up to 20 failures are retried, later ones skipped; the 30th offers to
// save the game (the context's offerSave, which the shell sets) and the 31st ends the program
// with the fatal report.
ErrorOutcome handleError(Context& ctx, int errorNumber);

// Runs an operation that returns 0 or an error number until it succeeds or the error rule skips
// it; returns whether it succeeded.
template <typename Operation>
bool withErrorHandling(Context& ctx, Operation operation) {
  for (;;) {
    const int error = operation();
    if (error == 0) return true;
    if (handleError(ctx, error) == ErrorOutcome::Skip) return false;
  }
}

}  // namespace lap
