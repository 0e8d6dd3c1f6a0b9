/*
 * Builds the finished starting character in row 1499 by writing straight into the global state
 * tables. Control runs through apply_protagonist_settings: the two menu choices become a packed
 * job number, the job and growth code select skill tables, the skill levels select the equipment,
 * and the home's place receives the lord, ruler or shop owner. Each step reads what an earlier one
 * stored in the row, so the steps are not interchangeable. The anonymous helpers hold the tables
 * and small rules, and skill levels stay in whole levels until grant_starting_skills scales them
 * by 100 near its end.
 */
#include "frontend/protagonist_settings.h"

#include <cstring>
#include <initializer_list>

#include "characters/home_index.h"
#include "characters/derived_stats.h"
#include "characters/starting_kit.h"
#include "field/model/place_hierarchy.h"
#include "frontend/registry.h"
#include "items/item_ops.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "world_ai/cell_picks.h"

namespace {

// Indexed by the starting status of the settings screen, so the order must follow that menu. Entry
// 0 is also the fallback for an index out of range.
constexpr int STATUS_JOBS[START_STATUS_COUNT] = {
    JOB_ADVENTURER, JOB_SOLDIER,    JOB_OFFICER,       JOB_LORD,       JOB_MONARCH,
    JOB_ARMS_SMITH, JOB_APOTHECARY, JOB_GENERAL_STORE, JOB_MAGIC_SHOP,
};
// Translates a menu position into the growth code stored in the job number. The menu order differs
// from the order of the codes, so the two must not be mixed up.
constexpr int GROWTH_CODES[GROWTH_MENU_COUNT] = {
    GROWTH_NORMAL,    GROWTH_HEAVY_WARRIOR, GROWTH_LIGHT_WARRIOR, GROWTH_MAGIC_WARRIOR,
    GROWTH_SORCERER,  GROWTH_COMMANDER,     GROWTH_POLITICIAN,    GROWTH_MERCHANT,
    GROWTH_CRAFTSMAN, GROWTH_GATHERER,      GROWTH_PRIEST,        GROWTH_THIEF,
};

constexpr int ROW = SCRATCH_CHARACTER;
constexpr int INTERIOR_CODE_BASE = 10000000;  // interior location codes: base + row x 10000 + cell

// One line of a skill table: the skills and how many levels each gets.
struct SkillGrant {
    std::initializer_list<int> skills;
    int levels;
};
using SkillTable = std::initializer_list<SkillGrant>;

// Shorthand for the tables below. Later code relies on the numbering too: W1 to W8 index the
// weapon item table, and the six schools are reached by offset from SKILL_FIRE.
constexpr int W1 = SKILL_SWORD, W2 = SKILL_SHORT_SWORD, W3 = SKILL_GREAT_SWORD, W4 = SKILL_SPEAR,
              W5 = SKILL_AXE, W6 = SKILL_BOW, W7 = SKILL_STAFF, W8 = SKILL_GUN, MA = SKILL_MARTIAL_ARTS,
              FI = SKILL_FIRE, WA = SKILL_WATER, WI = SKILL_WIND, EA = SKILL_EARTH, LI = SKILL_LIGHT,
              DA = SKILL_DARK, EV = SKILL_EVASION, DF = SKILL_DEFENCE;

// Adds to the levels already there instead of setting them, so a skill named in two lines gets
// both amounts. The caller must have zeroed the row first.
void add_table(CharacterGrowthRecord& g, SkillTable table) {
    for (const SkillGrant& line : table)
        for (int s : line.skills) g[s] += line.levels;
}

// Additions of the level-1 jobs by growth code.
void add_level_one_table(CharacterGrowthRecord& g, int growth) {
    // Growth codes 0, 4 and 5 have no entry here, so a level-1 character with one of them gets
    // levels only from the job and the talents.
    switch (growth) {
        case 1: add_table(g, {{{W1, W3, W4, W5, MA}, 3}, {{EV}, 1}, {{DF}, 3}}); return;
        case 2:
            add_table(g, {{{W7}, 3}, {{FI, WA, WI, EA, LI, DA}, 3}, {{EV, DF}, 1}, {{SKILL_MAGIC}, 3}});
            return;
        case 3: add_table(g, {{{W1, W2, W3, W4, W6}, 2}, {{EV, DF}, 2}}); return;
        case 6: add_table(g, {{{W1, W2, W6, W7, W8}, 3}, {{EV}, 3}, {{DF}, 1}}); return;
        case 7:
            add_table(g, {{{W1, W2, W3, W4, W7}, 2}, {{FI, WA, WI, EA, LI, DA}, 2}, {{EV, DF}, 1}});
            return;
        case 8: add_table(g, {{{SKILL_NEGOTIATION}, 5}}); return;
        case 9: add_table(g, {{{SKILL_SMITHING, SKILL_MAGIC, SKILL_MEDICINE, SKILL_COOKING}, 4}}); return;
        case 10: add_table(g, {{{W5}, 2}, {{SKILL_GATHERING, SKILL_MINING}, 4}}); return;
        case 11: add_table(g, {{{W7, FI, WA, WI, EA}, 2}, {{LI, DA}, 3}}); return;
        case 12: add_table(g, {{{W1, W2, W5, W6, MA}, 2}, {{EV}, 3}, {{SKILL_THIEVERY}, 5}}); return;
        default: return;
    }
}

// Additions of the level-10 jobs by growth code.
void add_level_ten_table(CharacterGrowthRecord& g, int growth) {
    // Unlike the level-1 table this one covers each code from 0 to 12; a code beyond that adds
    // nothing.
    switch (growth) {
        case 0:
            add_table(g, {{{W1, W2, W3, W4, W5, W6, W7, W8, MA, FI, WA, WI, EA, LI, DA, EV, DF}, 5}});
            return;
        case 1: add_table(g, {{{W1, W3, W4, W5, MA}, 10}, {{EV}, 5}, {{DF}, 10}}); return;
        case 2:
            add_table(g, {{{W7}, 7}, {{FI, WA, WI, EA, LI, DA}, 10}, {{EV, DF}, 3}, {{SKILL_MAGIC}, 7}});
            return;
        case 3: add_table(g, {{{W1, W2, W3, W4, W6}, 10}, {{EV, DF}, 7}}); return;
        case 4: add_table(g, {{{W1, W2, W6, W7}, 5}, {{EV, DF}, 5}}); return;
        case 5:
            add_table(g, {{{W1, W2, W3, W4, W5, W6, W7, W8, MA, FI, WA, WI, EA, LI, DA, EV, DF}, 7}});
            return;
        case 6: add_table(g, {{{W1, W2, W6, W7, W8}, 10}, {{EV}, 10}, {{DF}, 5}}); return;
        case 7:
            add_table(g, {{{W1, W2, W3, W4, W7}, 7}, {{FI, WA, WI, EA, LI, DA}, 7}, {{EV, DF}, 5}});
            return;
        case 8: add_table(g, {{{W2, W6, W8}, 5}, {{EV, DF}, 5}, {{SKILL_NEGOTIATION}, 10}}); return;
        case 9:
            add_table(g, {{{W1}, 5},
                          {{EV, DF}, 5},
                          {{SKILL_SMITHING, SKILL_MAGIC, SKILL_MEDICINE, SKILL_COOKING}, 10}});
            return;
        case 10: add_table(g, {{{W5}, 7}, {{EV, DF}, 5}, {{SKILL_GATHERING, SKILL_MINING}, 10}}); return;
        case 11:
            add_table(g, {{{W1, W2}, 7}, {{W7}, 10}, {{FI, WA, WI, EA}, 7}, {{LI, DA}, 10}, {{EV, DF}, 6}});
            return;
        case 12:
            add_table(g, {{{W1, W2, W5, W6, MA}, 7}, {{EV}, 10}, {{DF}, 5}, {{SKILL_THIEVERY}, 10}});
            return;
        default: return;
    }
}

// The range check matters for talents, which come from the edited row: a number that names no
// skill is dropped instead of writing outside the skill range.
void add_skill(CharacterGrowthRecord& g, int skill, int levels) {
    if (skill >= SKILL_FIRST && skill <= SKILL_LAST) g[skill] += levels;
}

// Decides both the starting level and which growth table applies. A job in neither this set nor
// the level-10 set keeps the level it has and gets no growth table.
bool is_level_one_job(int job) {
    return job == 0 || job == 2 || job == 4 || job == 5 || job == 6 || job == 9 || job == 10 || job == 11;
}
bool is_level_ten_job(int job) { return job == 1 || (job >= 15 && job <= 21); }

// The element's own school gets +2 and its opposed schools are halved; no element
// halves every school. Schools at 0 stay at 0; a halved school keeps at least 1.
void apply_element(CharacterGrowthRecord& g, int element) {
    // Indexed by element number 1 to 6, with entry 0 unused. The loop below pairs element e with
    // the skill SKILL_FIRE - 1 + e, so elements and schools must be numbered in the same order.
    bool halve[7] = {};
    if (element == ELEMENT_NONE) {
        for (int e = 1; e <= 6; ++e) halve[e] = true;
    } else {
        switch (element) {
            case ELEMENT_FIRE: halve[2] = halve[3] = true; break;
            case ELEMENT_WATER: halve[1] = halve[4] = true; break;
            case ELEMENT_WIND: halve[1] = halve[4] = true; break;
            case ELEMENT_EARTH: halve[2] = halve[3] = true; break;
            case ELEMENT_LIGHT: halve[6] = true; break;
            case ELEMENT_DARK: halve[5] = true; break;
            default: return;  // an element outside the table changes nothing
        }
    }
    for (int e = 1; e <= 6; ++e) {
        int& level = g[SKILL_FIRE - 1 + e];
        if (level <= 0) continue;
        if (e == element) level += 2;
        // Integer halving with a floor of 1. For a fire character with 10 in the six schools, fire
        // becomes 12, water and wind become 5 and the others stay 10; a school at 1 stays at 1.
        if (halve[e]) level = level / 2 < 1 ? 1 : level / 2;
    }
}

// Picks the mastery art matching the highest combat skill and writes it to art slot 0. Evasion,
// defence and the trade skills do not compete.
void give_first_art(const CharacterGrowthRecord& g) {
    static constexpr int WALK[] = {W1, W2, W3, W4, W5, W6, W7, W8, MA, FI, WA, WI, EA, LI, DA};
    // The comparison is strict, so a tie goes to the skill that comes first in WALK: sword and
    // fire both at 500 gives the weapon mastery.
    int best = WALK[0];
    for (int s : WALK)
        if (g[s] > g[best]) best = s;
    // With no level in any of these skills, slot 0 is left as it was.
    if (g[best] <= 0) return;
    const int master = best <= W8   ? ART_WEAPON_MASTERY
                       : best == MA ? ART_UNARMED_MASTERY
                                    : ART_SCHOOL_MASTERY;
    // An art is spread over three parallel tables, name, description and record, so the three
    // copies belong together.
    std::memcpy(g_art_names[ROW][0], g_art_type_names[master], ART_NAME_BYTES);
    std::memcpy(g_art_descriptions[ROW][0], g_art_type_descriptions[master], ART_DESCRIPTION_BYTES);
    std::memcpy(&g_arts[ROW][0], &g_art_types[master], 160);
}

// Items of the weapon skills 1 .. 8.
constexpr int WEAPON_ITEM_TYPES[9] = {0, 1, 7, 11, 8, 10, 13, 12, 81};

// Growth codes that get the heavier choice: item type 3 instead of 6 in slot 1, and 2 instead of 5
// in slot 2 for level-10 jobs.
bool heavy_growth(int growth) { return growth == 1 || growth == 3 || growth == 5; }

// Stores the new item's row number, not its type. If creation yields no row, the slot keeps its
// previous content.
void equip_new_item(int slot, int item_type) {
    const int item = create_item(item_type, ROW, CREATE_ITEM_OWN);
    if (item > 0) g_characters[ROW].equipment[slot] = item;
}

// The first building (interior row) of the place whose building kind is one of kinds.
int first_building_of(int place, std::initializer_list<int> kinds) {
    // Searches in the order of the place's own building list, so the order of kinds has no
    // influence. A number below 1 ends the list, while one above INTERIOR_LAST is skipped and the
    // search goes on. 0 means nothing was found.
    if (place < 1 || place >= PLACE_INTERIOR_ROWS) return 0;
    for (int k = 0; k < PLACE_INTERIOR_LIMIT; ++k) {
        const int i = g_place_interiors[place][k];
        if (i < 1) break;
        if (i > INTERIOR_LAST) continue;
        for (int kind : kinds)
            if (g_interiors[i].building_kind == kind) return i;
    }
    return 0;
}

}  // namespace

