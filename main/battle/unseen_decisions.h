// What a unit does on its turn in an unseen battle: recover, revive, cure or strengthen its
// own side, weaken or attack the enemy, each with the best art it can pay for.
#pragma once

struct UnseenPassContext;

// Chooser groups of choose_unseen_status_support and score_support_code.
constexpr int UNSEEN_GROUP_CURE = 0;
constexpr int UNSEEN_GROUP_BUFF = 1;
constexpr int UNSEEN_GROUP_DEBUFF = 2;

// Recovery kinds of choose_unseen_recovery.
constexpr int UNSEEN_RECOVER_HP = 0;
constexpr int UNSEEN_RECOVER_MP = 1;
constexpr int UNSEEN_RECOVER_ST = 2;
constexpr int UNSEEN_RECOVER_AP = 3;

// The turn of the unit (unit code): flight first, then the support and attack choosers.
void decide_unseen_action(UnseenPassContext& context, int unit_code);
// 1 when an attack was carried out (or tried), 0 when the unit has no usable attack art.
int choose_unseen_attack(UnseenPassContext& context, int unit_code);
// kind UNSEEN_RECOVER_*; 1 when a recovery was carried out.
int choose_unseen_recovery(UnseenPassContext& context, int unit_code, int kind);
// 1 when a revive was carried out.
int choose_unseen_revive(UnseenPassContext& context, int unit_code);
// group UNSEEN_GROUP_*; 1 when the action was carried out.
int choose_unseen_status_support(UnseenPassContext& context, int unit_code, int group);
// The usefulness of the support code at code_index (0..2, 3 the fourth code) of the art
// over the side the group looks at; 0 when the code does not belong to the group.
int score_support_code(int unit_code, int art_slot, int code_index, int group);
