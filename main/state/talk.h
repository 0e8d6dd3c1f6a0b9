// The tables of talk, events and quests: the speech bubbles, the NPC event
// scenes, the story flags and the task table (town quests, missions and
// division rows) with its titles and texts.
//
// Saved raw: idata00.dat (g_npc_events, 502 x 88 bytes), ldata00.dat
// (g_story_flags, 302 ints), fdata00.dat (g_tasks, 10002 x 128 bytes),
// fdata01.dat (g_task_titles, 10002 x 32 bytes) and fdata02.dat (g_task_texts,
// 10002 x 128 bytes), little-endian ints and Shift-JIS text from row 0, so
// every record below is exactly one file row. The speech bubbles are not saved.
#pragma once

#include <cstddef>
#include <type_traits>

#include "state/digits.h"

// ---------------------------------------------------------------- SpeechBubbleRecord
// 22 ints, 88 bytes; ints 10 .. 21 carry nothing.
struct SpeechBubbleRecord {
    int speaker;       // character id of the speaker; 0 = free row
    int x;             // anchor x: map pixels (map bubble) or screen pixels (panel bubble)
    int y;             // anchor y, same units
    int balloon_kind;  // 0 plain, 1 shout, + 10 over the party panel; drawn as text-box style + 1
    int age;           // frames shown so far; below 0 delays the bubble
    int lifetime;      // frames the bubble lives: 2 x the byte length of its text + 10
    int on_panel;      // 1 = drawn over the party status boxes, 0 = on the map
    int camera_x;      // world camera x when a map bubble was made
    int camera_y;      // world camera y when a map bubble was made
    int line_id;       // speech situation of the line, or -1 for a literal text
    int unused_10[12];
};
static_assert(sizeof(SpeechBubbleRecord) == 88);
static_assert(std::is_standard_layout_v<SpeechBubbleRecord>);

constexpr int SPEECH_BUBBLE_ROWS = 100;  // row 0 never used; rows 1 .. 99
constexpr int SPEECH_BUBBLE_TEXT_BYTES = 256;

// View codes of the bubble drawing operations.
constexpr int BUBBLE_VIEW_WORLD = 0;
constexpr int BUBBLE_VIEW_AREA = 1;
constexpr int BUBBLE_VIEW_INTERIOR = 2;
constexpr int BUBBLE_VIEW_PANEL = 10;

extern SpeechBubbleRecord g_speech_bubbles[SPEECH_BUBBLE_ROWS];
extern char g_speech_bubble_texts[SPEECH_BUBBLE_ROWS]
                                 [SPEECH_BUBBLE_TEXT_BYTES];  // Shift-JIS, "@n" breaks lines

// ---------------------------------------------------------------- story flags
// 302 ints, digit groups set to 1 as the scripted stories advance (only ints
// 0 .. 3 are used); a new world clears ints 0 .. 299.
constexpr int STORY_FLAG_INTS = 302;
constexpr int STORY_FLAG_CLEARED_INTS = 300;

extern int g_story_flags[STORY_FLAG_INTS];

// ---------------------------------------------------------------- NpcEventRecord
// 22 ints, 88 bytes.
struct NpcEventRecord {
    int kind;              // event type x 1000000 + subtype x 1000; 0 = free row
    int gift;              // envoy rows: Gold amount, or 100000 + item id; 0 otherwise
    int unused_2;          // always 0
    int tick;              // ticks run so far, 0 at creation
    int unused_4[6];       // always 0
    int participants[10];  // [0] actor, [1] the one approached; [2] .. [9] stay 0
    int never_written[2];  // not even cleared by the allocator
};
static_assert(sizeof(NpcEventRecord) == 88);
static_assert(std::is_standard_layout_v<NpcEventRecord>);
static_assert(offsetof(NpcEventRecord, tick) == 12);
static_assert(offsetof(NpcEventRecord, participants) == 40);

constexpr int NPC_EVENT_ROWS = 502;  // row 0 and rows 500, 501 unused
constexpr int NPC_EVENT_LAST = 499;
constexpr int NPC_EVENT_PARTICIPANTS = 10;
constexpr int NPC_EVENT_CLEARED_INTS = 20;  // the allocator clears ints 0 .. 19

// Event types (NpcEventRecord.kind / 1000000).
constexpr int NPC_EVENT_RECRUIT_VISIT = 1;
constexpr int NPC_EVENT_ENVOY = 2;
constexpr int NPC_EVENT_INTIMIDATION = 3;

extern NpcEventRecord g_npc_events[NPC_EVENT_ROWS];

constexpr int npc_event_type(const NpcEventRecord& e) { return millions_part(e.kind); }
constexpr int npc_event_subtype(const NpcEventRecord& e) { return thousands_group(e.kind); }

