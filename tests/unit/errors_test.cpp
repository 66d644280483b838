/*
 * Checks how handleError escalates repeated errors through the Context's errorCounter, from a
 * return to the menu or a retry, to a skip, an offered save and program end, and how
 * withErrorHandling turns that into success or failure.
 */
#include "base/error_rule.h"

#include <gtest/gtest.h>

#include "base/flow.h"
#include "platform/headless/headless_machine.h"

namespace lap {
namespace {

class ErrorRule : public ::testing::Test {
 protected:
  ErrorRule() : machine(MachineOptions{}, parseScript("wait 1000\n").lines), ctx(machine) {
    // Counts offers instead of showing a save dialog, so the test can see exactly which error asks
    // for one.
    ctx.offerSave = [this] { ++savesOffered; };
  }
  HeadlessMachine machine;
  Context ctx;
  int savesOffered = 0;
};

TEST_F(ErrorRule, AMissingFileGoesBackToTheMenuAndCounts) {
  EXPECT_THROW(handleError(ctx, 53), MenuTop);
  EXPECT_EQ(ctx.errorCounter, 1);
  EXPECT_THROW(handleError(ctx, 53), MenuTop);
  EXPECT_EQ(ctx.errorCounter, 2);
}

TEST_F(ErrorRule, RetriesTwentyTimesSkipsThenOffersTheSaveAndEnds) {
  for (int n = 1; n <= 20; ++n) EXPECT_EQ(handleError(ctx, 61), ErrorOutcome::Retry) << n;
  for (int n = 21; n <= 29; ++n) EXPECT_EQ(handleError(ctx, 61), ErrorOutcome::Skip) << n;
  EXPECT_EQ(savesOffered, 0);
  EXPECT_EQ(handleError(ctx, 61), ErrorOutcome::Skip);  // the 30th: the save dialog is offered
  EXPECT_EQ(savesOffered, 1);
  try {
    handleError(ctx, 61);
    FAIL() << "the 31st failure ends the program";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.exitStatus, 1);
  }
  EXPECT_EQ(ctx.display().shownRowText(12).substr(0, 14), "Error No.: 61 ");
}

TEST_F(ErrorRule, WithErrorHandlingNeverReportsAFailureAsSuccess) {
  int attempts = 0;
  EXPECT_TRUE(withErrorHandling(ctx, [&] { return ++attempts < 3 ? 61 : 0; }));
  EXPECT_EQ(attempts, 3);
  // At twenty, the next failure is the twenty-first, which the test above shows is skipped, so
  // only one attempt is made and false is returned.
  ctx.errorCounter = 20;
  attempts = 0;
  EXPECT_FALSE(withErrorHandling(ctx, [&] { return ++attempts, 61; }));
  EXPECT_EQ(attempts, 1);
}

}  // namespace
}  // namespace lap