int start_status_job(int status) {
    return STATUS_JOBS[status >= 0 && status < START_STATUS_COUNT ? status : 0];
}
int growth_menu_code(int growth_menu) {
    return GROWTH_CODES[growth_menu >= 0 && growth_menu < GROWTH_MENU_COUNT ? growth_menu : 0];
}

void update_job_from_settings(const ProtagonistSettings& settings) {
    CharacterRecord& ch = g_characters[ROW];
    const int job = start_status_job(settings.status);
    // Job 21 with growth code 1 and old low digits 0305 gives 21010305. Only the low four digits
    // survive from the old value.
    ch.job = job * 1000000 + growth_menu_code(settings.growth_menu) * 10000 + ch.job % 10000;
    if (job >= JOB_LORD && job <= JOB_SOLDIER) ch.job = set_hundreds_pair(ch.job, 1);
}

// Needs the final job and growth code in the row, so update_job_from_settings has to run before
// it.
void grant_starting_skills() {
    CharacterRecord& ch = g_characters[ROW];
    CharacterGrowthRecord& g = g_character_growth[ROW];
    const int job = character_job(ch);
    const int growth = character_growth_type(ch);
    // The steps below only add, so without this reset a second run would stack on the first.
    for (int k = 0; k <= SKILL_LAST; ++k) g[k] = 0;

    if (is_level_one_job(job)) {
        ch.level = 1;
        add_level_one_table(g, growth);
    } else if (is_level_ten_job(job)) {
        ch.level = 10;
        add_level_ten_table(g, growth);
    }

    // These trade skills come on top of the growth table. Job 2 with growth code 9 has smithing 4
    // + 4 = 8; a smithing talent makes it 11, stored as 1100 after scaling.
    switch (job) {
        case 2: add_skill(g, SKILL_SMITHING, 4), add_skill(g, SKILL_NEGOTIATION, 3); break;
        case 3: add_skill(g, SKILL_MEDICINE, 4), add_skill(g, SKILL_NEGOTIATION, 3); break;
        case 4: add_skill(g, SKILL_MAGIC, 4), add_skill(g, SKILL_NEGOTIATION, 3); break;
        case 5: add_skill(g, SKILL_NEGOTIATION, 7); break;
        case 6:
        case 9: add_skill(g, SKILL_COOKING, 4), add_skill(g, SKILL_NEGOTIATION, 3); break;
        case 11: add_skill(g, SKILL_COOKING, 7); break;
        default: break;
    }

    // A talent naming no skill counts as none.
    for (int talent : {millions_part(ch.talents), thousands_group(ch.talents), units_group(ch.talents)})
        if (talent > 0) add_skill(g, talent, 3);

    // Runs after the talents, so a talent in an opposed school is halved as well, and before the
    // scaling, so that + 2 means two whole levels and halving 3 gives 1, not 1.5.
    apply_element(g, ch.element);

    for (int k = SKILL_FIRST; k <= SKILL_LAST; ++k)
        if (g[k] > 0) g[k] *= 100;

    if (ch.level >= 10) give_first_art(g);
}

