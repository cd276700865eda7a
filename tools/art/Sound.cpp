// Sounds: effects copied from a Debian sound theme or synthesized (tones with envelopes), and short
// generated music loops, encoded as Ogg Vorbis with libvorbisenc.
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <random>
#include <string>

#include "Art.h"

namespace art {

namespace {

// Samples per second of the mono sound. It turns seconds into sample positions throughout and is
// also given to the encoder, so both must use this one constant; frequencies above half of it,
// 11025 Hz, cannot be represented.
constexpr int kRate = 22050;
constexpr double kPi = std::numbers::pi;

// A key without a value ("gap" or "gap=") takes the fallback as well. Text that does not start
// with a number reads as 0, as atof does, and not as the fallback.
double Number(const std::map<std::string, std::string>& keys, const std::string& key, double fallback) {
    auto it = keys.find(key);
    if (it == keys.end() || it->second.empty()) return fallback;
    return std::atof(it->second.c_str());
}

// Unlike Number, this keeps an empty value: the fallback is for a missing key alone.
std::string Word(const std::map<std::string, std::string>& keys, const std::string& key, const std::string& fallback) {
    auto it = keys.find(key);
    return it == keys.end() ? fallback : it->second;
}

// "A4" = 440 Hz; "C#5", "Bb3". Zero when the name is not a note.
double NoteFrequency(const std::string& name) {
    // A letter A to G, an optional '#' or 'b', then an octave of one digit, maybe negative.
    if (name.empty()) return 0;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return 0;
    size_t at = 1;
    // The index moves on only when an accidental is there. The letter has already been taken, so
    // in "Bb3" the first B is the note and the second the flat.
    const char accidental = at < name.size() && (name[at] == '#' || name[at] == 'b') ? name[at++] : '\0';
    const bool negative = at < name.size() && name[at] == '-';
    if (negative) ++at;
    // Exactly one digit must be left, so "A", "A10" and "A4x" are all refused.
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '9') return 0;
    static const int offsets[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    // Counted from C because the octave number changes at C, not at A.
    int semitone = offsets[letter - 'A'];
    if (accidental == '#') ++semitone;
    if (accidental == 'b') --semitone;
    const int octave = negative ? -(name[at] - '0') : name[at] - '0';
    // MIDI numbering, where A4 is 69: (4 + 1) * 12 + 9 = 69 gives 440 Hz. "C#5" gives 6 * 12 + 1 =
    // 73, four semitones higher, about 554.4 Hz. "Cb4" comes to 59, the same as B3, with no
    // special case.
    int midi = (octave + 1) * 12 + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Reads a comma-separated list into frequencies, each moved by the given semitones; 12 doubles it.
// Names that are not notes are left out without a message, so callers test for an empty result.
std::vector<double> Notes(const std::string& list, double shiftSemitones) {
    std::vector<double> out;
    size_t start = 0;
    while (start <= list.size()) {
        size_t comma = list.find(',', start);
        std::string one = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        double f = NoteFrequency(one);
        if (f > 0) out.push_back(f * std::pow(2.0, shiftSemitones / 12.0));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

// Phase counts whole cycles, not radians. A wave name not listed here gives a sine.
double Wave(const std::string& wave, double phase, std::mt19937& noise) {
    double p = phase - std::floor(phase);
    if (wave == "square") return p < 0.5 ? 0.6 : -0.6;
    if (wave == "saw") return 2 * p - 1;
    if (wave == "triangle") return 4 * std::fabs(p - 0.5) - 1;
    if (wave == "noise") return std::uniform_real_distribution<double>(-1, 1)(noise);
    // The upper two partials are not whole multiples of the base, so they use the full phase; with
    // the wrapped p they would jump at the end of each cycle.
    if (wave == "bell") return 0.6 * std::sin(2 * kPi * p) + 0.3 * std::sin(2 * kPi * 2.76 * phase) + 0.1 * std::sin(2 * kPi * 5.4 * phase);
    return std::sin(2 * kPi * p);
}

// One note added into the buffer from sample `at`: attack, then exponential decay over `decay` seconds,
// a pitch glide to `sweep` times the frequency, an optional share of noise.
void AddNote(std::vector<float>& out, size_t at, double freq, double seconds, const std::string& wave, double attack,
             double decay, double sweep, double noiseShare, double volume, std::mt19937& noise) {
    size_t n = static_cast<size_t>(seconds * kRate);
    // The buffer only grows, so a short note placed early does not cut off a longer one already
    // there.
    if (out.size() < at + n) out.resize(at + n, 0.0f);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        // With sweep 2 a 440 Hz note reaches about 622 Hz halfway through and nears 880 Hz at its
        // end.
        double f = sweep == 1 ? freq : freq * std::pow(sweep, t / seconds);
        // The phase is summed step by step because the frequency may change; computing it as f * t
        // would bend the pitch wrongly during a glide.
        phase += f / kRate;
        // An attack of 0 never reaches the division, as t is not below 0. The floor on decay
        // prevents a division by zero in the exponent.
        double env = t < attack ? t / attack : std::exp(-(t - attack) / std::max(decay, 1e-3));
        double tail = std::min(1.0, (seconds - t) / 0.01);  // no click at the end
        double s = (1 - noiseShare) * Wave(wave, phase, noise) + noiseShare * Wave("noise", 0, noise);
        // Added, not assigned, so that overlapping notes mix. The sum may pass 1; EncodeOgg limits
        // it.
        out[at + i] += static_cast<float>(s * env * tail * volume);
    }
}

std::vector<float> SynthesizeTone(const std::map<std::string, std::string>& keys, std::string* error) {
    // With rise={i} in the sound list, a numbered family climbs in pitch: rise 3 and riseStep 2
    // shift the notes by 6 semitones.
    double shift = Number(keys, "rise", 0) * Number(keys, "riseStep", 1);
    std::vector<double> notes = Notes(Word(keys, "notes", "A4"), shift);
    if (notes.empty()) {
        *error = "no notes";
        return {};
    }
    // A fixed seed makes the noise the same on each run, so an unchanged line gives the same
    // samples.
    std::mt19937 noise(12345);
    double dur = Number(keys, "dur", 0.15), gap = Number(keys, "gap", 0.08);
    bool chord = Word(keys, "chord", "0") == "1";
    std::vector<float> out;
    for (size_t i = 0; i < notes.size(); ++i) {
        // The gap runs from one note's start to the next, not from end to start. With the defaults
        // the second note begins at 0.08 s, while the first still sounds until 0.15 s.
        size_t at = chord ? 0 : static_cast<size_t>(gap * static_cast<double>(i) * kRate);
        // Notes of a chord sound together, so each is made quieter by the square root of their
        // number: four notes at 0.5 are added at 0.25 each.
        AddNote(out, at, notes[i], dur, Word(keys, "wave", "sine"), Number(keys, "attack", 0.005), Number(keys, "decay", dur / 3),
                Number(keys, "sweep", 1), Number(keys, "noise", 0), Number(keys, "vol", 0.5) / (chord ? std::sqrt(notes.size()) : 1), noise);
    }
    return out;
}

// A loop of `bars` bars of four beats over a chord progression: a soft pad, a bell arpeggio and a
// bass note per beat. The tails that run past the end are folded back onto the start so that it loops
// without a seam.
std::vector<float> SynthesizeMusic(const std::map<std::string, std::string>& keys, std::string* error) {
    std::vector<std::string> chords;
    {
        std::string list = Word(keys, "chords", "C4-E4-G4,A3-C4-E4,F3-A3-C4,G3-B3-D4");
        size_t start = 0;
        while (start <= list.size()) {
            size_t comma = list.find(',', start);
            chords.push_back(list.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    }
    // With the defaults a beat lasts 60 / 90 = 0.667 s, and four chords of one bar each make a
    // loop of about 10.67 s.
    double bpm = Number(keys, "bpm", 90);
    double beat = 60.0 / bpm;
    int barsPerChord = static_cast<int>(Number(keys, "barsPerChord", 1));
    size_t total = static_cast<size_t>(beat * 4 * barsPerChord * static_cast<double>(chords.size()) * kRate);
    // Room for tails beyond the loop's end; AddNote enlarges the buffer if one needs more.
    std::vector<float> out(total + static_cast<size_t>(4 * kRate), 0.0f);
    std::mt19937 noise(777);
    std::string lead = Word(keys, "lead", "bell");
    double leadVol = Number(keys, "leadVol", 0.12), padVol = Number(keys, "padVol", 0.07), bassVol = Number(keys, "bassVol", 0.16);
    // Note indexes for the eight half-beat steps of a bar. The modulo below fits them to smaller
    // chords: with two notes, index 2 falls back to note 0.
    const int pattern[] = {0, 1, 2, 1, 0, 2, 1, 2};
    for (size_t c = 0; c < chords.size(); ++c) {
        std::string dashed = chords[c];
        // Commas already separate the chords, so notes within one are joined by dashes and turned
        // into commas for Notes. For that reason a negative octave cannot be written in a chord.
        std::replace(dashed.begin(), dashed.end(), '-', ',');
        std::vector<double> notes = Notes(dashed, 0);
        if (notes.empty()) {
            *error = "a chord without notes: " + chords[c];
            return {};
        }
        double chordStart = beat * 4 * barsPerChord * static_cast<double>(c);
        double chordLength = beat * 4 * barsPerChord;
        for (double f : notes) {
            // The pad outlasts its chord by 0.6 s so that it overlaps the next one, whose pad
            // fades in over 0.4 s.
            AddNote(out, static_cast<size_t>(chordStart * kRate), f, chordLength + 0.6, "triangle", 0.4, chordLength * 1.5, 1, 0, padVol, noise);
        }
        int steps = 8 * barsPerChord;
        for (int s = 0; s < steps; ++s) {
            double at = chordStart + s * beat / 2;
            // The lead plays an octave above the written chord and the bass an octave below its
            // first note, so the order of notes in a chord decides the bass.
            double f = notes[static_cast<size_t>(pattern[s % 8]) % notes.size()] * 2;
            AddNote(out, static_cast<size_t>(at * kRate), f, beat * 1.5, lead, 0.005, beat * 0.5, 1, 0, leadVol, noise);
            if (s % 2 == 0) AddNote(out, static_cast<size_t>(at * kRate), notes[0] / 2, beat * 0.9, "sine", 0.01, beat * 0.6, 1, 0, bassVol, noise);
        }
    }
    // The last pad's extra 0.6 s thus lands on the first 0.6 s, just where it would sound when the
    // loop starts again. This must come before the resize, which drops the tail.
    for (size_t i = total; i < out.size(); ++i) out[i - total] += out[i];
    out.resize(total);
    return out;
}

// Encodes mono samples as variable-bitrate Vorbis. The stream is collected in memory and written
// once at the end, so refused settings leave an existing file alone.
bool EncodeOgg(const std::vector<float>& samples, float quality, const fs::path& file, std::string* error) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, kRate, quality) != 0) {
        *error = "the encoder refused its settings";
        vorbis_info_clear(&vi);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "lexora-art");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1);
    std::string bytes;
    auto flushPages = [&](bool force) {
        ogg_page og;
        // Flush closes a page even when it is not full; pageout gives one only once enough data
        // has gathered. Forcing pages after each packet would add needless page headers.
        while (force ? ogg_stream_flush(&os, &og) : ogg_stream_pageout(&os, &og)) {
            bytes.append(reinterpret_cast<const char*>(og.header), static_cast<size_t>(og.header_len));
            bytes.append(reinterpret_cast<const char*>(og.body), static_cast<size_t>(og.body_len));
        }
    };
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    // Vorbis in Ogg requires audio to begin on a fresh page, so the three header packets are
    // forced out before any samples go in.
    flushPages(true);
    const size_t chunk = 4096;
    auto drain = [&] {
        // One submitted chunk may yield no block or several, so both loops run until the encoder
        // has nothing more to give.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                flushPages(false);
            }
        }
    };
    for (size_t at = 0; at < samples.size(); at += chunk) {
        size_t n = std::min(chunk, samples.size() - at);
        float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
        // Mixed notes can add up to more than full scale; the clamp keeps each sample within -1 to
        // 1.
        for (size_t i = 0; i < n; ++i) buffer[0][i] = std::clamp(samples[at + i], -1.0f, 1.0f);
        vorbis_analysis_wrote(&vd, static_cast<int>(n));
        drain();
    }
    // The end of the stream: the last packet carries the exact sample count.
    vorbis_analysis_wrote(&vd, 0);
    // The encoder holds back samples because its blocks overlap, so without this second drain the
    // end of the sound would be lost.
    drain();
    flushPages(true);
    // Torn down in reverse of the setup: the block and the analysis state depend on vi, which is
    // therefore cleared last.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    if (!WriteText(file, bytes)) {
        *error = "cannot write " + file.string();
        return false;
    }
    return true;
}

