/*
 * Synthesises sounds from a preset name and writes them as 16-bit mono WAV files.
 * SoundBaker::render picks one of two looping music pieces or passes the name on to effect; both
 * mix voices into a Buffer, whose tone method adds each voice to what is already there, and finish
 * with normalised, which scales the mix to a chosen peak. SoundBaker::write then turns the samples
 * into little-endian PCM behind a header. Noise comes from a generator inside each Buffer, so the
 * order of the noise voices within a preset affects the resulting bytes.
 */
#include "SoundBaker.h"

#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace baker {

namespace {

// Held as a double so that dividing a whole sample index by it gives a fraction of a second.
constexpr double kRate = SoundBaker::kRate;

// Sine to Saw are shaped from the voice's phase; Noise ignores the phase and takes the next random
// value.
enum class Wave { Sine, Triangle, Square, Saw, Noise };

// A fixed-seed generator so the same bake always gives the same bytes.
struct Noise {
    // Starts afresh with each Buffer, so a sound does not depend on which ones were baked before
    // it.
    uint32_t state = 0x1234567u;
    double next() {
        state = state * 1664525u + 1013904223u;
        // Uses the upper 24 bits, as the low bits of such a generator repeat quickly. Dividing 0
        // to 16777215 by 8388608 gives 0 to just under 2, so the result lies from -1 up to but not
        // including 1.
        return (state >> 8) / 8388608.0 - 1.0;
    }
};

// Note 69 is 440 Hz and 12 notes make an octave: 81 gives 880 Hz, and 55 gives about 196 Hz.
double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// Mono samples that voices are summed into. Values may pass 1 while mixing, because normalised
// brings the peak down at the end.
struct Buffer {
    std::vector<float> s;
    bool loop = false; ///< samples past the end wrap to the start
    Noise noise;

    explicit Buffer(double seconds, bool looping = false)
        : s(static_cast<size_t>(seconds * kRate)), loop(looping) {}

    // Adds to the sample instead of replacing it, which is how voices overlap. A non-looping
    // buffer drops what falls outside it, so a voice may outlast the buffer.
    void add(long i, double v) {
        long n = static_cast<long>(s.size());
        if (loop) {
            // The second modulo brings negative positions into range: with n = 100, i = -1 becomes
            // 99. A looping buffer must not be empty, as n would then be 0.
            i = ((i % n) + n) % n;
        } else if (i < 0 || i >= n) {
            return;
        }
        s[static_cast<size_t>(i)] += static_cast<float>(v);
    }

    /// One voice: pitch glides exponentially from f0 to f1; the envelope
    /// attacks linearly and decays exponentially to silence at the end.
    void tone(double start, double dur, double f0, double f1, Wave wave, double amp, double attack = 0.005,
              double decay = 4.0, double vibrato = 0) {
        // Times are rounded to whole samples. A duration that rounds to 0 runs no steps, so the
        // division by count below is never reached.
        long first = std::lround(start * kRate);
        long count = std::lround(dur * kRate);
        double phase = 0;
        for (long k = 0; k < count; ++k) {
            double t = k / kRate;
            double u = static_cast<double>(k) / count;
            // The glide is even in pitch rather than in hertz: from 200 to 800 it passes 400
            // halfway. Both ends must be above zero. Vibrato is a share of the frequency, swinging
            // 5.5 times a second.
            double f = f0 * std::pow(f1 / f0, u) * (1 + vibrato * std::sin(2 * M_PI * 5.5 * t));
            // The phase is summed step by step because the frequency changes; computing it as f *
            // t would make the pitch wrong during a glide.
            phase += f / kRate;
            double p = phase - std::floor(phase);
            double v = 0;
            switch (wave) {
            case Wave::Sine: v = std::sin(2 * M_PI * p); break;
            // Runs from 1 at p = 0 down to -1 at p = 0.5 and back.
            case Wave::Triangle: v = 4 * std::fabs(p - 0.5) - 1; break;
            // A square mixed with a sine of the same pitch, softer than a bare square; the weights
            // 0.6 and 0.4 keep the peak at 1.
            case Wave::Square: v = (p < 0.5 ? 1 : -1) * 0.6 + 0.4 * std::sin(2 * M_PI * p); break;
            case Wave::Saw: v = 2 * p - 1; break;
            case Wave::Noise: v = noise.next(); break;
            }
            // The decay runs over the voice's share u, not over seconds, so a short voice fades
            // faster for the same number. A decay of 5 leaves exp(-5), about 0.7 %, at the end.
            // The floor on attack avoids dividing by zero.
            double env = std::min(1.0, t / std::max(attack, 1e-4)) * std::exp(-decay * u);
            env *= std::min(1.0, (count - k) / (0.004 * kRate)); // 4 ms fade: no click at the cut
            add(first + k, v * env * amp);
        }
    }