void grant_starting_equipment() {
    CharacterRecord& ch = g_characters[ROW];
    const CharacterGrowthRecord& g = g_character_growth[ROW];
    // 0 means no trained skill. A tie goes to the lower skill number. Martial arts takes part in
    // the comparison, and when it wins no weapon is created.
    int best = 0;
    for (int s = SKILL_SWORD; s <= SKILL_MARTIAL_ARTS; ++s)
        if (g[s] > 0 && (best == 0 || g[s] > g[best])) best = s;
    if (best >= SKILL_SWORD && best <= SKILL_GUN) equip_new_item(0, WEAPON_ITEM_TYPES[best]);

    const int growth = character_growth_type(ch);
    // Read back after the weapon step, because the shield depends on the kind of the item now in
    // slot 0.
    const int weapon = ch.equipment[0];
    if (weapon >= 1 && weapon <= ITEM_LAST_ROW && g[SKILL_DEFENCE] > 0) {
        const int kind = g_items[weapon].kind;
        if (kind == 1 || kind == 2 || kind == 12) equip_new_item(1, heavy_growth(growth) ? 3 : 6);
    }

    const int job = character_job(ch);
    // Only level-10 jobs get armour by growth code; any other job wears item type 27.
    equip_new_item(2, is_level_ten_job(job) ? (heavy_growth(growth) ? 2 : 5) : 27);
}