// "word_hover_{0..8}" -> the names with their numbers.
std::vector<std::pair<std::string, int>> Expand(const std::string& name) {
    // The first "{A..B}" with two whole numbers, maybe negative.
    const auto number = [&](size_t& at, int* value) {
        // Moves the caller's position past the number it reads, and gives false when no digit
        // follows the optional minus.
        const size_t from = at;
        if (at < name.size() && name[at] == '-') ++at;
        const size_t digits = at;
        while (at < name.size() && name[at] >= '0' && name[at] <= '9') ++at;
        if (at == digits) return false;
        *value = std::stoi(name.substr(from, at - from));
        return true;
    };
    for (size_t open = name.find('{'); open != std::string::npos; open = name.find('{', open + 1)) {
        size_t at = open + 1;
        int first = 0, last = 0;
        // A brace that opens no range, such as "{i}", is skipped and the next one tried. Only the
        // first range is expanded; a second stays in the name as text.
        if (!number(at, &first) || name.compare(at, 2, "..") != 0) continue;
        at += 2;
        if (!number(at, &last) || at >= name.size() || name[at] != '}') continue;
        const std::string prefix = name.substr(0, open), suffix = name.substr(at + 1);
        std::vector<std::pair<std::string, int>> out;
        // Both ends are included: "hit_{1..3}" gives hit_1, hit_2 and hit_3, each with its number.
        // A range that counts down gives no names.
        for (int i = first; i <= last; ++i) out.push_back({prefix + std::to_string(i) + suffix, i});
        return out;
    }
    // A plain name still gets index 0, so an {i} on its line becomes 0.
    return {{name, 0}};
}

}  // namespace

