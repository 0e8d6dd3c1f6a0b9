// The rounds of unseen battles (BATTLE_MODE_UNSEEN): every fighting unit acts once a round,
// in order of initiative, and hits are resolved as in a shown battle without anything drawn.
#pragma once

constexpr int UNSEEN_TURN_ENTRIES = 50;
constexpr int UNSEEN_MAX_TURNS = 100;

// One entry of the turn list: the unit code (0 = empty entry), 1 once the unit acted this
// round, and its initiative.
struct TurnListEntry {
    int unit;
    int acted;
    int initiative;
};
static_assert(sizeof(TurnListEntry) == 12);

// The scratch record of one pass, owned by the caller of run_unseen_battle_pass. `order`
// lists the entries by initiative (the earlier entry first on a tie) once `ordered` is 1;
// build_turn_list clears it, and pick_unseen_actor sorts on its first call after that.
struct UnseenPassContext {
    TurnListEntry turns[UNSEEN_TURN_ENTRIES];
    int order[UNSEEN_TURN_ENTRIES];
    int ordered;
    int entries;
};
static_assert(sizeof(UnseenPassContext) == UNSEEN_TURN_ENTRIES * 16 + 8);

// UNSEEN_ACTION: what perform_unseen_action carries out.
constexpr int UNSEEN_ACTION_ATTACK = 0;
constexpr int UNSEEN_ACTION_HEAL_HP = 1;
constexpr int UNSEEN_ACTION_HEAL_MP = 2;
constexpr int UNSEEN_ACTION_HEAL_ST = 3;
constexpr int UNSEEN_ACTION_HEAL_AP = 4;
constexpr int UNSEEN_ACTION_REVIVE = 5;
constexpr int UNSEEN_ACTION_CURE = 6;
constexpr int UNSEEN_ACTION_BUFF = 7;
constexpr int UNSEEN_ACTION_DEBUFF = 8;

// One pass over g_current_battle: a round when the player is not in it, else up to 100
// turns; stops as soon as the battle is decided (BattleRecord.result set) or on quit.
void run_unseen_battle_pass(UnseenPassContext& context);
// Clears the 50 entries and lists every fighting unit (side0 then side1, slots in order)
// with a fresh initiative.
void build_turn_list(UnseenPassContext& context);
// The initiative of the character: Agi, x 70 % while slowed and x 130 % while hastened,
// plus a roll of 0..5.
int roll_initiative(int character);
// Lets the eligible unit with the highest initiative act (the earlier entry on a tie);
// 1 when nobody is left to act this round, else 0.
int pick_unseen_actor(UnseenPassContext& context);
// Round bookkeeping for every listed unit, with a new turn list.
void end_unseen_round(UnseenPassContext& context);
// Moves every fighting unit of a side one row class forward when its front row is empty.
void advance_rows();
// Carries out the action with the art in art_slot; 1 when it was carried out (its costs
// are then paid), 0 when it found no target.
int perform_unseen_action(UnseenPassContext& context, int actor_code, int art_slot, int action);
// One hit of the actor's art on the target (unit code).
void apply_unseen_hit(int target_code, UnseenPassContext& context, int actor_code, int art_slot);
// Lets reserves enter the side row of an unseen battle.
void bring_in_unseen_reserves(int side);
// Sets the row class (BattleUnitRecord.range_class) of a unit placed in an unseen battle:
// 1 for a ranged fighter, 2 for one who also has support arts, else 0.
void set_unit_range_class(int side, int slot);
