#!/usr/bin/env python3
"""Writes the app's alert sounds, app/assets/sound/<number>.wav.

Each sound is a short tone pattern of our own, so that the alerts can be told
apart by ear: 2 the general alert (also failures), 3 an incoming call, 4 the
kitchen display, 64 a new support answer; the other numbers are for the sound
ids the back office gives its messages. The app names the sounds
"sound/<number>.mp3"; the audio plug-in plays the ".wav" of the same number.

Run from the repository root: python3 scripts/make-sounds.py
"""
import math
import os
import struct
import wave

RATE = 22050

# number -> list of (frequency in Hz, milliseconds); frequency 0 is a pause.
PATTERNS = {
    1: [(660, 180)],
    2: [(880, 120), (0, 60), (880, 120)],
    3: [(740, 200), (0, 80), (988, 200), (0, 80), (740, 200), (0, 80), (988, 200)],
    4: [(523, 110), (659, 110), (784, 160)],
    5: [(1046, 90), (0, 50), (1046, 90), (0, 50), (1046, 90)],
    6: [(440, 250)],
    7: [(784, 120), (659, 120), (523, 160)],
    8: [(587, 140), (0, 60), (880, 200)],
    9: [(1175, 70), (0, 40), (988, 70), (0, 40), (1175, 70)],
    64: [(988, 100), (1319, 220)],
}


def samples(pattern):
    out = []
    for freq, ms in pattern:
        n = RATE * ms // 1000
        fade = max(1, min(n // 4, RATE * 8 // 1000))  # 8 ms ramps: no clicks
        for i in range(n):
            if freq == 0:
                out.append(0)
                continue
            gain = min(1.0, i / fade, (n - 1 - i) / fade)
            out.append(int(0.45 * 32767 * gain * math.sin(2 * math.pi * freq * i / RATE)))
    return out


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "app", "assets", "sound")
    os.makedirs(folder, exist_ok=True)
    for number, pattern in sorted(PATTERNS.items()):
        path = os.path.join(folder, "%d.wav" % number)
        with wave.open(path, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(b"".join(struct.pack("<h", s) for s in samples(pattern)))


if __name__ == "__main__":
    main()
