"""Music composed as MIDI from a note list and rendered to Ogg Vorbis.

    music <note list>...

A note list (content/sound/gen/*.txt) holds "name <music name>", "tempo <bpm>", then voices:
"voice <channel> <General MIDI program> <velocity>" followed by "bar <notes>" lines, each one 4/4
bar: pitch:beats tokens (C4, F#3, Bb5; chords joined with "+"), "r:beats" for a rest. A line
"drums <style> <velocity> [end]" adds a drummer on the percussion channel who plays the style
(see DRUM_STYLES) through every bar of the piece; with "end" the last bar is one closing hit.
mido writes the MIDI file; fluidsynth renders it with the TimGM6mb bank; the piece is set to
the music's loudness, its silent ends are trimmed and oggenc encodes <name>.ogg.
"""

import os
import subprocess
import sys

import mido

import audio

SOUND_BANK = "/usr/share/sounds/sf2/TimGM6mb.sf2"
TICKS = 480
NOTE_BASE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
TAIL_BEATS = 3  # silence after the last bar, for the notes to ring out


def pitch(text):
    """MIDI note number of a name like C4 (middle C = 60), F#3 or Bb5."""
    n = NOTE_BASE[text[0].upper()]
    rest = text[1:]
    while rest and rest[0] in "#b":
        n += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + n


# The percussion channel's notes (General MIDI): bass drum, side stick, snare, closed and pedal
# hi-hat, ride, tambourine.
KICK, STICK, SNARE, HAT, PEDAL, RIDE, TAMBOURINE = 36, 37, 38, 42, 44, 51, 54
DRUM_CHANNEL = 9

# One 4/4 bar of each drum style: (notes, beats, velocity factor).
DRUM_STYLES = {
    # A field drum: the bass drum on one and three, the snare's strokes between, a short roll
    # into the next bar.
    "march": [([KICK, SNARE], 0.5, 1.0), ([SNARE], 0.25, 0.55), ([SNARE], 0.25, 0.6),
              ([SNARE], 0.5, 0.85), ([SNARE], 0.5, 0.55),
              ([KICK, SNARE], 0.5, 1.0), ([SNARE], 0.25, 0.55), ([SNARE], 0.25, 0.6),
              ([SNARE], 0.125, 0.45), ([SNARE], 0.125, 0.5), ([SNARE], 0.125, 0.6),
              ([SNARE], 0.125, 0.75)],
    # A ragtime drummer's light kit: bass drum on the strong beats, a side stick on the back
    # beats, the hi-hat ticking the eighths.
    "rag": [([KICK, HAT], 0.5, 0.9), ([HAT], 0.5, 0.45), ([STICK, HAT], 0.5, 0.8),
            ([HAT], 0.5, 0.45), ([KICK, HAT], 0.5, 0.85), ([HAT], 0.5, 0.45),
            ([STICK, HAT], 0.5, 0.8), ([PEDAL], 0.5, 0.5)],
    # A country band's brushes: the snare on the back beats, a tambourine shaking the eighths.
    "train": [([KICK], 0.5, 0.8), ([TAMBOURINE], 0.5, 0.4), ([SNARE, TAMBOURINE], 0.5, 0.7),
              ([TAMBOURINE], 0.5, 0.4), ([KICK], 0.5, 0.75), ([TAMBOURINE], 0.5, 0.4),
              ([SNARE, TAMBOURINE], 0.5, 0.7), ([TAMBOURINE], 0.5, 0.45)],
}
DRUM_END = [([KICK, RIDE], 1.0, 0.9), ([], 3.0, 1.0)]


def drum_voice(style, velocity, bars, end, where):
    if style not in DRUM_STYLES:
        raise SystemExit("%s: unknown drum style %s (%s)" % (where, style,
                                                             ", ".join(sorted(DRUM_STYLES))))
    pattern = DRUM_STYLES[style]
    played = [list(pattern) for _ in range(bars)]
    if end and bars:
        played[-1] = list(DRUM_END)
    return {"channel": DRUM_CHANNEL, "program": 0, "velocity": velocity, "bars": played}


