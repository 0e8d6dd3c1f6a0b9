// Placeholder sounds: a short tone of its own for every sound effect, and a short looping
// tune for every music track, encoded to MP3 with the lame encoder when it is installed.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "files.h"

namespace world_writer {

inline constexpr int SE_FILE_COUNT = 133;
inline constexpr int SE_RATE = 22050;
inline constexpr int MUSIC_RATE = 44100;  // the music layer's seek rule counts 44,100 samples a second
inline constexpr int MUSIC_TRACKS[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 30};

inline void write_sound_effects(const std::string& root) {
    const std::string folder = join_path(root, "se");
    make_folder(folder);
    char name[32];
    for (int i = 0; i < SE_FILE_COUNT; ++i) {
        // 0.1 .. 0.3 s; a rising second note on every third effect keeps them apart by ear.
        const double seconds = 0.1 + 0.05 * (i % 5);
        std::vector<int16_t> samples(std::size_t(seconds * SE_RATE), 0);
        const double hz = 220.0 + 12.0 * i;
        if (i % 3 == 0) {
            add_tone(samples, SE_RATE, 0, seconds / 2, hz, 9000);
            add_tone(samples, SE_RATE, samples.size() / 2, seconds / 2, hz * 1.5, 9000);
        } else {
            add_tone(samples, SE_RATE, 0, seconds, hz, 9000);
        }
        std::snprintf(name, sizeof name, "/se%03d.wav", i);
        write_wav(folder + name, samples, SE_RATE);
    }
}

// An eight-note phrase on a pentatonic scale, different for every track, played twice.
inline std::vector<int16_t> make_tune(int track) {
    static const double SCALE[] = {261.63, 293.66, 329.63, 392.00, 440.00, 523.25, 587.33, 659.25};
    const double note_seconds = track == 30 ? 0.3 : 0.25;
    const int notes = 16;
    std::vector<int16_t> samples(std::size_t(note_seconds * notes * MUSIC_RATE), 0);
    FixedRandom rnd(1000u + static_cast<uint32_t>(track) * 7919u);
    int phrase[8];
    for (int& n : phrase) n = rnd.below(8);
    const double low = track == 1 || track == 12 || track == 14 || track == 2 || track == 17 ? 0.5 : 1.0;
    for (int k = 0; k < notes; ++k) {
        const std::size_t start = std::size_t(k * note_seconds * MUSIC_RATE);
        add_tone(samples, MUSIC_RATE, start, note_seconds * 0.9, SCALE[phrase[k % 8]] * low, 7000);
        if (k % 4 == 0)
            add_tone(samples, MUSIC_RATE, start, note_seconds * 3.5, SCALE[phrase[0]] * low / 2, 3000);
    }
    return samples;
}

// Runs lame on each WAV, all at once, and removes the WAVs. Returns the number of MP3
// files made; 0 when lame is not installed (the game then plays without music).
inline int encode_music(const std::vector<std::string>& wavs, const std::vector<std::string>& mp3s) {
    std::vector<pid_t> children;
    for (std::size_t i = 0; i < wavs.size(); ++i) {
        pid_t pid = fork();
        if (pid == 0) {
            execlp("lame", "lame", "--quiet", "-b", "96", wavs[i].c_str(), mp3s[i].c_str(),
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        if (pid > 0) children.push_back(pid);
    }
    int made = 0;
    for (pid_t pid : children) {
        int status = 0;
        if (waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0) ++made;
    }
    for (const std::string& w : wavs) std::remove(w.c_str());
    return made;
}

inline bool lame_available() {
    const char* path = std::getenv("PATH");
    if (path == nullptr) return false;
    std::string all = path;
    std::size_t start = 0;
    while (start <= all.size()) {
        std::size_t end = all.find(':', start);
        if (end == std::string::npos) end = all.size();
        std::string candidate = all.substr(start, end - start) + "/lame";
        if (access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// A checksum of every tune (FNV-1a over the samples), kept beside the MP3 files so that
// they are encoded again only when the tunes change.
inline uint32_t tunes_checksum() {
    uint32_t h = 2166136261u;
    for (int track : MUSIC_TRACKS) {
        for (int16_t v : make_tune(track)) {
            h = (h ^ uint32_t(uint16_t(v) & 0xFF)) * 16777619u;
            h = (h ^ uint32_t(uint16_t(v) >> 8)) * 16777619u;
        }
    }
    return h;
}

// Writes music\musicNN.mp3; returns the number of tracks in place.
inline int write_music(const std::string& root) {
    if (!lame_available()) return 0;
    const std::string folder = join_path(root, "music");
    make_folder(folder);
    const std::string stamp_path = folder + "/tunes.sum";
    const uint32_t sum = tunes_checksum();
    char name[32];
    bool all_present = true;
    for (int track : MUSIC_TRACKS) {
        std::snprintf(name, sizeof name, "/music%02d.mp3", track);
        if (!file_exists(folder + name)) all_present = false;
    }
    uint32_t stored = 0;
    if (FILE* f = std::fopen(stamp_path.c_str(), "rb")) {
        if (std::fread(&stored, sizeof stored, 1, f) != 1) stored = 0;
        std::fclose(f);
    }
    if (all_present && stored == sum) return int(std::size(MUSIC_TRACKS));

    std::vector<std::string> wavs, mp3s;
    for (int track : MUSIC_TRACKS) {
        std::snprintf(name, sizeof name, "/music%02d", track);
        wavs.push_back(folder + name + ".wav");
        mp3s.push_back(folder + name + ".mp3");
        write_wav(wavs.back(), make_tune(track), MUSIC_RATE);
    }
    const int made = encode_music(wavs, mp3s);
    if (made == int(std::size(MUSIC_TRACKS))) write_bytes(stamp_path, &sum, sizeof sum);
    return made;
}

}  // namespace world_writer
