/*
 * Handles nights spent in beds and what sleep gives back. stay_at_inn finds a guest bed, takes the
 * payment and moves the whole party below the bed, while sleep_in_bed puts one character below a
 * given bed without charge; both then set the party's activity, let the hours pass and set it back
 * to idle. In both, the refusals and questions come before the first lasting change, so backing
 * out costs nothing. apply_sleep_recovery is the separate step that turns one call's worth of rest
 * into HP, MP, stamina, injury and sleepiness, by mode and place.
 */
#include "talk/inns.h"

#include <algorithm>
#include <cstdio>

#include "characters/map_actors.h"
#include "characters/trait_queries.h"
#include "field/model/location.h"
#include "field/model/place_hierarchy.h"
#include "field/model/places.h"
#include "field/scene/entering.h"
#include "field/scene/map_changes.h"
#include "field/scene/movement.h"
#include "field/scene/passing_time.h"
#include "items/gold_transfer.h"
#include "kit.h"
#include "shell/bgm.h"
#include "shell/boxes.h"
#include "shell/draw.h"
#include "shell/message_log.h"
#include "shell/settings_words.h"
#include "shell/settings.h"
#include "shell/sound_effects.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/map_objects.h"
#include "state/talk.h"
#include "talk/character_events.h"
#include "talk/speech_bubbles.h"
#include "world_ai/characters_by_map.h"

namespace {

constexpr int SE_NOT_ENOUGH = 96;
constexpr int SE_PAID = 100;
constexpr int SLEEP_MUSIC_CHANNEL = 9;
constexpr int SITUATION_INN_PRICE = 21;
constexpr int TRAIT_HARDY = 10;
constexpr int TRAIT_CAREGIVER = 70;
constexpr int TRAIT_DEEP_SLEEPER = 107;
constexpr int MAX_INJURY = 99;
constexpr int MAX_SLEEPINESS = 300;

// The leader's party row, or nullptr for a leader that is not a character.
const PartyRecord* party_of(int leader) { return is_character_id(leader) ? &g_parties[leader] : nullptr; }

void set_party_activity(int leader, int activity) {
    const PartyRecord* party = party_of(leader);
    if (party == nullptr) return;
    for (int member : party->members)
        if (is_character_id(member)) set_character_activity(g_characters[member], activity);
}

// The music of sleep: the playing channel fades out and the sleep track starts on its own
// channel; nothing with music switched off.
void start_sleep_music() {
    if (g_settings[SETTING_BGM_OFF] != 0) return;
    const int channel = g_bgm_current_channel;
    // The range test keeps the index valid when no channel is playing. The fade is just requested
    // here, through the state and step.
    if (channel >= 1 && channel <= SLEEP_MUSIC_CHANNEL) {
        g_bgm_channels[channel].fade_state = BGM_FADE_OUT;
        g_bgm_channels[channel].fade_step = 1;
    }
    play_bgm(SLEEP_MUSIC_CHANNEL, BGM_TRACK_SLEEP, BGM_MODE_FULL, 1);
}

// The cell below the bed, on the bed's map; 0 when the bed lies on the map's last row.
int cell_below(int bed_location) {
    // The cell below is one map width further on. On the last row that passes the cell count, and
    // the 0 returned makes the callers refuse the bed.
    int map = 0, kind = 0, cell = 0;
    decode_location(bed_location, map, kind, cell);
    const int below = cell + map_width(kind);
    if (cell < 0 || below >= map_cell_count(kind)) return 0;
    return make_location(kind, below, map);
}

}  // namespace

int calc_inn_price(int leader) {
    int members = 0;
    if (const PartyRecord* party = party_of(leader))
        for (int member : party->members) members += member > 0 ? 1 : 0;
    // One head more than the filled slots is charged: three members pay for four, and a leader
    // without a party row pays for one.
    return (members + 1) * INN_PRICE_PER_HEAD;
}

