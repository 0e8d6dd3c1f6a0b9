#include "talk/npc_events.h"

#include "campaigns/diplomacy.h"
#include "characters/map_actors.h"
#include "field/model/forces.h"
#include "government/recruitment.h"
#include "kit.h"
#include "state/characters.h"
#include "state/talk.h"
#include "talk/scripted_events.h"
#include "talk/speech_bubbles.h"
#include "talk/street_talk.h"

namespace {

constexpr int RECRUIT_ANSWER_TICK = 50;
constexpr int ENVOY_REPLY_TICK = 50;
constexpr int ENVOY_PROPOSAL_TICK = 100;
constexpr int ENVOY_ANSWER_TICK = 150;
constexpr int INTIMIDATION_ORDER_TICK = 60;
constexpr int INTIMIDATION_SETTLE_TICK = 160;

constexpr int SITUATION_NONE = 0;
constexpr int PROPOSAL_COUNT = 6;

bool valid_row(int row) { return row >= 1 && row <= NPC_EVENT_LAST; }

// A participant id the table can hold: present rows only; 0 and negative ids are empty slots.
bool is_live(int c) { return is_character_id(c) && g_characters[c].state != CHARACTER_STATE_EMPTY; }

void say_line(int speaker, int listener, int situation) {
    if (!is_character_id(speaker)) return;
    if (g_npc_event_line_trace != nullptr) g_npc_event_line_trace(speaker, listener, situation);
    add_speech_bubble(speaker, listener, "0", 0, situation, 0);
}

void say_text(int speaker, int listener, const char* text) {
    if (!is_character_id(speaker)) return;
    if (g_npc_event_line_trace != nullptr) g_npc_event_line_trace(speaker, listener, -1);
    add_speech_bubble(speaker, listener, text, 0, -1, 0);
}

void face_each_other(int a, int b) {
    if (!is_character_id(a) || !is_character_id(b)) return;
    set_character_facing(FACE_CHARACTER + b, a);
    set_character_facing(FACE_CHARACTER + a, b);
}

void end_row(NpcEventRecord& e, int row) {
    e.kind = 0;
    link_npc_event_participants(row, 0);
}

// Raises the tick count and ends the row when it reaches the type's end.
void advance(NpcEventRecord& e, int row, int end_tick) {
    e.tick += 1;
    if (e.tick >= end_tick) end_row(e, row);
}

// A scene whose two sides are no longer both there (erased, or a row reused by another
// character after the start) ends quietly before anything lands on the wrong character.
bool scene_still_valid(NpcEventRecord& e, int row) {
    const int actor = e.participants[0];
    const int other = e.participants[1];
    bool ok = is_live(actor) && is_live(other) && actor != other;
    // An erased character's row starts again with no link: a participant who lost his link
    // after the start is no longer the one the scene began with.
    if (ok && e.tick > 0)
        ok = character_event_row(g_characters[actor]) != 0 && character_event_row(g_characters[other]) != 0;
    if (!ok) end_row(e, row);
    return ok;
}

// The common start: the two face each other and the links are set; the caller says the line.
void start_scene(NpcEventRecord& e, int row) {
    face_each_other(e.participants[0], e.participants[1]);
    link_npc_event_participants(row, 1);
}

// Envoy lines at the reply and answer ticks depend on whether the target is friendly to the
// envoy's ruler (or the ruler has marked the envoy's mission as friendly).
bool envoy_is_friendly(int envoy, int target) {
    const int ruler = get_force_ruler(envoy);
    if (!is_character_id(ruler) || !is_character_id(target) || !is_character_id(envoy)) return false;
    const int affinity = relation_affinity(g_relations[ruler][target]);
    const int state = relation_state(g_relations[ruler][envoy]);
    return (affinity > 300 && state == 0) || state == 1;
}

int envoy_proposal_situation(int proposal, bool monarch) {
    static const int OTHER[PROPOSAL_COUNT] = {137, 138, 139, 141, 140, 162};
    static const int MONARCH[PROPOSAL_COUNT] = {142, 143, 144, 145, 146, 163};
    if (proposal < 0 || proposal >= PROPOSAL_COUNT) return SITUATION_NONE;
    return monarch ? MONARCH[proposal] : OTHER[proposal];
}

int envoy_answer_situation(int proposal, bool accepted, bool friendly) {
    // accepted friendly, accepted not friendly, refused friendly, refused not friendly
    static const int ANSWERS[PROPOSAL_COUNT][4] = {
        {151, 152, 153, 154}, {155, 155, 166, 154}, {156, 156, 157, 158},
        {159, 159, 160, 160}, {161, 161, 161, 161}, {164, 164, 165, 165},
    };
    if (proposal < 0 || proposal >= PROPOSAL_COUNT) return SITUATION_NONE;
    return ANSWERS[proposal][(accepted ? 0 : 2) + (friendly ? 0 : 1)];
}

}  // namespace

void (*g_npc_event_line_trace)(int speaker, int listener, int situation) = nullptr;

