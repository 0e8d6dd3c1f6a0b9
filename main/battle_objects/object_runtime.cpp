/*
 * Runs the active rows of g_battle_objects and sends each to the handler of its type.
 * run_object_layer or run_layer0_by_depth picks the rows, run_object passes each to a switch
 * chosen by type range, and the switch calls the handler. The ran flag is shared by all layers but
 * cleared only by the logic layer, so that layer has to run first in a frame, or rows of the
 * others stay marked from the frame before. Small helpers count delay, sound and lifetime, and
 * run_unhandled_object takes types without a case so that a unit's action still finishes.
 */
#include "battle_objects/object_runtime.h"

#include "battle/art_execution.h"
#include "battle_objects/art_scripts.h"
#include "battle_objects/reaction_types.h"
#include "battle_objects/caption_banner.h"
#include "battle_objects/grand_art.h"
#include "battle_objects/object_types_100_109.h"
#include "battle_objects/object_types_130_135.h"
#include "battle_objects/object_types_155_158.h"
#include "battle_objects/particle.h"
#include "battle_objects/projectile_scripts.h"
#include "battle_objects/reaction_types.h"
#include "battle_objects/support_scripts.h"
#include "battle_objects/unit_actor.h"
#include "battle_objects/unit_entry.h"
#include "battle_objects/object_types_22_27.h"
#include "battle_objects/object_types_4_19.h"
#include "battle_objects/weapon_strike.h"
// art scripts 62 .. 99
#include "battle_objects/art_timelines.h"
#include "battle_objects/launcher_arts.h"
#include "battle_objects/strike_arts_62_99.h"
#include "battle_objects/strike_launchers.h"
#include "kit/kit.h"
#include "shell/sound_effects.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/digits.h"
// art scripts 110 .. 129, 136 and 161 .. 166
#include "battle_objects/melee_timelines.h"
#include "battle_objects/object_types_110_128.h"
#include "battle_objects/strike_arts_161_166.h"
#include "battle_objects/object_types_215_237.h"
// shooting arts 137 .. 154 and the timelines 144, 152, 167
#include "battle_objects/shooting_arts_137_143.h"
#include "battle_objects/shooting_arts_146_154.h"
#include "battle_objects/shooting_timelines.h"
// art scripts 168 .. 190
#include "battle_objects/object_types_168_182.h"
#include "battle_objects/object_types_183_190.h"
#include "battle_objects/object_types_191_214.h"
#include "battle_objects/object_types_199_214.h"

namespace {

constexpr int SOUND_EFFECT_LAST = 132;
constexpr int FALLBACK_RESOLVE_FRAME = 20;
constexpr int ACTION_HOLD_WAIT = 30;
// A vanish row that starts at frame 0 counts to 1, 2 and 3 and is freed in its third unfrozen run.
constexpr int VANISH_LAST_FRAME = 2;

bool is_runnable_row(int row) { return row >= 1 && row < BATTLE_OBJECT_ROWS; }

// One scan of a layer in row order; the number of rows run.
int scan_layer(int layer) {
    int ran = 0;
    // The table is read live: a row that a handler fills further on runs in this same scan, while
    // one filled at a lower number has to wait for another scan. Row 0 is not run.
    for (int row = 1; row < BATTLE_OBJECT_ROWS; ++row) {
        const BattleObjectRecord& o = g_battle_objects[row];
        if (o.type > 0 && o.layer == layer && o.ran == 0) {
            run_object(row);
            ++ran;
        }
    }
    return ran;
}

}  // namespace

// Called with the row number just before the handler, for rows in use only; nullptr switches it
// off.
void (*g_object_run_trace)(int row) = nullptr;

// The brightness is global drawing state and tints whatever is drawn next, so run_object sets it
// back to full after each handler.
void set_object_brightness(int colour) {
    SetDrawBright(colour_red(colour), colour_green(colour), colour_blue(colour));
}

void run_object_layer(int layer) {
    // These layers get one scan and no clearing of ran, so a second call in the same frame runs
    // only rows that are not yet marked.
    if (layer != EFFECT_LAYER_LOGIC) {
        scan_layer(layer);
        return;
    }
    // The flag is cleared for the whole table, not just this layer. A second call in one frame
    // would therefore let rows of every layer run again.
    for (BattleObjectRecord& o : g_battle_objects) o.ran = 0;
    // A logic handler can fill a row that the scan has already passed, and the next pass picks it
    // up in the same frame. A pass that runs nothing ends the loop; the limit stops rows that keep
    // creating rows, and those left over wait for the next frame.
    for (int pass = 0; pass < BATTLE_OBJECT_LAYER1_PASSES; ++pass)
        if (scan_layer(layer) == 0) break;
}