int stay_at_inn(int innkeeper) {
    if (!is_character_id(innkeeper) || !is_character_id(g_player)) return 0;
    CharacterRecord& player = g_characters[g_player];
    const int leader = is_character_id(player.party) ? player.party : g_player;
    int inn_map = 0, inn_kind = 0, inn_cell = 0;
    decode_location(g_characters[innkeeper].home, inn_map, inn_kind, inn_cell);
    const int price = calc_inn_price(leader);
    format_number_padded(price, g_text_slot_p);

    // A full inn says so before the price: the party would have no bed to lie below.
    const int bed = find_free_bed(leader, inn_map, inn_kind);
    // A bed with no cell below it is treated like having no bed at all, so past this test the bed
    // row is valid.
    const int below = bed > 0 ? cell_below(g_map_objects[bed].location) : 0;
    if (below == 0) {
        play_se(SE_NOT_ENOUGH, SE_MODE_NORMAL);
        add_log_message(LOG_KIND_FAILURE, "空いている客室がありません。");
        return 0;
    }

    const int row = add_speech_bubble(innkeeper, g_player, "0", 0, SITUATION_INN_PRICE, 0);
    if (player.gold < price) {
        play_se(SE_NOT_ENOUGH, SE_MODE_NORMAL);
        add_log_message(LOG_KIND_FAILURE, "Goldが足りません");
        return 0;
    }
    wait_for_confirm(row > 0 && row < SPEECH_BUBBLE_ROWS ? g_speech_bubbles[row].lifetime : 0,
                     row > 0 && row < SPEECH_BUBBLE_ROWS ? row : 0);

    char question[128];
    std::snprintf(question, sizeof question, "Gold%dを支払いますか?(所持Gold%d)", price, player.gold);
    if (ask_yes_no(question, BOX_BACKGROUND_SCENE) != 1) return 0;
    const int hours = choose_hours("何時間寝ますか？");
    if (hours <= 0) return 0;

    play_se(SE_PAID, SE_MODE_NORMAL);
    player.gold -= price;
    CharacterRecord& keeper = g_characters[innkeeper];
    // The sum is formed in 64 bits so that it cannot overflow before it is limited; what exceeds
    // the innkeeper's maximum is lost.
    keeper.gold = static_cast<int>(
        std::clamp<long long>(static_cast<long long>(keeper.gold) + price, 0, CHARACTER_GOLD_MAX));

    Sleep(100);
    start_sleep_music();
    Sleep(100);
    play_arrival_scroll(0);

    // This claims the bed: find_free_bed passes over it for other leaders as long as this one
    // stays on the bed's map.
    g_map_objects[bed].link = leader;
    // The party's count on its cell goes with it to the cell below the bed.
    move_cell_occupancy(g_characters[leader].location, below);
    const PartyRecord& party = g_parties[leader];
    for (int member : party.members) {
        if (!is_character_id(member)) continue;
        CharacterRecord& c = g_characters[member];
        set_character_activity(c, ACTIVITY_ASLEEP);
        write_character_location(c.location, below);
        if (c.map_object > 0 && c.map_object < MAP_OBJECT_ROWS) g_map_objects[c.map_object].location = below;
    }
    // The locations are already rewritten at this point, so a player who is in the party enters at
    // the cell below the bed.
    enter_location(player.location, 1);
    pass_time(hours);
    set_party_activity(leader, ACTIVITY_IDLE);
    return 1;
}

int sleep_in_bed(int sleeper, int bed) {
    if (!is_character_id(sleeper) || bed < 1 || bed > MAP_OBJECT_EMPTY_ROW) return 0;
    const int below = cell_below(g_map_objects[bed].location);
    // Tested before the hours are asked, so an unusable bed raises no question. Unlike at the inn,
    // no gold is taken and the bed's link is left alone.
    if (below == 0) return 0;
    const int hours = choose_hours("何時間寝ますか？");
    if (hours <= 0) return 0;
    Sleep(100);
    start_sleep_music();
    Sleep(100);
    CharacterRecord& c = g_characters[sleeper];
    enter_location(c.location, 1);

    int map = 0, kind = 0, cell = 0, from_map = 0, from_kind = 0, from = 0;
    decode_location(below, map, kind, cell);
    decode_location(c.location, from_map, from_kind, from);
    place_character_at(sleeper, map, from, cell, kind, 1);
    if (c.map_object > 0) set_character_facing(FACING_DOWN, sleeper);

    const int leader = c.party;
    // The activity goes to the sleeper's whole party, although the call above places the sleeper
    // alone.
    set_party_activity(leader, ACTIVITY_EATING);  // activity 5: asleep in a bed
    pass_time(hours);
    set_party_activity(leader, ACTIVITY_IDLE);
    return 1;
}

