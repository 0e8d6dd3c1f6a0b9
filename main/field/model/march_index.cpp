#include "field/model/march_index.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "state/characters.h"

bool g_march_index_verify = false;

namespace {

int g_scopes = 0;
bool g_built = false;

// The listed ids in ascending order, and a flag per row for whether it is listed.
std::vector<int> g_ids;
bool g_listed[CHARACTER_ROWS];

bool marching(int c) { return character_march_kind(g_characters[c]) > 0; }

void build() {
    g_ids.clear();
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        g_listed[c] = marching(c);
        if (g_listed[c]) g_ids.push_back(c);
    }
    g_built = true;
}

int walk(int after) {
    for (int c = after + 1; c <= CHARACTER_LAST; ++c)
        if (marching(c)) return c;
    return 0;
}

int from_list(int after) {
    if (!g_built) build();
    auto p = std::upper_bound(g_ids.begin(), g_ids.end(), after);
    // A listed row whose march has ended since leaves the list; should it march again, the
    // start is reported and it comes back.
    while (p != g_ids.end()) {
        if (marching(*p)) return *p;
        g_listed[*p] = false;
        p = g_ids.erase(p);
    }
    return 0;
}

}  // namespace

MarchIndexScope::MarchIndexScope() { ++g_scopes; }

MarchIndexScope::~MarchIndexScope() { --g_scopes; }

void note_march_started(int character) {
    // Until the list is built it holds nothing to add to: the build reads every row.
    if (!g_built || !is_character_id(character) || g_listed[character] || !marching(character)) return;
    g_ids.insert(std::upper_bound(g_ids.begin(), g_ids.end(), character), character);
    g_listed[character] = true;
}

void note_march_rows_replaced() { g_built = false; }

int next_marching(int after) {
    if (after < 0) after = 0;
    if (g_scopes <= 0) return walk(after);
    const int found = from_list(after);
    if (g_march_index_verify) {
        const int walked = walk(after);
        if (walked != found) {
            std::fprintf(stderr,
                         "march index: after %d the list gives %d, the table holds %d (a march started "
                         "without note_march_started)\n",
                         after, found, walked);
            std::abort();
        }
    }
    return found;
}