void place_protagonist() {
    CharacterRecord& ch = g_characters[ROW];
    // Taken from the home before a case below can move it into a building. place_ok guards the
    // writes to the area place table.
    const int place = get_location_place(ch.home);
    const bool place_ok = place >= 1 && place <= AREA_PLACE_LAST;
    switch (character_job(ch)) {
        case JOB_ADVENTURER: {
            const int building = first_building_of(place, {6, 14});
            note_home_changed();
            if (building > 0) ch.home = pick_random_interior_cell(ROW, building, 2);
            break;
        }
        case JOB_ARMS_SMITH:
        case JOB_APOTHECARY:
        case JOB_GENERAL_STORE:
        case JOB_MAGIC_SHOP: {
            const int job = character_job(ch);
            const int kind = job == JOB_ARMS_SMITH      ? 1
                             : job == JOB_APOTHECARY    ? 2
                             : job == JOB_GENERAL_STORE ? 4
                                                        : 3;
            const int building = first_building_of(place, {kind});
            if (building > 0) {
                // The shopkeeper becomes both ruler and lord of the building. If the place has no
                // building of the kind, home and ownership stay unchanged.
                g_interiors[building].ruler = ROW;
                g_interiors[building].lord = ROW;
                // Building row 120 gives 10000000 + 1200000 + 463 = 11200463, which is cell 463 of
                // that interior.
                ch.home = INTERIOR_CODE_BASE + building * 10000 + 463;
                note_home_changed();
            }
            break;
        }
        case JOB_LORD:
            if (place_ok) g_area_places[place].lord = ROW;
            break;
        case JOB_MONARCH:
            // A monarch holds the place in both roles, whereas a lord takes only the lord's field
            // and leaves the ruler alone.
            if (place_ok) g_area_places[place].ruler = ROW, g_area_places[place].lord = ROW;
            break;
        case JOB_OFFICER:
            // The rank number occupies the millions; the six digits below it are carried over.
            ch.rank = RANK_KNIGHT * 1000000 + ch.rank % 1000000;
            ch.merit_influence = 10000000;
            break;
        case JOB_SOLDIER:
            ch.rank = RANK_PRIVATE * 1000000 + ch.rank % 1000000;
            ch.merit_influence = 0;
            break;
        default: break;
    }
}

