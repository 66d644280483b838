// The speaker: the program renders the sound with its synthesiser and hands it over in pieces,
// which an AudioWorklet plays (a ScriptProcessor where the browser has no AudioWorklet). Browsers
// allow sound only after the player's first key or tap. While nothing sounds the audio rests,
// so a quiet game costs the browser nothing.
'use strict';

const QUIET_BUFFERS = 24;  // about half a second of 1024-sample buffers

export function createSpeaker(onAllowed) {
  let context = null;
  let voice = null;
  let allowed = false;
  let queued = 0;

  function resting() {
    if (queued <= 0 && context.state === 'running') context.suspend();
  }

  // The fallback: a script processor on the page's own thread.
  function scriptVoice() {
    const pieces = [];
    let offset = 0;
    let quietBuffers = 0;
    const node = context.createScriptProcessor(1024, 0, 1);
    node.onaudioprocess = (event) => {
      const out = event.outputBuffer.getChannelData(0);
      let filled = 0;
      while (filled < out.length && pieces.length) {
        const piece = pieces[0];
        const count = Math.min(out.length - filled, piece.length - offset);
        out.set(piece.subarray(offset, offset + count), filled);
        filled += count;
        offset += count;
        if (offset === piece.length) {
          pieces.shift();
          offset = 0;
        }
      }
      out.fill(0, filled);
      queued -= filled;
      quietBuffers = filled ? 0 : quietBuffers + 1;
      if (quietBuffers === QUIET_BUFFERS) resting();
    };
    return { node, push: (samples) => pieces.push(samples) };
  }

  async function workletVoice() {
    await context.audioWorklet.addModule('lapidora-speaker-worklet.js');
    const node = new AudioWorkletNode(context, 'lapidora-speaker', { numberOfInputs: 0, outputChannelCount: [1] });
    node.port.onmessage = (event) => {
      if (event.data.played) queued -= event.data.played;
      if (event.data.quiet) resting();
    };
    return { node, push: (samples) => node.port.postMessage(samples, [samples.buffer]) };
  }

  async function start() {
    if (context) return;
    const AudioContextClass = window.AudioContext || window.webkitAudioContext;
    if (!AudioContextClass) return;
    context = new AudioContextClass();
    try {
      voice = context.audioWorklet && window.AudioWorkletNode ? await workletVoice() : scriptVoice();
    } catch {
      voice = scriptVoice();
    }
    voice.node.connect(context.destination);
    await context.resume();
    allowed = true;
    onAllowed();
  }

  return {
    start,
    rate: () => (allowed ? context.sampleRate : 0),
    queuedSeconds: () => (allowed ? Math.max(0, queued) / context.sampleRate : 0),
    push: (samples) => {
      queued += samples.length;
      voice.push(samples);
      if (context.state === 'suspended') context.resume();
    },
  };
}