// Runs the actor layer from the smallest y to the largest, so that what a lower figure draws
// covers the figures behind it.
void run_layer0_by_depth() {
    // The depth order is taken once, when the rows are collected: layer-0 handlers change
    // only their own rows, so the y of the rows still waiting stays as it was sorted.
    int rows[BATTLE_OBJECT_LAYER0_LIMIT];
    int ys[BATTLE_OBJECT_LAYER0_LIMIT];
    int count = 0;
    // The count test keeps both arrays in bounds: once BATTLE_OBJECT_LAYER0_LIMIT rows are
    // collected, higher row numbers are left out of this call.
    for (int row = 1; row < BATTLE_OBJECT_ROWS && count < BATTLE_OBJECT_LAYER0_LIMIT; ++row) {
        const BattleObjectRecord& o = g_battle_objects[row];
        if (o.type <= 0 || o.layer != EFFECT_LAYER_ACTORS) continue;
        // Insertion by y behind every row of the same y: equal depths keep row order.
        int k = count++;
        // With 100 and 140 stored, a new y of 120 moves 140 up and takes the middle slot. The test
        // is strict, so a second 100 stops behind the first.
        for (; k > 0 && ys[k - 1] > o.y; --k) {
            rows[k] = rows[k - 1];
            ys[k] = ys[k - 1];
        }
        rows[k] = row;
        ys[k] = o.y;
    }
    // A row freed since it was collected may still have ran at 0, but run_object then finds no
    // positive type and calls no handler.
    for (int k = 0; k < count; ++k)
        if (g_battle_objects[rows[k]].ran == 0) run_object(rows[k]);
}

// o refers to the live record, so the type is read again before each range test. If a handler
// changes its row to a type in a higher range, the new handler runs in this same call; a change to
// a lower or the same range waits for a later frame.
void run_object(int row) {
    if (!is_runnable_row(row)) return;
    BattleObjectRecord& o = g_battle_objects[row];
    if (o.type > 0 && g_object_run_trace != nullptr) g_object_run_trace(row);
    if (o.type > 0 && o.type < 100) dispatch_object_types_1_99(row);
    if (o.type >= 100 && o.type <= 199) dispatch_object_types_100_199(row);
    if (o.type >= 200) dispatch_object_types_200_237(row);
    SetDrawBright(255, 255, 255);
    // A row that freed itself is left unmarked, so the flag does not hold back an object that
    // takes the same row later in the frame.
    if (o.type > 0) o.ran = 1;
}

