// The speaker's voice in the audio thread: plays the pieces of sound the page hands over, in
// order, and silence when there are none; tells the page how much it played, and when it has been
// quiet for half a second, so the page can let the audio rest.
'use strict';

const REPORT_BLOCKS = 8;

class LapidoraSpeaker extends AudioWorkletProcessor {
  constructor() {
    super();
    this.pieces = [];
    this.offset = 0;
    this.played = 0;
    this.blocks = 0;
    this.quietBlocks = 0;
    this.restAfter = Math.ceil(sampleRate / 2 / 128);
    this.port.onmessage = (event) => {
      this.pieces.push(event.data);
      this.quietBlocks = 0;
    };
  }

  process(inputs, outputs) {
    const out = outputs[0][0];
    let filled = 0;
    while (filled < out.length && this.pieces.length) {
      const piece = this.pieces[0];
      const count = Math.min(out.length - filled, piece.length - this.offset);
      out.set(piece.subarray(this.offset, this.offset + count), filled);
      filled += count;
      this.offset += count;
      if (this.offset === piece.length) {
        this.pieces.shift();
        this.offset = 0;
      }
    }
    out.fill(0, filled);
    this.played += filled;
    this.blocks += 1;
    if (this.played && (filled < out.length || this.blocks % REPORT_BLOCKS === 0)) {
      this.port.postMessage({ played: this.played });
      this.played = 0;
    }
    this.quietBlocks = filled ? 0 : this.quietBlocks + 1;
    if (this.quietBlocks === this.restAfter) this.port.postMessage({ quiet: true });
    return true;
  }
}

registerProcessor('lapidora-speaker', LapidoraSpeaker);
