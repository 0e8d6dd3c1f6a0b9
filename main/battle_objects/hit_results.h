// The display of a resolution's results: the walk over the rows of g_hit_results that
// gives every hit its reaction, status popups and damage numbers, and every miss or
// parry its sign. The effect scripts differ only in the look of that display and in
// the impacts they add to each hit; both are parameters here.
#pragma once

#include "battle_objects/script_steps.h"
#include "state/battle.h"

// How one script shows a result row.
struct HitResultLook {
    int motion = 1;      // the reaction's motion
    int delay = 0;       // the reaction's start frame
    int frames = -1;     // the reaction's frames; -1 the recoil frames of the hit
    int miss_delay = 0;  // the start frame of a miss sign or parry
    bool popups = true;  // status popups for a hit
    // The popups' point: the script row's point at the time of the display when
    // popups_at_row is set, else (popup_x, popup_y), where -1 takes the target's actor point.
    bool popups_at_row = false;
    int popup_x = -1;
    int popup_y = -1;
    int popup_mirror = 0;
    bool numbers = true;  // the damage numbers of a hit (white, mode 0)
    // The reaction then plays its plain pose (1): a recoil only, or any reaction.
    bool plain_recoil = false;
    bool plain_reaction = false;
    // Stop at the first row without a target (target 0, or below 0 too when this is set).
    bool stop_at_empty = false;
    bool stop_below_one = false;
};

// Shows result row h as script row `script_row`'s (its owner attacks, in its colour): a hit
// (1, 3, 5) gets the reaction, then the popups and numbers the look asks for; a miss or a
// parry its sign; any other row nothing. Returns the reaction row of a hit, else 0.
int show_hit_result(int script_row, int h, const HitResultLook& look);

// True when the walk over the result rows with this look stops before row h.
bool hit_results_end(const HitResultLook& look, int h);

// Every result row shown by show_hit_result with the one look.
void show_hit_results(int script_row, const HitResultLook& look);

// The same, with on_hit(h, look) called for each hit before its display: it adds the
// script's impacts and may change the look, which stays changed for the later rows.
template <class OnHit>
void show_hit_results(int script_row, HitResultLook& look, OnHit&& on_hit) {
    for (int h = 0; !hit_results_end(look, h); ++h) {
        if (is_shown_hit(g_hit_results[h].result)) on_hit(h, look);
        show_hit_result(script_row, h, look);
    }
}

// The walk for scripts that mark every resolved unit, struck or not: on_row(h, look) runs
// for each row with a target (rows of target 0 are passed over, or end the walk as the look
// says) before show_hit_result shows it.
template <class OnRow>
void show_targeted_results(int script_row, HitResultLook& look, OnRow&& on_row) {
    for (int h = 0; !hit_results_end(look, h); ++h) {
        if (g_hit_results[h].target == 0) continue;
        on_row(h, look);
        show_hit_result(script_row, h, look);
    }
}

// Every result row shown with the plain look (motion 1, popups at the script row in the
// mirror, numbers), the script row first moved onto each struck target's actor.
void show_results_at_targets(int script_row, int mirror);

// A support art's result row h: a success (result 1) gets the reaction and, when it
// heals, the green numbers; returns the reaction row, 0 for any other row.
int show_support_result(int script_row, int h);