// Named constants and plain numbers share one switch, so a new type must not repeat the value of a
// named one: equal case values do not compile. The order of the cases has no effect.
void dispatch_object_types_1_99(int row) {
    switch (g_battle_objects[row].type) {
        case OBJECT_TYPE_ACTOR: run_unit_actor(row); break;
        case OBJECT_TYPE_PARTICLE: run_particle(row); break;
        case OBJECT_TYPE_CAPTION_BANNER: run_caption_banner(row); break;
        case 3: run_weapon_strike(row); break;
        case 4: run_phased_picture(row); break;
        case 5: run_hit_recoil(row); break;
        case 6: run_floating_number(row); break;
        case 7: run_dodge(row); break;
        case 8: run_miss_sign(row); break;
        case 9: run_block(row); break;
        case 10: run_parry(row); break;
        case 11: run_multi_bolt_art(row); break;
        case 12: run_multi_bolt_hit(row); break;
        case 13: run_unit_step(row); break;
        case 14: run_box_overlay(row); break;
        case 15: run_swing_pose(row); break;
        case 16: run_power_flash(row); break;
        case 18: run_weapon_art(row); break;
        case 19: run_status_popup(row); break;
        case 22: run_attack_pose(row); break;
        case 23: run_animated_sprite(row); break;
        case 24: run_hold_flag(row); break;
        case 25: run_screen_tint(row); break;
        case 26: run_side_ring_burst(row); break;
        case 27: run_damage_digits(row); break;
        // Art scripts of the multi-hit pairs and the weapon swing.
        case 20: run_multi_hit_art_start(row); break;
        case 21: run_multi_hit_art_hit(row); break;
        case 38: run_multi_hit_art_start_b(row); break;
        case 39: run_art_hit(row); break;
        case 40: run_weapon_swing(row); break;
        case 41: run_art_start_41(row); break;
        case 42: run_art_hit_42(row); break;
        case 43: run_art_start_43(row); break;
        case 44: run_art_hit_44(row); break;
        // Support, item and spell scripts, the grand art and the projectile scripts.
        case 45: run_art_start_45(row); break;
        case 46: run_support_hit_46(row); break;
        case 47: run_item_art_start_47(row); break;
        case 48: run_item_art_hit_48(row); break;
        case 49: run_item_use_49(row); break;
        case 50: run_item_icon_50(row); break;
        case 51: run_support_pillar_51(row); break;
        case 52: run_support_sparkle_52(row); break;
        case 53: run_magic_start_53(row); break;
        case 54: run_magic_pillar_hit_54(row); break;
        case 55: run_magic_start_55(row); break;
        case 56: run_magic_nova_hit_56(row); break;
        case 57: run_grand_art_57(row); break;
        case 58: run_power_burst(row); break;
        case 59: run_homing_bolt_59(row); break;
        case 60: run_projectile_start_60(row); break;
        case 61: run_projectile_61(row); break;
        // Art scripts 62 .. 99: single strikes, launchers and their projectiles and
        // strikes, and the long timelines.
        case 62: run_single_strike_62(row); break;
        case 63: run_single_strike_63(row); break;
        case 64: run_rising_burst_64(row); break;
        case 65: run_light_pillar_65(row); break;
        case 66: run_volley_launcher_66(row); break;
        case 67: run_bolt_projectile_67(row); break;
        case 68: run_single_strike_68(row); break;
        case 69: run_blade_launcher_69(row); break;
        case 70: run_falling_blade_70(row); break;
        case 71: run_sweep_launcher_71(row); break;
        case 72: run_sweep_72(row); break;
        case 73: run_thunderstorm_73(row); break;
        case 74: run_rain_launcher_74(row); break;
        case 75: run_rain_cloud_75(row); break;
        case 76: run_drop_76(row); break;
        case 77: run_orb_launcher_77(row); break;
        case 78: run_falling_orb_78(row); break;
        case 79: run_rock_pillars_79(row); break;
        case 80: run_star_launcher_80(row); break;
        case 81: run_star_burst_81(row); break;
        case 82: run_shot_launcher_82(row); break;
        case 83: run_shot_83(row); break;
        case 84: run_single_strike_84(row); break;
        case 85: run_faded_unit_return_85(row); break;
        case 86: run_blade_rain_86(row); break;
        case 87: run_blade_trace_87(row); break;
        case 88: run_wave_launcher_88(row); break;
        case 89: run_wave_89(row); break;
        case 90: run_quick_strike_90(row); break;
        case 91: run_drain_launcher_91(row); break;
        case 92: run_drain_92(row); break;
        case 93: run_homing_orb_93(row); break;
        case 94: run_quick_strike_94(row); break;
        case 95: run_volley_launcher_95(row); break;
        case 96: run_volley_shot_96(row); break;
        case 97: run_charged_beams_97(row); break;
        case 98: run_throw_launcher_98(row); break;
        case 99: run_thrown_projectile_99(row); break;
        // Reaction and prompt types.
        case OBJECT_TYPE_ACTOR_TINT: run_actor_tint(row); break;
        // Some constants here are named unlike their handlers, such as OBJECT_TYPE_FALL with
        // run_element_aura_charge, so look up what a type runs in this table and not by its name.
        case OBJECT_TYPE_ORBIT: run_lunge_afterimages(row); break;
        case OBJECT_TYPE_FALL: run_element_aura_charge(row); break;
        case OBJECT_TYPE_KNOCK_BACK: run_knock_back(row); break;
        case OBJECT_TYPE_GUARD_BREAK: run_block_break(row); break;
        case OBJECT_TYPE_BALLOON: run_speech_balloon(row); break;
        case OBJECT_TYPE_COUNTER_PROMPT: run_counter_prompt(row); break;
        case OBJECT_TYPE_HIT_STOP: run_hit_stop(row); break;
        case OBJECT_TYPE_BUTTON: run_button_prompt(row); break;
        default:
            if (g_battle_objects[row].type > 0) run_unhandled_object(row);
            break;
    }
}

