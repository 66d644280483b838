/*
 * Turns music strings into timed notes. parseMusic walks the text one command letter at a time,
 * updating the caller's MusicState, and uses noteFrequencyHz and lengthSeconds for each note.
 */
#include "formats/music.h"

#include <cctype>
#include <cmath>

namespace lap {

namespace {

// Reads a whole number at position i; returns -1 when there is none.
int readCount(std::string_view text, size_t& i) {
  if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return -1;
  int value = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
    // Digits keep advancing the index after the value reaches 1000, but the value stops growing,
    // so a long run of digits cannot overflow.
    if (value < 1000) value = value * 10 + (text[i] - '0');
    ++i;
  }
  return value;
}

// At 120 quarters a minute a whole note lasts 2 seconds: length 4 gives 0.5 seconds, and length 8
// gives 0.25.
double lengthSeconds(int length) { return 4.0 * 60.0 / kTempoQuartersPerMinute / length; }

}  // namespace

int noteFrequencyHz(int octave, int semitone) {
  // The count is in semitones from A4: octave 4, semitone 0 is 9 below it, about 261.6 Hz, rounded
  // to 262.
  const int fromA4 = (octave - 4) * 12 + semitone - 9;
  return static_cast<int>(std::lround(440.0 * std::pow(2.0, fromA4 / 12.0)));
}

std::vector<Note> parseMusic(std::string_view text, MusicState& state) {
  static constexpr int kSemitones[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
  std::vector<Note> notes;
  size_t i = 0;
  while (i < text.size()) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i++])));
    if (c >= 'a' && c <= 'g') {
      int semitone = kSemitones[c - 'a'];
      if (i < text.size() && (text[i] == '#' || text[i] == '+')) {
        ++semitone;
        ++i;
      } else if (i < text.size() && text[i] == '-') {
        --semitone;
        ++i;
      }
      int length = readCount(text, i);
      // A missing or out-of-range length falls back to the length last set by l.
      if (length < 1 || length > 64) length = state.length;
      const double total = lengthSeconds(length);
      // The speaker sounds for seven eighths of the note: a quarter sounds for 0.4375 of its 0.5
      // seconds.
      notes.push_back({noteFrequencyHz(state.octave, semitone), total * 7 / 8, total});
    } else if (c == 'o') {
      const int octave = readCount(text, i);
      if (octave >= 0 && octave <= 6) state.octave = octave;
    } else if (c == '<') {
      if (state.octave > 0) --state.octave;
    } else if (c == '>') {
      if (state.octave < 6) ++state.octave;
    } else if (c == 'l') {
      const int length = readCount(text, i);
      if (length >= 1 && length <= 64) state.length = length;
    } else if (c == 'p') {
      const int length = readCount(text, i);
      if (length >= 1 && length <= 64) notes.push_back({0, 0, lengthSeconds(length)});
    } else if (c == 'm' && i < text.size()) {
      const char mode = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
      if (mode == 'f' || mode == 'b') {
        state.background = mode == 'b';
        ++i;
      }
    }
  }
  return notes;
}

}  // namespace lap