    /// A bell: a sine with two inharmonic partials.
    void bell(double start, double dur, double f, double amp) {
        tone(start, dur, f, f, Wave::Sine, amp, 0.002, 5);
        tone(start, dur * 0.6, f * 2.76, f * 2.76, Wave::Sine, amp * 0.35, 0.002, 7);
        tone(start, dur * 0.35, f * 5.4, f * 5.4, Wave::Sine, amp * 0.15, 0.001, 9);
    }

    // A triangle with a quieter sine an octave above that lasts half as long, which gives the
    // start its edge.
    void pluck(double start, double dur, double f, double amp) {
        tone(start, dur, f, f, Wave::Triangle, amp, 0.003, 5);
        tone(start, dur * 0.5, f * 2, f * 2, Wave::Sine, amp * 0.3, 0.002, 7);
    }

    // A sine that drops from 150 to 45 Hz within 0.22 s.
    void kick(double start, double amp) { tone(start, 0.22, 150, 45, Wave::Sine, amp, 0.001, 5); }
    // The pitch does not matter for noise; 1 and 1 merely keep the ratio in the glide defined.
    void hat(double start, double amp) { tone(start, 0.05, 1, 1, Wave::Noise, amp, 0.001, 8); }
    void snare(double start, double amp) {
        tone(start, 0.16, 1, 1, Wave::Noise, amp, 0.001, 6);
        tone(start, 0.1, 220, 160, Wave::Sine, amp * 0.6, 0.001, 6);
    }

