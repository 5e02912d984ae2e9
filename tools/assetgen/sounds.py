"""The game's sounds: engines, shots, explosions and jingles synthesised; taunts voiced by
espeak-ng. All are written as 8-bit unsigned mono PCM."""
import math
import os
import random
import subprocess
import tempfile
import wave

TAU = 2 * math.pi


def lowpass(xs, cutoff, rate, circular=False):
    """One-pole low-pass; cutoff may be a function of the sample index. A circular pass
    starts from the state the end of the buffer leaves, so a loop has no seam."""
    out = [0.0] * len(xs)
    y = 0.0
    for lap in range(2 if circular else 1):
        for n, x in enumerate(xs):
            fc = cutoff(n) if callable(cutoff) else cutoff
            a = 1 - math.exp(-TAU * fc / rate)
            y += a * (x - y)
            out[n] = y
    return out


def noise(n, rng):
    return [rng.uniform(-1, 1) for _ in range(n)]


def normalise(xs, peak):
    m = max(abs(x) for x in xs) or 1
    return [x * peak / m for x in xs]


def fade_out(xs, rate, seconds=0.008):
    k = min(len(xs), int(rate * seconds))
    for i in range(k):
        xs[len(xs) - 1 - i] *= i / k
    return xs


def engine(rate, seconds, pulses, resonance, tau, rumble, seed):
    """A loop of whole firing periods: `pulses` cylinder firings per loop, each a decaying
    resonance, over low rumble. Every component repeats exactly with the loop length."""
    rng = random.Random(seed)
    n = int(rate * seconds)
    period = seconds / pulses
    accents = [0.75 + 0.25 * rng.random() for _ in range(pulses)]
    base = lowpass(noise(n, rng), 220, rate, circular=True)
    out = []
    for i in range(n):
        phase = i * pulses / n
        k = int(phase)
        t = (phase - k) * period
        env = (1 - math.exp(-t / 0.0007)) * math.exp(-t / tau)  # soft attack: no step
        s = accents[k] * env * (math.sin(TAU * resonance * t) + 0.4 * math.sin(TAU * resonance * 2.02 * t))
        s += rumble * base[i] * 4 * (0.5 + env)
        out.append(s)
    return normalise(out, 0.7)


def shot(rate):
    rng = random.Random(2)
    n = int(rate * 0.3)
    crack = lowpass(noise(n, rng), lambda i: 6000 * math.exp(-i / (rate * 0.05)) + 300, rate)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / rate
        phase += TAU * (50 + 90 * math.exp(-t / 0.03)) / rate
        out.append(crack[i] * 3 * math.exp(-t / 0.045) + 0.8 * math.sin(phase) * math.exp(-t / 0.07))
    return fade_out(normalise(out, 0.9), rate)


def blast(rate, seconds, decay, seed, second_burst=None):
    rng = random.Random(seed)
    n = int(rate * seconds)
    rumble = lowpass(noise(n, rng), lambda i: 2500 * math.exp(-i / (rate * 0.15)) + 150, rate)
    rumble = lowpass(rumble, 1800, rate)
    out = []
    phase = 0.0
    crackle = 0.0
    for i in range(n):
        t = i / rate
        env = min(1, t / 0.004) * math.exp(-t / decay)
        if second_burst and t >= second_burst:
            env += 0.7 * math.exp(-(t - second_burst) / (decay * 0.8))
        phase += TAU * (28 + 50 * math.exp(-t / 0.12)) / rate
        if rng.random() < 0.002 * math.exp(-t / 0.4):
            crackle = rng.choice((-1, 1)) * 0.6
        crackle *= 0.93
        out.append(env * (rumble[i] * 6 + 0.5 * math.sin(phase)) + crackle * math.exp(-t / decay))
    return fade_out(normalise(out, 0.92), rate, 0.05)


def ricochet(rate):
    rng = random.Random(4)
    n = int(rate * 0.45)
    out = []
    p1 = p2 = 0.0
    for i in range(n):
        t = i / rate
        f = 1200 + 1600 * math.exp(-t / 0.12)
        p1 += TAU * f / rate
        p2 += TAU * f * 1.51 / rate
        click = rng.uniform(-1, 1) * math.exp(-t / 0.004)
        out.append(math.exp(-t / 0.12) * (math.sin(p1) + 0.35 * math.sin(p2)) + 0.8 * click)
    return fade_out(normalise(out, 0.85), rate)