void dispatch_object_types_100_199(int row) {
    BattleObjectRecord& o = g_battle_objects[row];
    switch (o.type) {
        case 155: run_unit_withdraw(row); break;
        case 156: run_selection_marker(row); break;
        case 157: run_dark_flash(row); break;
        case 158: run_light_pillar(row); break;
        case OBJECT_TYPE_VANISH:
            // This type is handled in place: the row draws nothing and just holds its slot until
            // the count runs out. Freezing stops the count.
            if (o.frozen == 0) ++o.frame;
            if (o.frame > VANISH_LAST_FRAME) o.type = 0;
            break;
        // The art scripts of types 100 to 199.
        case 100: run_object_type_100(row); break;
        case 101: run_object_type_101(row); break;
        case 102: run_object_type_102(row); break;
        case 103: run_object_type_103(row); break;
        case 104: run_object_type_104(row); break;
        case 105: run_object_type_105(row); break;
        case 106: run_object_type_106(row); break;
        case 107: run_object_type_107(row); break;
        case 108: run_object_type_108(row); break;
        case 109: run_object_type_109(row); break;
        // Starts, hits, the thrown weapon and the waves of 110 .. 128, the full timelines
        // 116, 122, 129 and 136, and the fixed-frame strikes 161 .. 166.
        case 110: run_object_type_110(row); break;
        case 111: run_object_type_111(row); break;
        case 112: run_object_type_112(row); break;
        case 113: run_object_type_113(row); break;
        case 114: run_object_type_114(row); break;
        case 115: run_object_type_115(row); break;
        // The timelines 116, 122, 129 and 136 finish inside their own handlers. A row stopped
        // early does not get that far, so code that stops one needs clean_up_melee_timeline from
        // their header.
        case 116: run_object_type_116(row); break;
        case 117: run_object_type_117(row); break;
        case 118: run_object_type_118(row); break;
        case 119: run_object_type_119(row); break;
        case 120: run_object_type_120(row); break;
        case 121: run_object_type_121(row); break;
        case 122: run_object_type_122(row); break;
        case 123: run_object_type_123(row); break;
        case 124: run_object_type_124(row); break;
        case 125: run_object_type_125(row); break;
        case 126: run_object_type_126(row); break;
        case 127: run_object_type_127(row); break;
        case 128: run_object_type_128(row); break;
        case 129: run_object_type_129(row); break;
        case 136: run_object_type_136(row); break;
        case 161: run_object_type_161(row); break;
        case 162: run_object_type_162(row); break;
        case 163: run_object_type_163(row); break;
        case 164: run_object_type_164(row); break;
        case 165: run_object_type_165(row); break;
        case 166: run_object_type_166(row); break;
        case 130: run_object_type_130(row); break;
        case 131: run_object_type_131(row); break;
        case 132: run_object_type_132(row); break;
        case 133: run_object_type_133(row); break;
        case 134: run_object_type_134(row); break;
        case 135: run_object_type_135(row); break;
        case 159: run_object_type_159(row); break;
        // The shooting arts 137 .. 154 and the timelines 144, 145, 152 and 167.
        case 137: run_object_type_137(row); break;
        case 138: run_object_type_138(row); break;
        case 139: run_object_type_139(row); break;
        case 140: run_object_type_140(row); break;
        case 141: run_object_type_141(row); break;
        case 142: run_object_type_142(row); break;
        case 143: run_object_type_143(row); break;
        case 144: run_object_type_144(row); break;
        case 145: run_object_type_145(row); break;
        case 146: run_object_type_146(row); break;
        case 147: run_object_type_147(row); break;
        case 148: run_object_type_148(row); break;
        case 149: run_object_type_149(row); break;
        case 150: run_object_type_150(row); break;
        case 151: run_object_type_151(row); break;
        case 152: run_object_type_152(row); break;
        case 153: run_object_type_153(row); break;
        case 154: run_object_type_154(row); break;
        case 167: run_object_type_167(row); break;
        // The taunt, thrown, dark-screen and interval arts 168 .. 182.
        case 168: run_object_type_168(row); break;
        case 169: run_object_type_169(row); break;
        case 170: run_object_type_170(row); break;
        case 171: run_object_type_171(row); break;
        case 172: run_object_type_172(row); break;
        case 173: run_object_type_173(row); break;
        case 174: run_object_type_174(row); break;
        case 175: run_object_type_175(row); break;
        case 176: run_object_type_176(row); break;
        case 177: run_object_type_177(row); break;
        case 178: run_object_type_178(row); break;
        case 179: run_object_type_179(row); break;
        case 180: run_object_type_180(row); break;
        case 181: run_object_type_181(row); break;
        case 182: run_object_type_182(row); break;
        case 183: run_object_type_183(row); break;
        case 184: run_object_type_184(row); break;
        case 185: run_object_type_185(row); break;
        case 186: run_object_type_186(row); break;
        case 187: run_object_type_187(row); break;
        case 188: run_object_type_188(row); break;
        case 189: run_object_type_189(row); break;
        case 190: run_object_type_190(row); break;
        case 191: run_object_type_191(row); break;
        case 192: run_object_type_192(row); break;
        case 193: run_object_type_193(row); break;
        case 196: run_object_type_196(row); break;
        case 197: run_object_type_197(row); break;
        case 198: run_object_type_198(row); break;
        case 199: run_object_type_199(row); break;
        case 194: run_object_type_194(row); break;
        case 195: run_object_type_195(row); break;
        // Unlike the switch for types 1 to 99, this one does not test for a free row; the range
        // test in run_object rules that out, and a direct caller has to do the same.
        default: run_unhandled_object(row); break;
    }
}

