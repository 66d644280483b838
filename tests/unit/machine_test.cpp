/*
 * Tests the machine layer through headless machines run from parsed scripts, and through Events
 * and InputQueue directly: line editing and echo, which keys are served as armed events and which
 * land in the key buffer, prompt notices, the simulated clock with tones and music, input order
 * and its cap, clicks on soft-key labels, and how a headless run fails. Events wraps a machine, an
 * EventScope arms its handlers for its lifetime and gives back what was armed before, and poll
 * moves a step on so handlers can run.
 */
#include <gtest/gtest.h>

#include "base/events.h"
#include "base/flow.h"
#include "platform/headless/headless_machine.h"
#include "platform/headless/script.h"

namespace lap {
namespace {

// Parses the script, failing the test on a parse error, and runs it on a headless machine with
// default options.
HeadlessMachine machineWith(const std::string& script) {
  auto parsed = parseScript(script);
  EXPECT_FALSE(parsed.error);
  return HeadlessMachine(MachineOptions{}, parsed.lines);
}

// Polls, which lets handlers run and the script go on, until a key is in the buffer, then returns
// it.
KeyPress readKeyWaiting(Events& events) {
  for (;;) {
    if (const auto key = events.machine().input().readKey()) return *key;
    events.poll();
  }
}

TEST(Machine, ReadLineEditsAndEchoes) {
  // Trace: after abcd, two lefts put the cursor before c, BKSP removes b, X gives aXcd, HOME then
  // DEL removes a, and END then Z gives XcdZ.
  auto machine = machineWith("type abcd\nkey LEFT LEFT BKSP X HOME DEL END Z ENTER\nquit\n");
  machine.display().moveTo(3, 1);
  EXPECT_EQ(machine.readLine("Name:"), std::optional<std::string>("XcdZ"));
  EXPECT_EQ(machine.display().shownRowText(3).substr(0, 11), "Name:XcdZ  ");
}

TEST(Machine, EscClearsTheTypedLine) {
  auto machine = machineWith("type abc\nkey ESC\ntype ok\nkey ENTER\nquit\n");
  EXPECT_EQ(machine.readLine(""), std::optional<std::string>("ok"));
  // The third column is blank, so ESC also erased the typed abc from the screen.
  EXPECT_EQ(machine.display().shownRowText(1).substr(0, 4), "ok  ");
}

TEST(Machine, BoundKeysAreServedBetweenStepsAndHeldWhileALineIsTyped) {
  // The first F2 is served before a is read; the second comes during readLine, is held until ENTER
  // ends the line, and is then served while the text cursor is hidden.
  auto machine = machineWith("key F2\ntype a\nkey F2 ENTER\nkey x\nquit\n");
  Events events(machine);
  int served = 0;
  bool servedWhileTyping = false;
  EventHandlers handlers;
  handlers.keys[static_cast<int>(KeyEvent::F2)] = [&] {
    ++served;
    servedWhileTyping = servedWhileTyping || machine.display().textCursorVisible();
  };
  const EventScope scope(events, handlers);
  EXPECT_TRUE(readKeyWaiting(events).is('a'));
  EXPECT_EQ(served, 1);
  EXPECT_EQ(events.readLine(""), "");
  EXPECT_EQ(served, 2);  // pressed while the line was typed: served when it ends
  EXPECT_FALSE(servedWhileTyping);
  EXPECT_TRUE(readKeyWaiting(events).is('x'));
}

// A headless machine that notes every prompt it is told of.
class PromptedMachine : public HeadlessMachine {
 public:
  using HeadlessMachine::HeadlessMachine;
  std::vector<std::string> told;