def clank(rate):
    rng = random.Random(5)
    n = int(rate * 0.25)
    thud = lowpass(noise(n, rng), 900, rate)
    out = []
    for i in range(n):
        t = i / rate
        s = sum(a * math.exp(-t / d) * math.sin(TAU * f * t)
                for f, a, d in ((420, 0.8, 0.06), (1130, 0.5, 0.035), (2370, 0.3, 0.02), (150, 0.6, 0.04)))
        out.append(s + 4 * thud[i] * math.exp(-t / 0.03))
    return fade_out(normalise(out, 0.9), rate)


def fanfare(rate):
    notes = [(392.0, 0.09), (523.25, 0.09), (659.25, 0.09), (783.99, 0.09), (1046.5, 0.34)]
    out = []
    for f, d in notes:
        m = int(rate * d)
        for i in range(m):
            t = i / rate
            env = min(1, t / 0.005) * (1 - 0.5 * t / d) * min(1, (d - t) / 0.01)
            vib = 1 + (0.004 * math.sin(TAU * 6 * t) if d > 0.2 else 0)
            s = sum(math.sin(TAU * f * vib * h * t) / h for h in (1, 3, 5))
            out.append(env * s)
    return fade_out(normalise(out, 0.8), rate)


def sweep_down(rate):
    n = int(rate * 1.0)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / rate
        f = 80 + 1100 * math.exp(-t / 0.3)
        phase += TAU * f / rate
        env = min(1, t / 0.01) * (1 - 0.6 * t)
        out.append(env * (math.sin(phase) + 0.3 * math.sin(2 * phase)))
    return fade_out(normalise(out, 0.85), rate, 0.03)


def write_wav(path, rate, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(rate)
        w.writeframes(bytes(max(0, min(255, int(round(128 + 127 * s)))) for s in samples))


def voice(path, text, lang, rate, pitch):
    """Speech from espeak-ng, resampled by sox into 8-bit unsigned mono."""
    with tempfile.TemporaryDirectory() as tmp:
        spoken = os.path.join(tmp, "spoken.wav")
        raw = os.path.join(tmp, "spoken.raw")
        subprocess.run(["espeak-ng", "-v", lang, "-s", "150", "-p", str(pitch), "-w", spoken, text],
                       check=True)
        subprocess.run(["sox", "-R", spoken, "-t", "raw", "-r", str(rate), "-c", "1", "-b", "8",
                        "-e", "unsigned-integer", raw, "silence", "1", "0.01", "1%", "reverse",
                        "silence", "1", "0.01", "1%", "reverse", "norm", "-1"], check=True)
        with open(raw, "rb") as f:
            data = f.read()
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(rate)
        w.writeframes(data)


# Index, recorded rate, synthesis (or spoken text, voice, pitch).
SOUNDS = [
    (0, 22050, lambda r: engine(r, 0.5, 21, 150, 0.006, 0.15, 10)),
    (1, 22050, lambda r: engine(r, 0.5, 16, 95, 0.011, 0.3, 11)),
    (2, 22050, shot),
    (3, 44100, lambda r: blast(r, 0.9, 0.22, 3)),
    (4, 44100, ricochet),
    (5, 44100, clank),
    (6, 44100, lambda r: blast(r, 1.15, 0.28, 6, second_burst=0.16)),
    (7, 44100, fanfare),
    (8, 6741, sweep_down),
    (9, 11025, ("I am dead", "en", 30)),
    (10, 11025, ("den vill jag ha", "sv", 50)),
    (11, 11025, ("thank you", "en", 55)),
    (12, 11025, ("watch the house", "en", 45)),
]


def generate(outdir):
    os.makedirs(outdir, exist_ok=True)
    for index, rate, how in SOUNDS:
        path = os.path.join(outdir, "%02d.wav" % index)
        if isinstance(how, tuple):
            voice(path, how[0], how[1], rate, how[2])
        else:
            write_wav(path, rate, how(rate))
