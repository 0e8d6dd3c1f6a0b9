// The characters on a march without a walk over the whole character table: the search for
// hostile columns near a place (a lord's sortie and relief decisions, several in one turn)
// reads only the rows that may be marching.
#pragma once

// While one of these lives (the world tick and a lord's role turn hold one), next_marching
// answers from a list of ids kept from scope to scope. The list holds every row whose march
// kind (character_march_kind) has been above 0 since it was built, and each listed row is
// checked live before it is returned, so a march that ends needs no report (the row leaves
// the list when next passed over). Every write that may start a march must be followed by
// note_march_started(); whatever replaces the character table whole (loading a game, a new
// world) calls note_march_rows_replaced(), and the list is built again when next asked.
struct MarchIndexScope {
    MarchIndexScope();
    ~MarchIndexScope();
    MarchIndexScope(const MarchIndexScope&) = delete;
    MarchIndexScope& operator=(const MarchIndexScope&) = delete;
};

// The character's march state was written (or his whole row copied): when his row now
// marches, he joins the list. Ids outside the table are ignored.
void note_march_started(int character);

// The character table was replaced or cleared wholesale: the list is built again when next
// asked.
void note_march_rows_replaced();

// The first character after `after` (ids 1 .. CHARACTER_LAST, in id order) whose march kind is
// above 0, 0 when none. Inside a scope from the list, outside by a walk over the table; the
// answer is the same.
int next_marching(int after);

// When set, every answer given from the list is compared with the walk's, and a difference
// stops the program with a message naming the two ids: the replay check runs with it, so a
// march started without a report shows at once.
extern bool g_march_index_verify;