int BuildSounds(const fs::path& soundList, const fs::path& assetsDir) {
    std::string list;
    if (!ReadText(soundList, &list)) {
        std::fprintf(stderr, "lexora-art: cannot read %s\n", soundList.c_str());
        return 1;
    }
    fs::path outDir = assetsDir / "Bundles" / "Audio";
    int failures = 0, count = 0, lineNo = 0;
    size_t start = 0;
    while (start < list.size()) {
        size_t end = list.find('\n', start);
        std::string line = list.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? list.size() : end + 1;
        // Blank and comment lines are counted too, so that messages give the true line of the
        // list. ListLines would lose that number.
        ++lineNo;
        auto words = SplitWords(line);
        if (words.empty() || words[0][0] == '#') continue;
        if (words.size() < 2) {
            std::fprintf(stderr, "%s:%d: a sound needs a name and a kind\n", soundList.c_str(), lineNo);
            ++failures;
            continue;
        }
        for (const auto& [name, index] : Expand(words[0])) {
            // Copied anew for each name, because the loop below overwrites the {i} marks that the
            // next name still needs.
            std::vector<std::string> expanded = words;
            for (auto& w : expanded) {
                for (size_t at = w.find("{i}"); at != std::string::npos; at = w.find("{i}")) w.replace(at, 3, std::to_string(index));
            }
            auto keys = ParseKeys(expanded, 2);
            fs::path out = outDir / (name + ".ogg");
            std::string error;
            bool ok = false;
            if (words[1] == "file") {
                std::string bytes;
                // The order matters: the output is written only after the source has been read and
                // starts with "OggS", the mark that opens an Ogg page, so a wrong file is not
                // packaged under an .ogg name.
                ok = ReadText(Word(keys, "src", ""), &bytes) && bytes.compare(0, 4, "OggS") == 0 && WriteText(out, bytes);
                if (!ok) error = "cannot copy the Ogg file " + Word(keys, "src", "");
            } else if (words[1] == "tone" || words[1] == "music") {
                std::vector<float> samples = words[1] == "tone" ? SynthesizeTone(keys, &error) : SynthesizeMusic(keys, &error);
                ok = !samples.empty() && EncodeOgg(samples, static_cast<float>(Number(keys, "quality", words[1] == "tone" ? 0.3 : 0.1)), out, &error);
            } else {
                error = "unknown kind " + words[1];
            }
            if (!ok) {
                std::fprintf(stderr, "%s:%d: %s: %s\n", soundList.c_str(), lineNo, name.c_str(), error.c_str());
                // Counted per expanded name, and the loop goes on, so one run reports all the
                // sounds that fail.
                ++failures;
            } else {
                ++count;
            }
        }
    }
    std::printf("lexora-art: %d sounds\n", count);
    return failures;
}

}  // namespace art