 protected:
  // Records the prompt kind as its number, the prompt text and the room left for typing, each time
  // the input's prompt changes.
  void onPromptChanged() override {
    told.push_back(std::to_string(static_cast<int>(input().prompt())) + " " + input().promptText() + " " + std::to_string(input().promptRoom()));
  }
};

TEST(Machine, TheFrontEndHearsOfEveryPrompt) {
  auto parsed = parseScript("type ab\nkey ENTER\nquit\n");
  PromptedMachine machine(MachineOptions{}, parsed.lines);
  {
    const PromptScope menu(machine.input(), Prompt::MenuChoice);
    machine.display().moveTo(23, 1);
    EXPECT_EQ(machine.readLine("Name:"), std::optional<std::string>("ab"));
    EXPECT_EQ(machine.input().prompt(), Prompt::MenuChoice);
  }
  EXPECT_EQ(machine.input().prompt(), Prompt::None);
  // MenuChoice shows as 3 with no text; readLine's own prompt is number 1, with Name: and 74
  // characters of room; leaving readLine restores 3, and the scope's end gives None as 0.
  EXPECT_EQ(machine.told, (std::vector<std::string>{"3  0", "1 Name: 74", "3  0", "0  0"}));
}

// Events armed with a letter each, for tests that note the order things were served in.
EventHandlers notingEvents(std::string& served, std::initializer_list<std::pair<KeyEvent, char>> events) {
  // Each armed key appends its letter to served, which is captured by reference and so must
  // outlive the scopes that use these handlers.
  EventHandlers handlers;
  for (const auto& [event, letter] : events) handlers.keys[static_cast<int>(event)] = [&served, letter] { served += letter; };
  return handlers;
}

TEST(Machine, KeysThatNoScreenArmedGoToTheBufferAndAScopeGivesBackWhatWasArmed) {
  auto machine = machineWith("key F2 UP F1\nkey F2\nkey F2 F1\nkey x\nquit\n");
  Events events(machine);
  std::string served;
  const EventScope outer(events, notingEvents(served, {{KeyEvent::F2, '2'}}));
  {
    const EventScope inner(events, notingEvents(served, {{KeyEvent::F1, '1'}}));
    EXPECT_EQ(readKeyWaiting(events), (KeyPress{true, scan::kF1 + 1}));  // F2 is not the inner screen's
    EXPECT_EQ(readKeyWaiting(events), key::kUp);                         // arrows are always read
    EXPECT_EQ(readKeyWaiting(events), (KeyPress{true, scan::kF1 + 1}));  // F1 served, then this F2
    EXPECT_EQ(served, "1");
  }
  EXPECT_EQ(readKeyWaiting(events), (KeyPress{true, scan::kF1}));
  EXPECT_EQ(readKeyWaiting(events), (KeyPress{false, 'x'}));
  EXPECT_EQ(served, "12");
}

TEST(Machine, AHandlerIsNotReenteredByItsOwnKey) {
  auto machine = machineWith("key F3\nkey F3\nkey q\nkey w\nkey e\nquit\n");
  Events events(machine);
  int depth = 0, maxDepth = 0, served = 0;
  EventHandlers handlers;
  handlers.keys[static_cast<int>(KeyEvent::F3)] = [&] {
    ++served;
    maxDepth = std::max(maxDepth, ++depth);
    // A second F3 arriving inside the handler is set aside rather than served within it, then
    // served after it returns: two runs, never nested.
    readKeyWaiting(events);  // the second F3 comes while this runs
    --depth;
  };
  const EventScope scope(events, handlers);
  readKeyWaiting(events);
  EXPECT_EQ(served, 2);
  EXPECT_EQ(maxDepth, 1);
}

// A key held while its own handler runs belongs to that screen: once a screen that does not arm
// it waits instead, it is neither taken as an event nor read.
TEST(Machine, AKeyHeldForAScreenNoLongerArmedIsDropped) {
  InputQueue input({[] { return 0.0; }, {}, {}, {}, {}});
  ArmedEvents armed;
  armed.keys[static_cast<int>(KeyEvent::F3)] = true;
  input.arm(armed);
  const KeyPress f3{true, scan::kF1 + 2};
  input.push({InputEvent::Kind::Key, f3});
  input.beginStep();
  const auto taken = input.takeEvent();
  ASSERT_TRUE(taken);
  {
    const InputQueue::Serving serving(input, *taken);
    input.push({InputEvent::Kind::Key, f3});
    EXPECT_FALSE(input.readKey());  // set aside for after the handler
    input.arm(ArmedEvents{});
  }
  input.beginStep();
  EXPECT_FALSE(input.takeEvent());
  EXPECT_FALSE(input.readKey());
}

TEST(Machine, AHiddenWindowIsTakenWhereArmedAfterATypedLineAndNeverWithinItself) {
  InputQueue input({[] { return 0.0; }, {}, {}, {}, {}});
  const auto step = [&input] {
    input.beginStep();
    return input.takeEvent();
  };
  const Event hidden{Event::Kind::WindowHidden};
  input.noteWindowHidden();
  EXPECT_FALSE(step());  // nothing acts on it: forgotten
  ArmedEvents armed;
  armed.windowHidden = true;
  input.arm(armed);
  EXPECT_FALSE(step());
  input.noteWindowHidden();
  // Noted once armed, the hidden window counts as new input, yet a typed line in progress keeps it
  // back until the line ends.
  EXPECT_TRUE(input.takeNewInput());
  {
    const InputQueue::TypedLine typed(input);
    EXPECT_FALSE(step());
  }
  EXPECT_EQ(step(), hidden);
  {
    const InputQueue::Serving serving(input, hidden);
    input.noteWindowHidden();
    EXPECT_FALSE(step());  // hidden again while it is acted on: not within itself, then forgotten
  }
  EXPECT_FALSE(step());
}

TEST(Machine, ClockEventComesEveryPeriodAndTonesTakeTheirTime) {
  auto machine = machineWith("wait 10\nkey a\nquit\n");
  Events events(machine);
  int ticks = 0;
  EventHandlers handlers;
  handlers.clockTick = [&] { ++ticks; };
  handlers.clockPeriodSeconds = 3;
  const EventScope scope(events, handlers);
  const double start = machine.clock().secondsSinceMidnight();
  // The length is in clock ticks, 18.2 of them making the one second checked below.
  events.tone(440, 18.2);  // one second
  EXPECT_NEAR(machine.clock().secondsSinceMidnight() - start, 1.0, 1e-9);
  readKeyWaiting(events);
  EXPECT_EQ(ticks, 4);  // at once when switched on, then at 3, 6 and 9 seconds
  EXPECT_EQ(machine.clock().timeOfDay(), "12:00:10");
  ASSERT_EQ(machine.speaker().soundLog().size(), 1u);
  EXPECT_EQ(machine.speaker().soundLog()[0].frequencyHz, 440);
}

TEST(Machine, BackgroundMusicPlaysOnWhileForegroundMusicWaits) {
  auto machine = machineWith("wait 1000\n");
  Events events(machine);
  const double start = machine.clock().secondsSinceMidnight();
  events.playMusic("mbl4cdef");
  EXPECT_DOUBLE_EQ(machine.clock().secondsSinceMidnight(), start);
  events.playMusic("mfl4c");
  // Four background quarter notes and one foreground note take 2.5 s, so each lasts 0.5 s; the
  // foreground note starts 2.0 s after the first, once the queue has played.
  EXPECT_NEAR(machine.clock().secondsSinceMidnight() - start, 2.5, 1e-9);  // four queued notes, then one
  EXPECT_EQ(machine.speaker().soundLog().size(), 5u);
  EXPECT_NEAR(machine.speaker().soundLog()[4].startSeconds - machine.speaker().soundLog()[0].startSeconds, 2.0, 1e-9);
}

TEST(Machine, TheHeadlessSoundLogKeepsTheLatestTonesUpToItsLimit) {
  auto machine = machineWith("wait 3600\n");
  // Ten more tones than the log holds: the oldest ten drop out, so the first kept is i = 10,
  // giving 100 + 10 = 110.
  const size_t played = HeadlessMachine::kSoundLogEntries + 10;
  Events events(machine);
  for (size_t i = 0; i < played; ++i) events.tone(100 + static_cast<int>(i % 1000), 0.01);
  ASSERT_EQ(machine.speaker().soundLog().size(), HeadlessMachine::kSoundLogEntries);
  EXPECT_EQ(machine.speaker().soundLog().front().frequencyHz, 110);
  EXPECT_EQ(machine.speaker().soundLog().back().frequencyHz, 100 + static_cast<int>((played - 1) % 1000));
}

// A front end that shows no sound log, as the window and the web page.
class PlainMachine : public Machine {
 public:
  PlainMachine() : Machine(MachineOptions{}) {}

