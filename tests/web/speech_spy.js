// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The browser's speech synthesis replaced by a spy that records what it is given, for the tests
// of read-aloud: speechSpy runs before the page's scripts (openGame's initScript, with the
// voices the browser claims to have) and window.__salimSpeech holds {spoken, cancels}.
"use strict";

function speechSpy(voices) {
  const record = {spoken: [], cancels: 0};
  window.__salimSpeech = record;
  class Utterance {
    constructor(text) {
      this.text = text;
      this.lang = "";
      this.rate = 1;
      this.voice = null;
    }
  }
  const synth = {
    getVoices: () => voices,
    speak(utterance) {
      record.spoken.push({
        text: utterance.text,
        lang: utterance.lang,
        rate: utterance.rate,
        voice: utterance.voice && utterance.voice.name,
      });
    },
    cancel() {
      record.cancels += 1;
    },
    addEventListener() {},
  };
  Object.defineProperty(window, "speechSynthesis", {configurable: true, get: () => synth});
  window.SpeechSynthesisUtterance = Utterance;
}

const KOREAN = [
  {name: "English", lang: "en-US"},
  {name: "Korean", lang: "ko-KR"},
];
const NO_KOREAN = [{name: "English", lang: "en-US"}];

// What has been spoken once something has: the page imports its reader when first wanted, so a
// first press may be carried out a moment after it.
async function spokenOnce(page) {
  await page.waitForFunction(() => window.__salimSpeech.spoken.length > 0);
  return page.evaluate(() => window.__salimSpeech);
}

module.exports = {speechSpy, spokenOnce, KOREAN, NO_KOREAN};
