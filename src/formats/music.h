#pragma once
#include <string_view>
#include <vector>

namespace lap {

// What one string leaves behind for the next: octave, note length and play mode.
struct MusicState {
  int octave = 4;
  int length = 4;
  bool background = false;
};

// One sounded note or pause: the frequency (0 for a pause), how long the speaker sounds and how
// long the note lasts in all (the last eighth of a note is silent).
struct Note {
  int frequencyHz = 0;
  double soundSeconds = 0;
  double totalSeconds = 0;
};

constexpr double kTempoQuartersPerMinute = 120;

// Turns a music string into notes: a-g with "#", "+" or "-" and an optional length, "o0"-"o6",
// "<", ">", "l1"-"l64", "p1"-"p64", "mf", "mb"; either case. Anything else is passed over, so a
// malformed string plays what it can. The state carries over from string to string.
std::vector<Note> parseMusic(std::string_view text, MusicState& state);

// The frequency of a note: octave 4 begins at middle C, A of octave 4 is 440 Hz.
int noteFrequencyHz(int octave, int semitone);

}  // namespace lap