    // Scales the loudest sample to peak, so the amplitudes inside a preset set just the balance of
    // its voices, not the final loudness. It changes the buffer in place and returns a copy.
    std::vector<float> normalised(double peak) {
        // A one-pole high-pass keeps an effect free of any DC offset. Loops
        // skip it: its start-up state would leave a step at the seam.
        double prevIn = 0, prevOut = 0;
        const double rc = 0.995;
        for (float& v : s) {
            if (loop) break;
            double out = v - prevIn + rc * prevOut;
            prevIn = v;
            prevOut = out;
            v = static_cast<float>(out);
        }
        float m = 0;
        for (float v : s) m = std::max(m, std::fabs(v));
        // A silent buffer is left as it is, since scaling would divide by zero.
        if (m > 0) {
            for (float& v : s) v = static_cast<float>(v / m * peak);
        }
        return s;
    }
};

// Music: four chords of two bars each, a bass on the beats, a pad, a plucked
// melody drawn from the pentatonic scale, and light drums.
std::vector<float> music(double bpm, int bars, const int (&roots)[4], const int (&tune)[32], double drive) {
    double beat = 60.0 / bpm;
    double length = bars * 4 * beat;
    // In a looping buffer a note that runs past the last bar goes on at the start, as it will
    // sound when the loop repeats.
    Buffer b(length, true);
    for (int bar = 0; bar < bars; ++bar) {
        // Each root holds for two bars, so 8 bars go through the four roots once.
        int root = roots[(bar / 2) % 4];
        double t0 = bar * 4 * beat;
        for (int k = 0; k < 3; ++k) {
            // Picks the chord tone above the root: 0, a third, or a fifth of 7. Roots on D, E or A
            // (2, 4 or 9 modulo 12) take the minor third of 3, others the major third of 4: 57 %
            // 12 is 9, so it is minor, while 60 % 12 is 0, so it is major.
            int third = (k == 1) ? ((root % 12 == 9 || root % 12 == 4 || root % 12 == 2) ? 3 : 4) : (k == 2 ? 7 : 0);
            b.tone(t0, 4 * beat, midiHz(root + 12 + third), midiHz(root + 12 + third), Wave::Triangle, 0.07, 0.25, 1.2, 0.004);
        }
        for (int q = 0; q < 4; ++q) {
            double t = t0 + q * beat;
            // The bass plays an octave below the root, with the fifth on the third beat.
            b.tone(t, beat * 0.9, midiHz(root - 12 + (q == 2 ? 7 : 0)), midiHz(root - 12 + (q == 2 ? 7 : 0)), Wave::Square,
                   0.16, 0.004, 3);
            // The kick is stronger on the first and third beats, the snare answers on the second
            // and fourth, and the hat falls halfway between beats.
            b.kick(t, q % 2 == 0 ? 0.5 * drive : 0.25 * drive);
            if (q % 2 == 1) b.snare(t, 0.16 * drive);
            b.hat(t + beat / 2, 0.06 * drive);
        }
        for (int e = 0; e < 8; ++e) {
            // The tune covers four bars of eight half-beat steps, so an 8-bar piece plays it
            // twice. A 0 is a rest.
            int note = tune[(bar % 4) * 8 + e];
            if (note > 0) {
                b.pluck(t0 + e * beat / 2, beat * 0.9, midiHz(note), 0.2);
            }
        }
    }
    // A soft echo three eighths behind; the loop is circular, so the echo of
    // the last bar lands on the first and the seam stays clean. Three passes
    // settle the feedback (0.28^3 is below hearing).
    const long n = static_cast<long>(b.s.size());
    // The delay is three quarters of a beat, about 0.4 s at 112 bpm.
    const long d = std::lround(beat * 0.75 * kRate);
    // Each pass starts again from this dry copy; adding to b.s itself would pile the notes up
    // three times.
    std::vector<float> dry = b.s;
    for (int pass = 0; pass < 3; ++pass) {
        for (long i = 0; i < n; ++i) {
            // Positions from d on read samples this pass has already updated, so echoes build on
            // echoes within a pass. The first d samples wrap round to the end of the buffer, which
            // holds the previous pass's values; that is why more than one pass is needed.
            b.s[static_cast<size_t>(i)] = dry[static_cast<size_t>(i)] + 0.28f * b.s[static_cast<size_t>(((i - d) % n + n) % n)];
        }
    }
    return b.normalised(0.7);
}

// Each preset builds a short, non-looping buffer and returns it normalised. A name that matches
// none falls through to an empty result, which SoundBaker::write reports as an unknown preset.
std::vector<float> effect(const std::string& preset, const Args& args) {
    if (preset == "click") {
        Buffer b(0.08);
        b.tone(0, 0.05, 1500, 1100, Wave::Sine, 0.8, 0.001, 6);
        b.tone(0, 0.015, 1, 1, Wave::Noise, 0.2, 0.001, 8);
        return b.normalised(0.6);
    }
    if (preset == "back") {
        Buffer b(0.14);
        b.tone(0, 0.12, 900, 520, Wave::Triangle, 0.8, 0.002, 4);
        return b.normalised(0.6);
    }
    if (preset == "ok") {
        Buffer b(0.3);
        b.bell(0, 0.2, midiHz(84), 0.6);
        b.bell(0.08, 0.22, midiHz(91), 0.6);
        return b.normalised(0.65);
    }
    if (preset == "roll") {
        Buffer b(1.3);
        // 26 ticks 48 ms apart, each 30 Hz higher than the last. The final one starts at 25 *
        // 0.048 = 1.2 s, the same moment as the closing bell below.
        for (int i = 0; i < 26; ++i) b.tone(i * 0.048, 0.03, 2200 + i * 30, 2000 + i * 30, Wave::Square, 0.4, 0.001, 6);
        b.bell(1.25 - 0.05, 0.05, midiHz(96), 0.4);
        return b.normalised(0.55);
    }
    if (preset == "passed") {
        Buffer b(1.8);
        const int notes[] = {72, 76, 79, 84};
        for (int i = 0; i < 4; ++i) b.pluck(i * 0.13, 0.5, midiHz(notes[i]), 0.6);
        // The held chord enters at 0.52 s, which is 4 * 0.13, so it falls on the next step after
        // the four plucks. It ends at 1.77 s, within the 1.8 s buffer.
        for (int n : {72, 76, 79, 84}) b.tone(0.52, 1.25, midiHz(n), midiHz(n), Wave::Square, 0.18, 0.02, 2.5);
        b.bell(0.52, 1.2, midiHz(96), 0.3);
        return b.normalised(0.7);
    }
    if (preset == "failed") {
        Buffer b(1.6);
        const int notes[] = {67, 63, 60, 55};
        // Falling notes that overlap, as each lasts 0.5 s and they start 0.28 s apart. The last
        // also sags by a factor of 0.94, from about 196 to 184 Hz, roughly a semitone.
        for (int i = 0; i < 4; ++i) b.tone(i * 0.28, 0.5, midiHz(notes[i]), midiHz(notes[i]) * (i == 3 ? 0.94 : 1), Wave::Triangle, 0.6, 0.01, 2);
        return b.normalised(0.65);
    }
    if (preset == "timeUp") {
        Buffer b(1.1);
        b.tone(0, 0.3, midiHz(79), midiHz(79), Wave::Square, 0.4, 0.005, 2);
        b.tone(0.3, 0.3, midiHz(74), midiHz(74), Wave::Square, 0.4, 0.005, 2);
        // The last of the three falling notes slides down five semitones while it sounds.
        b.tone(0.6, 0.5, midiHz(67), midiHz(62), Wave::Square, 0.45, 0.005, 2);
        return b.normalised(0.6);
    }
    if (preset == "warn") {
        Buffer b(0.34);
        b.tone(0, 0.12, 880, 880, Wave::Triangle, 0.7, 0.003, 3);
        // The same beep again after a 40 ms pause.
        b.tone(0.16, 0.12, 880, 880, Wave::Triangle, 0.7, 0.003, 3);
        return b.normalised(0.55);
    }
    if (preset == "ready") {
        Buffer b(0.4);
        b.tone(0, 0.35, midiHz(76), midiHz(76), Wave::Square, 0.5, 0.004, 3);
        return b.normalised(0.6);
    }
    if (preset == "go") {
        Buffer b(0.75);
        for (int n : {83, 88, 91}) b.tone(0, 0.7, midiHz(n), midiHz(n), Wave::Square, 0.3, 0.004, 2.2);
        b.tone(0, 0.25, 200, 1200, Wave::Noise, 0.15, 0.01, 3);
        return b.normalised(0.65);
    }
    if (preset == "pick") {
        Buffer b(0.09);
        b.tone(0, 0.07, 620, 980, Wave::Sine, 0.9, 0.002, 4);
        return b.normalised(0.55);
    }
    if (preset == "link") {
        Buffer b(0.2);
        b.tone(0, 0.16, 500, 2400, Wave::Saw, 0.35, 0.003, 2);
        // Starts and ends at twice the saw's pitch, so the two stay an octave apart through the
        // sweep.
        b.tone(0, 0.16, 1000, 4800, Wave::Sine, 0.2, 0.003, 2);
        return b.normalised(0.5);
    }
    if (preset == "erase") {
        Buffer b(0.36);
        b.bell(0, 0.3, midiHz(88), 0.5);
        b.bell(0.05, 0.3, midiHz(95), 0.4);
        b.tone(0, 0.2, 1, 1, Wave::Noise, 0.12, 0.001, 5);
        return b.normalised(0.6);
    }
    if (preset == "ice") {
        Buffer b(0.42);
        b.tone(0, 0.12, 1, 1, Wave::Noise, 0.8, 0.0005, 9);
        // Five overlapping high sines, each 410 Hz above the last and gliding down 200 Hz; the
        // last ends at 0.4 s, inside the buffer.
        for (int i = 0; i < 5; ++i) b.tone(0.02 + i * 0.045, 0.2, 2600 + i * 410, 2400 + i * 410, Wave::Sine, 0.25, 0.001, 6);
        return b.normalised(0.6);
    }
    if (preset == "combo") {
        // Each step sits higher on the major pentatonic, so a streak climbs.
        int step = args.integer("step", 1);
        const int scale[] = {0, 2, 4, 7, 9, 12, 14, 16};
        // The clamp keeps the index in the table: step 1 gives note 72, step 4 gives 72 + 7 = 79,
        // and steps above 8 stay at 88.
        int n = 72 + scale[std::clamp(step - 1, 0, 7)];
        Buffer b(0.45);
        b.bell(0, 0.4, midiHz(n), 0.6);
        b.bell(0.06, 0.38, midiHz(n + 7), 0.45);
        b.bell(0.12, 0.32, midiHz(n + 12), 0.3);
        // The peak grows with the step as well: 0.63 at step 1 and 0.72 at step 4.
        return b.normalised(0.6 + 0.03 * step);
    }
    if (preset == "hot") {
        Buffer b(0.9);
        // The slow attack of 0.2 s lets the noise swell before the chord comes in at 0.3 s. The
        // chord then rises by a factor of 1.06, about a semitone.
        b.tone(0, 0.7, 200, 3000, Wave::Noise, 0.25, 0.2, 1.5);
        for (int n : {60, 67, 72}) b.tone(0.3, 0.6, midiHz(n), midiHz(n) * 1.06, Wave::Saw, 0.25, 0.02, 2);
        return b.normalised(0.7);
    }
    if (preset == "hotPick") {
        Buffer b(0.12);
        b.tone(0, 0.1, 900, 1500, Wave::Square, 0.5, 0.002, 4);
        b.tone(0, 0.08, 1, 1, Wave::Noise, 0.2, 0.002, 5);
        return b.normalised(0.55);
    }
    if (preset == "bomb") {
        Buffer b(0.7);
        b.tone(0, 0.65, 1, 1, Wave::Noise, 0.8, 0.002, 5);
        b.tone(0, 0.5, 120, 35, Wave::Sine, 1.0, 0.002, 4);
        return b.normalised(0.75);
    }
    if (preset == "tip") {
        Buffer b(0.4);
        b.bell(0, 0.25, midiHz(91), 0.5);
        b.bell(0.12, 0.28, midiHz(96), 0.5);
        return b.normalised(0.5);
    }
    if (preset == "award") {
        Buffer b(1.4);
        const int notes[] = {72, 76, 79, 84, 88, 91, 96};
        // Bells that start 70 ms apart and last 0.7 s, so they ring together as a chord by the end
        // of the run.
        for (int i = 0; i < 7; ++i) b.bell(i * 0.07, 0.7, midiHz(notes[i]), 0.4);
        // Short high tones that cycle through 3000, 3700 and 4400 Hz over the ringing bells.
        for (int i = 0; i < 10; ++i) b.tone(0.5 + i * 0.07, 0.2, 3000 + (i % 3) * 700, 3200 + (i % 3) * 700, Wave::Sine, 0.12, 0.001, 6);
        return b.normalised(0.65);
    }
    if (preset == "heart") {
        Buffer b(0.5);
        b.tone(0, 0.14, 110, 60, Wave::Sine, 1.0, 0.002, 4);
        b.tone(0.18, 0.16, 100, 55, Wave::Sine, 0.8, 0.002, 4);
        b.bell(0.05, 0.3, midiHz(79), 0.2);
        return b.normalised(0.7);
    }
    return {};
}

// Low byte first, as WAV requires, and independent of the byte order of the machine that bakes.
void put16(std::string& out, unsigned v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>((v >> 8) & 0xff);
}

// Low half first: 0x12345678 comes out as the bytes 78 56 34 12.
void put32(std::string& out, unsigned v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

} // namespace

// Gives samples as floats. Music names are matched here because they need a looping buffer and
// take no args; other names go to effect.
std::vector<float> SoundBaker::render(const std::string& preset, const Args& args) {
    if (preset == "mainMusic") {
        // Roots and tune are note numbers as midiHz takes them, with 0 in the tune for a rest. The
        // array sizes are part of music's signature.
        const int roots[4] = {60, 55, 57, 53};
        const int tune[32] = {76, 0, 79, 76, 74, 0, 72, 0, 74, 0, 76, 79, 81, 0, 79, 0,
                              76, 0, 72, 74, 76, 0, 74, 72, 69, 0, 72, 0, 74, 0, 0, 0};
        return music(112, 8, roots, tune, 0.6);
    }
    if (preset == "battleMusic") {
        const int roots[4] = {57, 53, 55, 52};
        const int tune[32] = {81, 84, 81, 79, 76, 79, 81, 0, 77, 81, 84, 86, 84, 81, 79, 0,
                              79, 83, 86, 83, 79, 76, 74, 76, 76, 79, 80, 83, 81, 0, 76, 0};
        return music(140, 8, roots, tune, 1.0);
    }
    return effect(preset, args);
}

bool SoundBaker::write(const std::string& root, const SoundEntry& sound, std::string& error) {
    std::vector<float> samples = render(sound.preset, sound.args);
    // An empty result stands for an unknown preset, so a known preset must not return an empty
    // buffer.
    if (samples.empty()) {
        error = "sound " + sound.key + ": unknown preset " + sound.preset;
        return false;
    }
    std::string data;
    data.reserve(samples.size() * 2);
    for (float v : samples) {
        // The clamp guards the conversion to 16 bits, where a larger value would wrap to the
        // opposite sign. Scaling by 32767 maps -1 and 1 to -32767 and 32767.
        long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0);
        // Negative values are stored in two's complement: -1 becomes 0xFFFF.
        put16(data, static_cast<unsigned>(static_cast<int16_t>(q)) & 0xffff);
    }
    std::string wav = "RIFF";
    // Counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk with its header
    // and 8 for the data chunk's header make 36, plus the samples.
    put32(wav, static_cast<unsigned>(36 + data.size()));
    wav += "WAVEfmt ";
    // Size of the format chunk's body, the six fields up to the bits per sample.
    put32(wav, 16);
    put16(wav, 1);                  // PCM
    put16(wav, 1);                  // mono
    put32(wav, kRate);
    // Two bytes per sample on one channel. This and the block align of 2 must change together with
    // the channel count or the sample width.
    put32(wav, kRate * 2);          // byte rate
    put16(wav, 2);                  // block align
    put16(wav, 16);                 // bits per sample
    wav += "data";
    put32(wav, static_cast<unsigned>(data.size()));
    wav += data;
    if (!writeFile(root + "/" + sound.path, wav)) {
        error = "sound " + sound.key + ": cannot write " + sound.path;
        return false;
    }
    return true;
}

} // namespace baker