void apply_sleep_recovery(int character, int mode) {
    if (!is_character_id(character)) return;
    CharacterRecord& c = g_characters[character];
    // The leader's location decides for all his members, so one party recovers at one rate. A
    // character without a valid party counts as his own leader.
    const int leader = is_character_id(c.party) ? c.party : character;
    int map = 0, kind = 0, cell = 0;
    decode_location(g_characters[leader].location, map, kind, cell);
    const int place = get_location_place(g_characters[leader].location);

    int rate = 10, relief = 0;
    if (mode == SLEEP_MODE_INN || mode == SLEEP_MODE_BED) {
        // In a bed on an area map or interior the rate is 15 percent; on the world map the
        // defaults stay, 10 percent and no relief from sleepiness.
        if (kind != MAP_KIND_WORLD) rate = 15, relief = 32;
        // An inn also clears hunger; sleepiness is passed through unchanged and lowered at the
        // end.
        if (mode == SLEEP_MODE_INN) set_character_needs(c, 0, character_sleepiness(c));
        // Rest points add up over calls, and 100 of them heal one injury. Vitality 20 gives 80,
        // the hardy trait makes it 120 and a caregiver in the party 145; a place adds a point for
        // each full 300 of its medical value.
        int points = c.base_vit * 3 + 20;
        if (find_trait(character, TRAIT_HARDY) >= 0) points += 40;
        if (find_trait_in_party(character, TRAIT_CAREGIVER) >= 0) points += 25;
        if (place > 0) points += get_place_medical(place) / 300;
        if (find_trait(character, TRAIT_DEEP_SLEEPER) >= 0) points += 40;
        int rest = std::clamp(character_rest_points(c) + points, 0, REST_POINTS_MAX);
        int injury = character_status(c, STATUS_INJURY);
        // At most five injuries heal in one call. Points left when the last injury goes are
        // dropped: 250 points with 1 injury end at 0 and 0, while fewer than 100 are kept for next
        // time.
        for (int k = 0; k < 5 && rest >= 100; ++k) {
            rest -= 100;
            injury = std::max(injury - 1, 0);
            if (injury == 0) rest = 0;
        }
        set_character_rest_points(c, rest);
        set_character_status(c, STATUS_INJURY, injury);
    } else if (mode == SLEEP_MODE_RESTING) {
        if (kind == MAP_KIND_WORLD) {
            const CharacterRecord& l = g_characters[leader];
            if (character_march_kind(l) == 1) {
                // What the leader's world cell links to matters here: a castle or town gives the
                // best resting rate, another place or none the middle one.
                const int link = cell >= 0 && cell < WORLD_MAP_CELLS ? g_world_cells[cell].link : 0;
                const int into = link > 0 ? get_location_place(link) : 0;
                const int into_kind = into > 0 && into <= AREA_PLACE_LAST ? g_area_places[into].kind : 0;
                if (into_kind == PLACE_KIND_CASTLE || into_kind == PLACE_KIND_TOWN)
                    rate = 10, relief = 18;
                else
                    rate = 5, relief = 10;
            } else {
                rate = 3, relief = 7;
            }
        } else {
            const int light = kind == MAP_KIND_AREA
                                  ? (map >= 0 && map <= AREA_PLACE_LAST ? g_area_places[map].light : 0)
                                  : (map >= 0 && map <= INTERIOR_LAST ? g_interiors[map].light : 0);
            if (light / 1000000 == 0)
                rate = 5, relief = 10;
            else
                rate = 3, relief = 7;
        }
        // Resting lowers injury directly, without rest points. Vitality 20 heals 3, or 12 with
        // both of the character's own traits and a caregiver in the party.
        int heal = c.base_vit / 6;
        if (find_trait(character, TRAIT_HARDY) >= 0) heal += 2;
        if (find_trait_in_party(character, TRAIT_CAREGIVER) >= 0) heal += 1;
        if (find_trait(character, TRAIT_DEEP_SLEEPER) >= 0) heal += 6;
        set_character_status(c, STATUS_INJURY,
                             std::clamp(character_status(c, STATUS_INJURY) - heal, 0, MAX_INJURY));
    } else {
        // An unknown mode leaves the character unchanged, as the recovery below is skipped.
        return;
    }

    CharacterStatsRecord& st = g_character_stats[character];
    // Shares are whole numbers of the maximum: 240 HP at 15 percent gain 36, but 30 HP at 3
    // percent gain nothing. Stamina returns at twice the rate.
    st.current_hp = std::min(st.current_hp + st.max_hp * rate / 100, st.max_hp);
    st.current_mp = std::min(st.current_mp + st.max_mp * rate / 100, st.max_mp);
    st.current_st = std::min(st.current_st + st.max_st * rate * 2 / 100, st.max_st);
    // Hunger is read again here so that the 0 set for an inn is kept. Relief stops at 0: a
    // sleepiness of 20 with relief 32 ends at 0.
    set_character_needs(c, character_hunger(c),
                        std::clamp(character_sleepiness(c) - relief, 0, MAX_SLEEPINESS));
}
