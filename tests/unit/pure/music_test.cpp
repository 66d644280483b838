/*
 * Checks parseMusic, which turns a music string into notes, each with a frequency, a total
 * duration and a shorter sounding duration. It keeps octave, length and background settings in a
 * MusicState that the caller passes to every call, so later strings go on from where earlier ones
 * stopped.
 */
#include "formats/music.h"

#include <gtest/gtest.h>

namespace lap {
namespace {

TEST(Music, NotesLastTwoSecondsOverTheirLengthAndSoundSevenEighths) {
  MusicState state;
  const auto notes = parseMusic("l4a", state);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].frequencyHz, 440);
  // Length 4 gives 2 / 4 = 0.5 seconds, and 7/8 of that sounds.
  EXPECT_DOUBLE_EQ(notes[0].totalSeconds, 0.5);
  EXPECT_DOUBLE_EQ(notes[0].soundSeconds, 0.5 * 7 / 8);
}

TEST(Music, PitchesFollowOctavesSharpsAndShifts) {
  MusicState state;
  // Traced: o4c is 262 and c# is 277. o2e is 82. After < the octave is 1, so b is 62. Two > give
  // octave 3, where uppercase C is 131. o6l64g is 1568 and lasts 2/64 seconds.
  const auto notes = parseMusic("o4c c# o2e < b > > C o6l64g", state);
  std::vector<int> frequencies;
  for (const auto& n : notes) frequencies.push_back(n.frequencyHz);
  EXPECT_EQ(frequencies, (std::vector<int>{262, 277, 82, 62, 131, 1568}));
  EXPECT_DOUBLE_EQ(notes.back().totalSeconds, 2.0 / 64);
}

TEST(Music, StateCarriesFromStringToString) {
  MusicState state;
  parseMusic("o6l16c<c>c", state);
  const auto beep = parseMusic("l32cbcb", state);
  ASSERT_EQ(beep.size(), 4u);
  // The first string ends at octave 6 (o6, then <, then >), and the second string starts from it.
  EXPECT_EQ(beep[0].frequencyHz, noteFrequencyHz(6, 0));
  EXPECT_EQ(beep[1].frequencyHz, noteFrequencyHz(6, 11));
  EXPECT_FALSE(state.background);
  // mb turns background on, and MF turns it off again in either letter case.
  parseMusic("mbo3l16e", state);
  EXPECT_TRUE(state.background);
  parseMusic("MF", state);
  EXPECT_FALSE(state.background);
}

TEST(Music, PausesAreSilentNotes) {
  MusicState state;
  const auto notes = parseMusic("l4eeep8", state);
  ASSERT_EQ(notes.size(), 4u);
  EXPECT_EQ(notes[3].frequencyHz, 0);
  // A p8 pause has frequency 0 and lasts 2/8 seconds, whatever the l4 length was.
  EXPECT_DOUBLE_EQ(notes[3].totalSeconds, 0.25);
}

TEST(Music, MalformedStringsPlayWhatTheyCan) {
  MusicState state;
  EXPECT_TRUE(parseMusic("", state).empty());
  // Unknown characters and the rejected o9, l0 and l999 are skipped, so only three notes come out.
  EXPECT_EQ(parseMusic("zz!c?o9d l0 l999 e p p0 m", state).size(), 3u);
  EXPECT_EQ(state.octave, 4);
  EXPECT_EQ(state.length, 4);
  // The octave stops at 0 going down and at 6 going up.
  parseMusic("<<<<<<<<<", state);
  EXPECT_EQ(state.octave, 0);
  parseMusic(">>>>>>>>>>>", state);
  EXPECT_EQ(state.octave, 6);
  // An octave number too large for an int still yields exactly one note.
  EXPECT_EQ(parseMusic("o99999999999999999999c", state).size(), 1u);
}

}  // namespace
}  // namespace lap