def read_song(path):
    song = {"name": None, "tempo": 120, "voices": []}
    drums = None
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            where = "%s:%d" % (path, number)
            if words[0] == "name":
                song["name"] = words[1]
            elif words[0] == "tempo":
                song["tempo"] = int(words[1])
            elif words[0] == "voice":
                channel, program, velocity = (int(w) for w in words[1:4])
                song["voices"].append({"channel": channel, "program": program,
                                       "velocity": velocity, "bars": []})
            elif words[0] == "drums":
                if len(words) not in (3, 4) or (len(words) == 4 and words[3] != "end"):
                    raise SystemExit("%s: say drums <style> <velocity> [end]" % where)
                drums = (words[1], int(words[2]), len(words) == 4, where)
            elif words[0] == "bar":
                events = []
                beats = 0.0
                for token in words[1:]:
                    notes, length = token.split(":")
                    length = float(length)
                    events.append(([] if notes == "r" else [pitch(n) for n in notes.split("+")],
                                   length))
                    beats += length
                if abs(beats - 4.0) > 1e-6:
                    raise SystemExit("%s: the bar holds %g beats, not 4" % (where, beats))
                song["voices"][-1]["bars"].append(events)
            else:
                raise SystemExit("%s: unknown line %s" % (where, words[0]))
    if drums:
        bars = max((len(v["bars"]) for v in song["voices"]), default=0)
        song["voices"].append(drum_voice(drums[0], drums[1], bars, drums[2], drums[3]))
    return song


def to_midi(song, path):
    mid = mido.MidiFile(ticks_per_beat=TICKS)
    bars = max(len(v["bars"]) for v in song["voices"])
    for voice in song["voices"]:
        track = mido.MidiTrack()
        mid.tracks.append(track)
        ch = voice["channel"]
        track.append(mido.MetaMessage("set_tempo", tempo=mido.bpm2tempo(song["tempo"]), time=0))
        track.append(mido.Message("program_change", channel=ch, program=voice["program"], time=0))
        wait = 0
        for bar in voice["bars"]:
            for event in bar:
                notes, beats = event[0], event[1]
                velocity = voice["velocity"]
                if len(event) > 2:
                    velocity = max(1, min(127, int(round(velocity * event[2]))))
                ticks = int(round(beats * TICKS))
                if not notes:
                    wait += ticks
                    continue
                for i, n in enumerate(notes):
                    track.append(mido.Message("note_on", channel=ch, note=n,
                                              velocity=velocity,
                                              time=wait if i == 0 else 0))
                # Slightly detached, as a piano player's hands lift.
                hold = int(ticks * 0.9)
                for i, n in enumerate(notes):
                    track.append(mido.Message("note_off", channel=ch, note=n, velocity=0,
                                              time=hold if i == 0 else 0))
                wait = ticks - hold
        wait += (bars - len(voice["bars"])) * 4 * TICKS + TAIL_BEATS * TICKS
        track.append(mido.MetaMessage("end_of_track", time=wait))
    mid.save(path)


def generate(out_dir, src_dir, args):
    for serial, name in enumerate(args, 100):
        song = read_song(os.path.join(src_dir, name))
        if not song["name"]:
            raise SystemExit("%s: no name line" % name)
        base = os.path.join(out_dir, song["name"])
        midi = base + ".mid.tmp"
        wav = base + ".render.wav"
        to_midi(song, midi)
        if not os.path.exists(SOUND_BANK):
            sys.stderr.write("music: %s is missing: run scripts/deps.sh\n" % SOUND_BANK)
            raise SystemExit(1)
        subprocess.run(["fluidsynth", "-ni", "-q", "-g", "0.6", "-r", "44100", "-F", wav,
                        SOUND_BANK, midi], check=True, stdout=subprocess.DEVNULL)
        os.remove(midi)
        audio.finish(wav, base + ".ogg", serial, quality=3, target=audio.MUSIC_LOUDNESS,
                     measure="integrated", trim=True, tail_fade=0.4)
