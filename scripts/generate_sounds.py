#!/usr/bin/env python3
"""Synthesises the game's short sound clips into content/sounds/ (or FOLDER/sounds/ for a folder given).

Every clip is made here from noise, tones and envelopes with a fixed seed, so running the script again
gives the same bytes; the output is committed and a test checks that it is up to date.
Only the standard library is used: 22050 Hz, mono, 16-bit WAV.
"""

import math
import random
import struct
import sys
import wave
from pathlib import Path

RATE = 22050


def samples(seconds):
    return int(seconds * RATE)


def envelope(n, attack, decay):
    """Linear attack, exponential decay; both in seconds."""
    a = max(1, samples(attack))
    out = []
    for i in range(n):
        t = i / RATE
        rise = min(1.0, i / a)
        out.append(rise * math.exp(-t / decay))
    return out


def noise(rng, n, smoothing):
    """White noise through a one-pole low-pass: smoothing near 1 is darker."""
    out, last = [], 0.0
    for _ in range(n):
        last = smoothing * last + (1 - smoothing) * rng.uniform(-1, 1)
        out.append(last)
    peak = max(1e-9, max(abs(v) for v in out))
    return [v / peak for v in out]


def tone(n, start_hz, end_hz=None, shape="sine"):
    end_hz = start_hz if end_hz is None else end_hz
    out, phase = [], 0.0
    for i in range(n):
        hz = start_hz + (end_hz - start_hz) * i / max(1, n - 1)
        phase += 2 * math.pi * hz / RATE
        if shape == "square":
            out.append(1.0 if math.sin(phase) >= 0 else -1.0)
        else:
            out.append(math.sin(phase))
    return out


def mix(*layers):
    n = max(len(layer) for layer, _ in layers)
    out = [0.0] * n
    for layer, gain in layers:
        for i, v in enumerate(layer):
            out[i] += v * gain
    return out


def times(a, b):
    return [x * y for x, y in zip(a, b)]


def concat(*parts):
    out = []
    for part in parts:
        out.extend(part)
    return out


def silence(seconds):
    return [0.0] * samples(seconds)


def gunshot(rng, length, darkness, thump_hz, decay, crack=0.6):
    n = samples(length)
    body = times(noise(rng, n, darkness), envelope(n, 0.001, decay))
    thump = times(tone(n, thump_hz, thump_hz * 0.5), envelope(n, 0.002, decay * 0.7))
    snap = times(noise(rng, n, 0.2), envelope(n, 0.0005, 0.008))
    return mix((body, 0.8), (thump, 0.5), (snap, crack))


def click(rng, hz, length=0.05):
    n = samples(length)
    return mix((times(tone(n, hz, hz * 0.9, "square"), envelope(n, 0.0005, 0.012)), 0.35),
               (times(noise(rng, n, 0.3), envelope(n, 0.0005, 0.006)), 0.5))


def notes(freqs, each, shape="sine", decay=0.25):
    parts = []
    for hz in freqs:
        n = samples(each)
        parts.append(times(tone(n, hz, hz, shape), envelope(n, 0.005, decay)))
    return concat(*parts)


def clips():
    rng = random.Random(20261224)
    yield "shot_pistol", gunshot(rng, 0.30, 0.55, 180, 0.06)
    yield "shot_shotgun", gunshot(rng, 0.55, 0.80, 90, 0.14, crack=0.8)
    yield "shot_smg", gunshot(rng, 0.20, 0.45, 220, 0.04)
    yield "shot_auto", gunshot(rng, 0.28, 0.60, 150, 0.06)
    yield "shot_rifle", gunshot(rng, 0.60, 0.70, 110, 0.16, crack=1.0)
    yield "shot_machine", gunshot(rng, 0.25, 0.65, 130, 0.05)
    yield "shot_enemy", gunshot(rng, 0.28, 0.75, 140, 0.05, crack=0.3)
    yield "reload", concat(click(rng, 900), silence(0.18), click(rng, 600), silence(0.10), click(rng, 1200, 0.08))
    yield "take_weapon", concat(click(rng, 700, 0.04), silence(0.05), click(rng, 1400, 0.06))
    n = samples(0.18)
    yield "melee_hit", mix((times(noise(rng, n, 0.85), envelope(n, 0.001, 0.05)), 0.9),
                           (times(tone(n, 120, 60), envelope(n, 0.001, 0.05)), 0.6))
    n = samples(0.12)
    yield "armor_hit", mix((times(tone(n, 2200, 1800), envelope(n, 0.0005, 0.03)), 0.4),
                           (times(noise(rng, n, 0.1), envelope(n, 0.0005, 0.01)), 0.5))
    for i, (start, end) in enumerate([(420, 160), (360, 120), (300, 110)], start=1):
        n = samples(0.45)
        voice = times(tone(n, start, end, "square"), envelope(n, 0.01, 0.15))
        breath = times(noise(rng, n, 0.9), envelope(n, 0.01, 0.12))
        yield f"enemy_death_{i}", mix((voice, 0.25), (breath, 0.5))
    yield "finish_level", notes([523.25, 659.25, 783.99, 1046.5], 0.14)
    yield "game_over", notes([392.0, 311.13, 261.63, 196.0], 0.22, "square", 0.3)
    yield "button_click", notes([880.0], 0.06, "sine", 0.02)
    yield "pickup_money", notes([1318.5, 1760.0], 0.07, "sine", 0.05)
    yield "pickup_exp", notes([987.77, 1479.98], 0.07, "sine", 0.05)


def write(path, data):
    peak = max(1e-9, max(abs(v) for v in data))
    scale = 0.85 * 32767 / peak
    frames = b"".join(struct.pack("<h", int(round(v * scale))) for v in data)
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def main():
    content = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "content"
    folder = content / "sounds"
    folder.mkdir(parents=True, exist_ok=True)
    for name, data in clips():
        write(folder / f"{name}.wav", data)


if __name__ == "__main__":
    main()
