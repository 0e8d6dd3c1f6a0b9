// Sound effects: 133 short WAV effects (se\se000.wav .. se\se132.wav), loaded once at
// start-up with three play buffers each and played by number.
#pragma once

constexpr int SOUND_EFFECT_COUNT = 133;
extern int g_sound_effects[SOUND_EFFECT_COUNT];  // kit sound handles, -1 where loading failed

// Modes of play_se.
constexpr int SE_MODE_QUIET_REPEAT = 0;  // a restart of a sounding effect plays at a quarter volume
constexpr int SE_MODE_NORMAL = 1;        // the ordinary case (menus, screens)
constexpr int SE_MODE_LET_SOUND = 2;     // a sounding effect is left alone

// The effect numbers with many callers.
constexpr int SE_CURSOR = 0;         // cursor step in a menu, list, yes/no box, number entry
constexpr int SE_CANCEL = 2;         // cancel / close / "いいえ"
constexpr int SE_CONFIRM = 3;        // confirm / "はい"
constexpr int SE_BATTLE_ALERT = 68;  // a battle is about to start
constexpr int SE_LEARNED = 93;       // trait, art, book, appointment, unit raised or promoted
constexpr int SE_GOLD = 94;          // Gold changes hands
constexpr int SE_DISCOVERY = 95;     // place found, chest opened, target revealed, job done
constexpr int SE_DEAL_DONE = 96;     // purchase, service paid, orders given
constexpr int SE_ITEMS = 97;         // items obtained or moved
constexpr int SE_REFUSED = 99;       // the action is not possible
constexpr int SE_TASK_DONE = 102;    // task objective reached or paid; a shown battle ends
constexpr int SE_GOVERNMENT = 103;   // orders, promotions, appointments, grants, succession
constexpr int SE_STORAGE = 104;      // storage and shop management screens
constexpr int SE_CRAFT_FIRST = 120;  // 120..124 crafting
constexpr int SE_CRAFT_LAST = 124;

// The game path of effect n: "se\seNNN.wav" (three digits). out holds at least 16 bytes.
void sound_effect_path(int index, char* out, int out_size);
// Loads the 133 effects into g_sound_effects (start-up).
void load_sound_effects();

// Plays effect index (0..132) at the se_volume setting; nothing while quitting, with
// se_off 1, or for an index outside 0..132. A sounding effect: mode 0 restarts it at
// se_volume / 4, mode 1 at se_volume, mode 2 leaves it, other modes restart it without
// touching its volume.
void play_se(int index, int mode);
// As play_se at percent x se_volume / 100; nothing at all when that is below 4.
void play_se_at_volume(int mode, int index, int percent);