// ---------------------------------------------------------------- TaskRecord
// 32 ints, 128 bytes. What most fields hold depends on the task kind.
struct TaskRecord {
    int code;         // kind x 1000000 + rank x 1000 + state; 0 = free row
    int client;       // client of a quest, or the superior who gave the order
    int taker;        // character who took the task; 0 = still open on a board
    int objective;    // target class x 1000000 + count x 1000 (2 place, 3 interior, 4 unit type, 5 item type)
    int target;       // the task's target (item type, character, unit type, place, ruler)
    int value;        // per-kind value
    int aux_code;     // per-kind code or amount
    int aux_id;       // per-kind id
    int aux2;         // per-kind value
    int hunt_target;  // lair and robber hunt: spawned target character; division rows: set-up value
    int aux3;         // summons: follow-up mission kind; division rows: march mode
    int aux4;         // transport division rows: set-up value
    int aux5;         // always 0
    int reward;       // 0 .. 99999 Gold; 100000 + n = item instance n
    int report_location;  // location code where the task is posted and reported; 0 none
    int report_to;        // below 10000 a character; 10000 + unit type = holder of that staff post
    int repute;           // Fame x 1000000 + Evil x 10000 + (merit + 10) x 100
    int report_duty;      // millions group 1 = the taker must report back
    int hours_left;       // game hours left; -1 no limit; 0 expired
    int carried_item;     // lair quests: item carried by the boss
    int target_beaten;    // lair and robber hunt: 1 once the spawned target is beaten
    int spare_21[3];      // always 0
    int members[5];       // division leader rows: the five members, slot 0 the leader
    int spare_29;         // always 0
    int reserved[2];      // never written
};
static_assert(sizeof(TaskRecord) == 128);
static_assert(std::is_standard_layout_v<TaskRecord>);
static_assert(offsetof(TaskRecord, reward) == 52);
static_assert(offsetof(TaskRecord, report_to) == 60);
static_assert(offsetof(TaskRecord, hours_left) == 72);
static_assert(offsetof(TaskRecord, target_beaten) == 80);
static_assert(offsetof(TaskRecord, members) == 96);
static_assert(offsetof(TaskRecord, reserved) == 120);

constexpr int TASK_ROWS = 10002;  // row 0 unused; rows 1 .. 9999; 10000, 10001 spare
constexpr int TASK_LAST = 9999;
constexpr int TASK_CLEARED_INTS = 30;  // alloc_task and the world reset clear ints 0 .. 29
constexpr int TASK_TITLE_BYTES = 32;
constexpr int TASK_TEXT_BYTES = 128;
constexpr int PLAYER_TASK_LIST_SIZE = 10;
constexpr int TASK_MEMBERS = 5;

// Task states (lowest three digits of TaskRecord.code).
constexpr int TASK_STATE_OPEN = 0;
constexpr int TASK_STATE_REPORT = 1;

// Task kinds (TaskRecord.code / 1000000).
constexpr int TASK_KIND_DELIVERY = 1;
constexpr int TASK_KIND_COURIER = 2;
constexpr int TASK_KIND_EXTERMINATION = 3;
constexpr int TASK_KIND_PATROL = 4;
constexpr int TASK_KIND_CLEAR_LAIR = 5;
constexpr int TASK_KIND_ORDER_COMMERCE = 101;
constexpr int TASK_KIND_ORDER_FOOD = 102;
constexpr int TASK_KIND_ORDER_SMITHING = 103;
constexpr int TASK_KIND_ORDER_MAGIC = 104;
constexpr int TASK_KIND_ORDER_MEDICAL = 105;
constexpr int TASK_KIND_ORDER_SECURITY = 106;
constexpr int TASK_KIND_ORDER_TRAINING = 107;
constexpr int TASK_KIND_ORDER_REPAIR = 108;
constexpr int TASK_KIND_PERSUADE = 115;
constexpr int TASK_KIND_ENVOY_GIFT = 120;
constexpr int TASK_KIND_ENVOY_ALLIANCE = 121;
constexpr int TASK_KIND_ENVOY_SUBMISSION = 122;
constexpr int TASK_KIND_ENVOY_AID = 123;
constexpr int TASK_KIND_ENVOY_WAR = 124;
constexpr int TASK_KIND_ENVOY_TRUCE = 125;
constexpr int TASK_KIND_ERRAND_PATROL = 130;
constexpr int TASK_KIND_ERRAND_SUMMONS = 131;
constexpr int TASK_KIND_ERRAND_LETTER = 132;
constexpr int TASK_KIND_ERRAND_ROBBER_HUNT = 133;
constexpr int TASK_KIND_DIVISION_LEADER = 180;
constexpr int TASK_KIND_DIVISION_MEMBER = 181;
constexpr int TASK_KIND_ATTACK_MARCH = 182;
constexpr int TASK_KIND_DEFENCE_MARCH = 183;
constexpr int TASK_KIND_TRANSPORT = 184;
constexpr int TASK_KIND_CARAVAN = 185;

// Staff posts a task can be reported to (TaskRecord.report_to, 10000 + unit type).
constexpr int IDENTITY_BOARD_KEEPER = 10018;
constexpr int IDENTITY_CASTLE_CIVIL_OFFICER = 10020;
constexpr int IDENTITY_TOWN_OFFICIAL = 10021;
constexpr int IDENTITY_CASTLE_MILITARY_OFFICER = 10024;

extern TaskRecord g_tasks[TASK_ROWS];

// Hunt index: bumped whenever a task row may have been filled without passing the code that
// keeps an index over the table (a row claimed by alloc_task, the table loaded); indexes over
// the task rows rebuild when it has changed. Code that writes a new row by hand bumps it.
extern int g_task_rows_version;

// Digit groups of TaskRecord.code.
constexpr int task_kind(const TaskRecord& t) { return millions_part(t.code); }
constexpr int task_rank(const TaskRecord& t) { return thousands_group(t.code); }
constexpr int task_state(const TaskRecord& t) { return units_group(t.code); }
extern char g_task_titles[TASK_ROWS][TASK_TITLE_BYTES];  // Shift-JIS, zero-terminated
extern char g_task_texts[TASK_ROWS][TASK_TEXT_BYTES];    // Shift-JIS, zero-terminated, "@n" breaks lines
extern int g_player_task_list[PLAYER_TASK_LIST_SIZE];    // the player's task rows for the field HUD; 0 empty