void clear_protagonist_relations() {
    for (int c = 2; c <= CHARACTER_LAST; ++c) {
        g_relations[ROW][c] = 0;
        g_relations[c][ROW] = 0;
    }
}

void delete_items_owned_by(int character) {
    // Scans the whole item table instead of a character's lists, so an item missing from them is
    // still found. Items with this owner in another kind of container are kept.
    for (int item = 1; item <= ITEM_LAST_ROW; ++item) {
        const ItemRecord& it = g_items[item];
        if (it.type <= 0 || it.owner != character) continue;
        const int kind = millions_part(it.container);
        if (kind == CONTAINER_OWN || kind == CONTAINER_SHARED_BAG || kind == CONTAINER_SHOP_STOCK ||
            kind == CONTAINER_PROVISIONS)
            delete_item(item);
    }
}

void apply_protagonist_settings(const ProtagonistSettings& settings) {
    // The skills read the job written here and the equipment reads the skill levels, so these
    // three calls must keep their order.
    update_job_from_settings(settings);
    grant_starting_skills();
    grant_starting_equipment();
    place_protagonist();
    clear_protagonist_relations();
    stamp_character_identity(ROW);
    // Taken after the changes above so that it records the character with job, skills, equipment
    // and identity in place.
    snapshot_character(ROW);
    const int kind = g_characters[ROW].kind;
    if (kind != CHARACTER_KIND_TEMPLATE && kind != CHARACTER_KIND_GARRISON) compute_derived_stats(ROW, 0);
}
