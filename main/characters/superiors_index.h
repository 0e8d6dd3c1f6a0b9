// Characters by master and by lender without a walk over the whole character table: while the
// world tick runs, the ids are kept sorted by the two halves of their superiors field, so that the
// searches for one lord's vassals and lent aides read only the rows that may match.
#pragma once

// While one of these lives (the world tick and a lord's role turn hold one), next_of_master
// and next_of_lender answer from lists built at their first call. Every write of a
// character's superiors field made while a scope lives must be followed by
// note_superiors_changed(), which makes the next call build the lists again, so the answer is
// always that of a walk over the table. The unnamed officer (OFFICER_STAND_IN_ID) answers to
// each lord who decides in turn; his row is read at every question, and his writes need no
// report.
struct SuperiorsIndexScope {
    SuperiorsIndexScope();
    ~SuperiorsIndexScope();
    SuperiorsIndexScope(const SuperiorsIndexScope&) = delete;
    SuperiorsIndexScope& operator=(const SuperiorsIndexScope&) = delete;
};

// A character's superiors field was written: the lists are built again when next asked.
void note_superiors_changed();

// The first character after `after` (ids 1 .. CHARACTER_LAST, in id order) whose master
// (character_master) is `master`, 0 when none. Inside a scope from the lists, outside (and for
// a master that is no character id, such as 0) by a walk over the table; the answer is the
// same.
int next_of_master(int master, int after);

// As next_of_master for the lender (character_direct_superior).
int next_of_lender(int lender, int after);
