"""The pitch of a played sound, as a listener follows it: the sound cut into its tones (stretches of
sound between silences of a tenth of a second or more), and each tone's pitch over time, from the
rising zero crossings in windows of 40 ms. The curves' tone is a sine with a weaker octave above it,
which crosses zero only as its fundamental does, so the count gives the fundamental."""

WINDOW_SECONDS = 0.04
SILENCE_SECONDS = 0.1
QUIET = 0.01


def tones(samples, rate):
    """The (start, end) sample indices of each stretch of sound, in order."""
    found, start, quiet_since = [], None, None
    gap = int(SILENCE_SECONDS * rate)
    for i, sample in enumerate(samples):
        if abs(sample) > QUIET:
            if start is None:
                start = i
            quiet_since = None
        elif start is not None:
            quiet_since = i if quiet_since is None else quiet_since
            if i - quiet_since >= gap:
                found.append((start, quiet_since))
                start, quiet_since = None, None
    if start is not None:
        found.append((start, quiet_since if quiet_since is not None else len(samples)))
    return found


def pitches(samples, rate, start, end):
    """The pitch in hertz of each whole window of 40 ms of samples[start:end]; None where it is silent."""
    window = int(WINDOW_SECONDS * rate)
    result = []
    for left in range(start, end - window + 1, window):
        part = samples[left:left + window]
        if max(abs(s) for s in part) <= QUIET:
            result.append(None)
            continue
        rising = sum(1 for a, b in zip(part, part[1:]) if a < 0 <= b)
        result.append(rising / WINDOW_SECONDS)
    return result


def rises(track):
    """Whether the sounding windows of a pitch track never fall by more than a few hertz (a window's
    count is off by one crossing at most) and end at least an octave above where they start."""
    heard = [p for p in track if p is not None]
    steady = all(b >= a - 2 / WINDOW_SECONDS for a, b in zip(heard, heard[1:]))
    return len(heard) >= 5 and steady and heard[-1] >= 2 * heard[0]