 protected:
  double monotonicSeconds() override { return now_; }
  void pumpInput() override {}
  void present() override {}
  void idleUntil(double monotonic) override { now_ = std::max(now_, monotonic); }
  double pollIdleSeconds() const override { return kClockTickSeconds; }

 private:
  double now_ = 0;
};

TEST(Machine, AFrontEndWithoutASoundLogKeepsNone) {
  PlainMachine machine;
  Events events(machine);
  events.tone(440, 1);
  events.playMusic("mfl8cdefgab");
  EXPECT_TRUE(machine.speaker().soundLog().empty());
}

// A machine whose input the test hands over itself, all at once as one pump of a front end would.
struct Typist : HeadlessMachine {
  Typist() : HeadlessMachine(MachineOptions{}, parseScript("wait 1000\n").lines) { mouseReset(); }
  using HeadlessMachine::pressKey;
  using HeadlessMachine::pressMouseButton;
};

TEST(Machine, InputIsServedInTheOrderItCameOneEventAStep) {
  constexpr KeyPress kF2{true, scan::kF1 + 1}, kF3{true, scan::kF1 + 2}, kF4{true, scan::kF1 + 3};
  // Trace of the third case: F2 is served, Enter is read next, F3 is served only after it, and
  // then x follows, so events and keys never overtake each other.
  const struct {
    const char* name;
    std::vector<KeyPress> keys;
    std::string served;  // the events and keys, in the order the program met them
  } cases[] = {
      {"two presses make two events", {kF2, kF2}, "22"},
      {"F2 then F3 stay in order", {kF2, kF3}, "23"},
      {"a key after an event waits for it", {kF2, key::kEnter, kF3, KeyPress{false, 'x'}}, "2\r3x"},
      {"an event after a key waits for the key", {key::kEnter, kF4}, "\r4"},
  };
  for (const auto& c : cases) {
    Typist typist;
    Events events(typist);
    std::string served;
    const EventScope scope(events, notingEvents(served, {{KeyEvent::F2, '2'}, {KeyEvent::F3, '3'}, {KeyEvent::F4, '4'}}));
    for (const KeyPress& key : c.keys) typist.pressKey(key);
    // Each of the ten steps first drains the readable keys and then polls.
    for (int step = 0; step < 10; ++step) {
      while (const auto key = typist.input().readKey()) served += static_cast<char>(key->code);
      events.poll();
    }
    EXPECT_EQ(served, c.served) << c.name;
  }
}

TEST(Machine, KeysAndClicksAreReadInOrderAndAStormIsCapped) {
  Typist typist;
  typist.pressKey({false, 'a'});
  typist.pressMouseButton(true, 100, 50);
  typist.pressKey({false, 'b'});
  // With a key ahead of the click, no press is reported yet; the click is read only after a.
  EXPECT_EQ(typist.input().mousePresses(), (std::pair{0, 0}));  // a key comes first
  EXPECT_TRUE(typist.input().readKey()->is('a'));
  const auto click = typist.input().readInput();
  ASSERT_TRUE(click);
  EXPECT_EQ(click->kind, InputEvent::Kind::Button);
  EXPECT_EQ(std::pair(click->x, click->y), std::pair(100, 50));
  EXPECT_TRUE(typist.input().readKey()->is('b'));
  for (int i = 0; i < 5000; ++i) typist.pressKey({false, 'a' + i % 26});
  int count = 0;
  for (std::optional<KeyPress> key; (key = typist.input().readKey()); ++count) ASSERT_EQ(key->code, 'a' + count % 26);
  // Of 5000 presses only the first kInputQueueSize are kept, in order, since the codes read
  // restart at a from count 0.
  EXPECT_EQ(count, static_cast<int>(kInputQueueSize));
}

TEST(Machine, AClickOnAFunctionKeyLabelPressesThatKey) {
  Typist typist;
  Events events(typist);
  typist.display().showSoftKeys(true);
  int saved = 0;
  EventHandlers handlers;
  handlers.keys[static_cast<int>(KeyEvent::F4)] = [&saved] { ++saved; };
  const EventScope scope(events, handlers);
  // Each soft-key label is 64 pixels wide, so x = 3 * 64 + 10 lands in the fourth label, which is
  // F4.
  typist.pressMouseButton(true, 3 * 64 + 10, 340);   // "4=Save"
  typist.pressMouseButton(false, 3 * 64 + 10, 340);  // the right button does nothing there
  typist.pressMouseButton(true, 9 * 64 + 60, 349);   // "10=End", off while no game runs
  events.poll();
  EXPECT_EQ(saved, 1);
  // The tenth label's click becomes an F10 press, kF1 + 9, which stays in the buffer because
  // nothing arms it.
  EXPECT_EQ(typist.input().readKey(), (KeyPress{true, scan::kF1 + 9}));
  EXPECT_FALSE(typist.input().readInput());
}

TEST(Machine, TimePassesWhileAKeyWaitsInTheBuffer) {
  Typist typist;
  Events events(typist);
  typist.pressKey({false, 'a'});
  const double start = typist.clock().secondsSinceMidnight();
  // A key waiting unread does not hold the clock: the tone and the wait still advance it by one
  // and two seconds.
  events.tone(440, 18.2);
  EXPECT_NEAR(typist.clock().secondsSinceMidnight() - start, 1.0, 1e-9);
  events.wait(2);
  EXPECT_NEAR(typist.clock().secondsSinceMidnight() - start, 3.0, 1e-9);
  EXPECT_TRUE(typist.input().readKey()->is('a'));
}

TEST(MachineDeathTest, AProgramSpinningOnItsInputEndsTheHeadlessRun) {
  auto machine = machineWith("wait 1\nkey a\n");
  // Reading keys in a tight loop without polling makes the headless machine exit with
  // kScriptFailed and a message containing "stands still".
  EXPECT_EXIT(
      for (;;) machine.input().readKey(), testing::ExitedWithCode(HeadlessMachine::kScriptFailed), "stands still");
}

TEST(Machine, ARunWhoseOutputCannotBeWrittenFails) {
  // Each output command aimed at a missing folder stops the run with a MachineStop carrying
  // kScriptFailed; the final-output commands instead make finish return false.
  for (const char* command : {"dump-text", "sound-log", "memory-log", "screenshot"}) {
    auto machine = machineWith(std::string(command) + " /no/such/folder/out\nkey a\n");
    Events events(machine);
    try {
      readKeyWaiting(events);
      ADD_FAILURE() << command << " did not fail the run";
    } catch (const MachineStop& stop) {
      EXPECT_EQ(stop.exitStatus, HeadlessMachine::kScriptFailed) << command;
    }
  }
  for (const char* command : {"final-text", "final-screenshot"}) {
    auto machine = machineWith(std::string(command) + " /no/such/folder/out\n");
    EXPECT_FALSE(machine.finish()) << command;
  }
}

TEST(Machine, ClockCrossesMidnightIntoTheNextDay) {
  MachineOptions options;
  options.clockStartSeconds = 23 * 3600 + 59 * 60 + 59;
  options.startYear = 2027;
  options.startMonth = 12;
  options.startDay = 31;
  HeadlessMachine machine(options, parseScript("wait 1000\n").lines);
  Events events(machine);
  // Starting one second before midnight on the last day of the year, two seconds later the clock
  // reads 00:00:01 on the next year's first day.
  events.wait(2);
  EXPECT_EQ(machine.clock().timeOfDay(), "00:00:01");
  EXPECT_EQ(machine.clock().date(), "01-01-2028");
  // secondsSinceMidnight keeps counting past 86400 instead of wrapping back to 1.
  EXPECT_GT(machine.clock().secondsSinceMidnight(), 86400);
}

TEST(Machine, ScriptFaultsFailTheNextFileOperations) {
  // After the fault line, the next write-side operations, the append and the printer line, return
  // 61, while checkReadable still succeeds.
  auto machine = machineWith("fault write 61 2\nkey a\nquit\n");
  Events events(machine);
  readKeyWaiting(events);
  EXPECT_EQ(machine.files().appendFile("lapidora-fault-test", "x"), 61);
  EXPECT_EQ(machine.printer().printLine("x"), 61);
  EXPECT_EQ(machine.files().checkReadable("lapidora-fault-test"), 0);
  std::remove("lapidora-fault-test");
}

}  // namespace
}  // namespace lap