void dispatch_object_types_200_237(int row) {
    const int type = g_battle_objects[row].type;
    // The art scripts of types 215 .. 237.
    if (type >= 215 && type <= 237) {
        // This return comes before the switch, so a new type from 215 to 237 belongs in the other
        // dispatcher; a case added below would not be reached.
        dispatch_object_types_215_237(row);
        return;
    }
    switch (type) {
        case 200: run_object_type_200(row); break;
        case 201: run_object_type_201(row); break;
        case 202: run_object_type_202(row); break;
        case 203: run_object_type_203(row); break;
        case 204: run_object_type_204(row); break;
        case 205: run_object_type_205(row); break;
        case 206: run_object_type_206(row); break;
        case 207: run_object_type_207(row); break;
        case 208: run_object_type_208(row); break;
        case 209: run_object_type_209(row); break;
        case 210: run_object_type_210(row); break;
        case 211: run_object_type_211(row); break;
        case 212: run_object_type_212(row); break;
        case 213: run_object_type_213(row); break;
        case 214: run_object_type_214(row); break;
        // run_object sends every type from 200 up, so numbers above 237 end here as well.
        default: run_unhandled_object(row); break;
    }
}

// A negative start frame is a delay. From -3, three calls return true while the frame climbs to 0,
// and the fourth returns false with frame 0 still to be handled. The caller should leave at once
// on true, as run_unhandled_object does. A frozen row goes on waiting without counting.
bool wait_object_delay(BattleObjectRecord& o) {
    if (o.frame >= 0) return false;
    if (o.frozen == 0) ++o.frame;
    return true;
}

// Frame 0 lasts for one unfrozen call, so the sound starts once, provided this runs before
// end_object_frame moves the count on. Numbers outside 1 to SOUND_EFFECT_LAST are silent, so 0
// means no sound.
void play_object_sound(const BattleObjectRecord& o) {
    if (o.frame != 0 || o.frozen != 0) return;
    if (o.sound < 1 || o.sound > SOUND_EFFECT_LAST) return;
    play_se(o.sound, 1);
}

// With lifetime 5 and a start at frame 0, the row handles frames 0 to 4 and is freed at the end of
// the fifth call. BATTLE_OBJECT_PERMANENT gets no special treatment here, so callers sort such
// rows out first.
void end_object_frame(BattleObjectRecord& o) {
    if (o.frozen == 0) ++o.frame;
    if (o.frame >= o.lifetime) o.type = 0;
}

// Stands in for a missing handler. A row whose number its owner holds in action_object resolves
// the art after a short count; another row merely ages, and a permanent one is left alone.
void run_unhandled_object(int row) {
    if (!is_runnable_row(row)) return;
    BattleObjectRecord& o = g_battle_objects[row];
    BattleUnitRecord* unit = find_battle_unit(o.owner);
    if (unit == nullptr || unit->action_object != row) {
        if (o.lifetime == BATTLE_OBJECT_PERMANENT) return;
        end_object_frame(o);
        return;
    }
    // The delay is used up first, so the count to FALLBACK_RESOLVE_FRAME starts at 0. A frozen row
    // stops at the next line, before the unit's wait is renewed.
    if (wait_object_delay(o)) return;
    if (o.frozen != 0) return;
    unit->wait_counter = ACTION_HOLD_WAIT;
    // Frames 0 to 19 only count; the twenty-first unfrozen call finds frame 20 and resolves.
    if (o.frame >= FALLBACK_RESOLVE_FRAME) {
        // A target outside the grid skips the art, yet the lines below still end the action, so
        // the owner is not left with it open.
        if (o.target >= 0 && o.target < BATTLE_GRID_CELLS)
            execute_art(o.owner, o.target, o.art_slot, 0, o.chain_state);
        // Written after execute_art, so whatever that call leaves in these fields is overwritten
        // and the chain closes together with the action.
        unit->chain_window = 0;
        unit->chain_ring = 0;
        unit->action_done = 1;
        // Freeing the row prevents a second resolve: the frame still stands at the limit, so
        // another call would come straight back to this branch.
        o.type = 0;
        return;
    }
    ++o.frame;
}
