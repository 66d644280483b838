#include "help/help_viewer.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "base/error_rule.h"
#include "formats/help_records.h"
#include "formats/number_text.h"
#include "input/key_wait.h"
#include "screen/layout.h"

namespace lap {

namespace {

constexpr const char* kHelpFile = "help.ran";
// 50,000 records: a help text of any sensible length; a longer file is read that far.
constexpr size_t kHelpFileBytes = 50000 * kHelpRecordLength;

void normalStyle(Display& d) { d.setTextColour(7, 0); }

void style(Display& d, HelpStyle s) {
  switch (s) {
    case HelpStyle::Normal: d.setTextColour(7, 0); break;
    case HelpStyle::Marked2: d.setTextColour(0, 7); break;
    case HelpStyle::Marked3: d.setTextColour(16, 15); break;
  }
}

// The words of the key legend on row 25, each a click target for its key.
constexpr ClickTarget kLegendTargets[] = {
    {25, 1, 15, key::kPageDown},        {25, 17, 29, key::kPageUp}, {25, 31, 40, key::kHome},
    {25, 42, 54, key::kEnd},            {25, 56, 65, KeyPress{false, 'P'}}, {25, 67, 75, key::kEscape},
};
constexpr int kRecordsPerNotch = 3;

// The viewer's next command as a key, and how many times it acts: a key; a left click on a word
// of the legend is its key, elsewhere the next page (ENTER); the right button leaves; the wheel
// scrolls three records a notch. The generator steps on every poll.
std::pair<KeyPress, int> viewerCommand(Context& ctx) {
  ClickWait clicks(ctx.machine);
  for (;;) {
    if (const auto input = ctx.machine.input().readInput()) {
      switch (input->kind) {
        case InputEvent::Kind::Key:
          return {inCapitals(input->key), 1};
        case InputEvent::Kind::Button:
          if (!input->left) return {key::kEscape, 1};
          return {clickedTarget(kLegendTargets, input->x, input->y).value_or(key::kEnter), 1};
        case InputEvent::Kind::Wheel:
          return {input->notches > 0 ? key::kDown : key::kUp, kRecordsPerNotch * std::abs(input->notches)};
      }
    }
    ctx.generator.generatorStep();
    ctx.events.poll();
  }
}

void showPage(Context& ctx, const std::string& file, long long top) {
  Display& d = ctx.display();
  for (int row = 0; row < kHelpPageRows; ++row) {
    d.moveTo(row + 1, 1);
    for (const HelpSegment& segment : helpRecordSegments(helpRecord(file, top + row))) {
      style(d, segment.style);
      d.printText(segment.text);
    }
  }
  d.setTextWindow(24, 25);
  style(d, HelpStyle::Marked2);
  printAt(ctx.screen(), 25, 1, "ENTER/PgDn=Next PgUp=Previous Home=First End=Last Page,P=PrintAll,Esc= Exit");
  normalStyle(d);
  printAt(ctx.screen(), 25, 76, numberText(static_cast<float>(helpPageNumber(top))));
  d.setTextWindow(1, 24);
  d.moveTo(1, 1);
}

// Sends every record to the printer as stored, then a form feed; a failing printer stops the
// print and leaves the viewer as it was.
void printAll(Context& ctx, const std::string& file) {
  const long long records = static_cast<long long>(file.size()) / kHelpRecordLength;
  for (long long n = 1; n <= records; ++n)
    if (ctx.machine.printer().printLine(helpRecord(file, n)) != 0) return;
  if (ctx.machine.printer().printLine("\x0C") != 0) return;
  ctx.events.tone(2000, 0.5);
}

void leave(Context& ctx) {
  Display& d = ctx.display();
  d.setTextWindow(1, kTextRows);
  d.clearScreen();
  withErrorHandling(ctx, [&] { return d.setDisplayMode(ctx.setup.displayMode, d.drawPage(), d.shownPage()); });
}

}  // namespace

void runHelpViewer(Context& ctx) {
  Display& d = ctx.display();
  d.setDisplayMode(kTextMode, 0, 0);
  normalStyle(d);
  d.showSoftKeys(false);
  d.setTextWindow(1, kTextRows);
  d.clearScreen();
  // The viewer reads every key itself.
  const EventScope viewer(ctx.events, {});
  long long top = 1;
  d.setTextWindow(1, 24);
  // A missing help file is reported, never created or deleted.
  const auto read = ctx.machine.files().readFirst(kHelpFile, kHelpFileBytes);
  const std::string file = read.ok() ? read.value : std::string();
  if (file.size() < 3) {
    d.clearScreen();
    style(d, HelpStyle::Marked2);
    printAt(ctx.screen(), 20, 1, "There is no file, named HELP.RAN on this disk. Please check file names.");
    d.setTextWindow(1, kTextRows);
    printAt(ctx.screen(), 24, 1, "Press SPACE to continue");
    viewerCommand(ctx);
    normalStyle(d);
    leave(ctx);
    return;
  }
  const long long records = static_cast<long long>(file.size()) / kHelpRecordLength;
  bool redraw = true;
  for (;;) {
    if (redraw) showPage(ctx, file, top);
    const auto [key, times] = viewerCommand(ctx);
    const int code = key.code;  // compared as a code only (see viewerCode)
    redraw = true;
    if (key.is('P')) {
      ctx.events.tone(400, 0.5);
      printAll(ctx, file);
      continue;
    }
    if (code == viewerCode::kEscape || (code == viewerCode::kEnter && top >= records - kHelpPageStep)) break;
    long long next = top;
    for (int i = 0; i < times; ++i) next = helpTopAfterKey(code, next, records);
    redraw = next != top || isPagingCode(code);
    top = next;
  }
  leave(ctx);
}

}  // namespace lap