void link_npc_event_participants(int row, int linked) {
    if (!valid_row(row)) return;
    for (int p : g_npc_events[row].participants) {
        if (!is_character_id(p)) continue;
        CharacterRecord& c = g_characters[p];
        if (linked != 0) {
            set_character_event_row(c, row);
        } else if (character_event_row(c) == row) {
            set_character_event_row(c, 0);
        }
    }
}

int alloc_npc_event() {
    for (int row = 1; row <= NPC_EVENT_LAST; ++row) {
        NpcEventRecord& e = g_npc_events[row];
        if (e.kind != 0) continue;
        e.kind = 0;
        e.gift = 0;
        e.unused_2 = 0;
        e.tick = 0;
        for (int& v : e.unused_4) v = 0;
        for (int& v : e.participants) v = 0;
        return row;
    }
    return 0;
}

void tick_npc_events() {
    for (int row = 1; row <= NPC_EVENT_LAST; ++row) {
        const int kind = g_npc_events[row].kind;
        if (kind <= 0) continue;
        switch (millions_part(kind)) {
            case NPC_EVENT_RECRUIT_VISIT: step_recruitment_visit(row); break;
            case NPC_EVENT_ENVOY: step_envoy_visit(row); break;
            case NPC_EVENT_INTIMIDATION: step_intimidation(row); break;
            default: break;
        }
    }
    check_scripted_events();
}

void step_recruitment_visit(int row) {
    if (!valid_row(row)) return;
    NpcEventRecord& e = g_npc_events[row];
    if (!scene_still_valid(e, row)) return;
    const int visitor = e.participants[0];
    const int invitee = e.participants[1];
    const int subtype = npc_event_subtype(e);
    if (e.tick == 0) {
        start_scene(e, row);
        say_line(visitor, invitee, subtype == 0 ? 116 : subtype == 1 ? 117 : SITUATION_NONE);
    } else if (e.tick == RECRUIT_ANSWER_TICK) {
        const int chance = calc_recruit_chance(visitor, invitee, subtype);
        const bool accepted = GetRand(100) < chance;
        const bool serves = g_characters[invitee].superiors != 0;
        say_line(invitee, visitor, accepted ? (serves ? 105 : 103) : (serves ? 104 : 102));
        apply_invitation_answer(subtype, invitee, visitor, accepted ? 1 : 0);
    }
    advance(e, row, RECRUIT_VISIT_END_TICK);
}

void step_envoy_visit(int row) {
    if (!valid_row(row)) return;
    NpcEventRecord& e = g_npc_events[row];
    if (!scene_still_valid(e, row)) return;
    const int envoy = e.participants[0];
    const int target = e.participants[1];
    const int proposal = npc_event_subtype(e);
    const bool monarch = character_job(g_characters[envoy]) == JOB_MONARCH;
    if (e.tick == 0) {
        start_scene(e, row);
        say_line(envoy, target, monarch ? 147 : 136);
    } else if (e.tick == ENVOY_REPLY_TICK) {
        say_line(target, envoy, envoy_is_friendly(envoy, target) ? (monarch ? 149 : 148) : 150);
    } else if (e.tick == ENVOY_PROPOSAL_TICK) {
        say_line(envoy, target, envoy_proposal_situation(proposal, monarch));
    } else if (e.tick == ENVOY_ANSWER_TICK) {
        const int ruler = get_force_ruler(envoy);
        const int chance = calc_diplomacy_chance(envoy, target, e.gift, proposal);
        // At most the chance: a chance of 0 still succeeds on a roll of 0.
        const bool accepted = GetRand(100) <= chance;
        say_line(target, envoy, envoy_answer_situation(proposal, accepted, envoy_is_friendly(envoy, target)));
        answer_diplomacy_proposal(envoy, ruler, target, proposal, e.gift, accepted ? 1 : 0);
    }
    advance(e, row, ENVOY_VISIT_END_TICK);
}

void step_intimidation(int row) {
    if (!valid_row(row)) return;
    NpcEventRecord& e = g_npc_events[row];
    if (!scene_still_valid(e, row)) return;
    const int hunter = e.participants[0];
    const int robber = e.participants[1];
    if (e.tick == 0) {
        start_scene(e, row);
        say_text(robber, hunter, "な、なんだよ。");
    } else if (e.tick == INTIMIDATION_ORDER_TICK) {
        say_line(hunter, robber, 245);
    } else if (e.tick == INTIMIDATION_SETTLE_TICK) {
        // Only the robber hunt aimed at this robber is settled; a hunter whose task has ended
        // or changed meanwhile lets the scene end quietly.
        const int task = g_characters[hunter].task;
        const bool hunting = task >= 1 && task < TASK_ROWS &&
                             task_kind(g_tasks[task]) == TASK_KIND_ERRAND_ROBBER_HUNT &&
                             g_tasks[task].hunt_target == robber;
        if (hunting) {
            const int persuader = pick_party_persuader(hunter);
            if (persuader != 0) {
                say_text(robber, hunter, "わかったぜ…。@nあんたに従うよ。");
                settle_persuaded_robber(task, robber, hunter, 1);
            } else {
                robber_fights_back(1, hunter, robber);
            }
        }
    }
    advance(e, row, INTIMIDATION_END_TICK);
}
