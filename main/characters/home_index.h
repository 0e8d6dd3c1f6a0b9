// Characters by the place of their home without a walk over the whole character table: while
// a scope lives (the world tick and a lord's role turn hold one), the ids are kept sorted by the
// top place of their home, so that the search for the people homed in one place reads only the
// rows that may match.
#pragma once

// While one of these lives, next_homed_in_place answers from lists built at its first call.
// Every write of a character's home made while a scope lives must be followed by
// note_home_changed(), which makes the next call build the lists again. A listed id is checked
// against its live row before it is returned, so a row cleared without a report (an erased
// character) is passed over; the unnamed officer (OFFICER_STAND_IN_ID), whose home follows each
// lord who decides, is read at every question.
struct HomeIndexScope {
    HomeIndexScope();
    ~HomeIndexScope();
    HomeIndexScope(const HomeIndexScope&) = delete;
    HomeIndexScope& operator=(const HomeIndexScope&) = delete;
};

// A character's home was written (or a whole row copied): the lists are built again when next
// asked.
void note_home_changed();

// The first character after `after` (ids 1 .. CHARACTER_LAST, in id order) whose home lies in
// area place `place` (get_location_place of the home), 0 when none. Inside a scope from the
// lists, outside (and for a place that is no area place row) by a walk over the table; the
// answer is the same.
int next_homed_in_place(int place, int after);

// When set, every answer given from the lists is compared with the walk's, and a difference
// stops the program with a message naming the place and the two ids: the replay check runs
// with it, so a home written without a report shows at once.
extern bool g_home_index_verify;
