// The machinery shared by the indexes that find characters by one value of their row (the top
// place of the home, the master, the lender) without a walk over the whole character table:
// while a scope lives, the ids are kept sorted by that value, built at the first question after
// a reported write, and every listed id is checked against its live row before it is returned.
#pragma once

#include <algorithm>

#include "state/characters.h"

// The live scopes of one index and whether its lists are current. The lists are dropped when
// the first scope opens and when the last one closes (rows change unreported between scopes),
// and at every reported write; build_if_stale builds them again at the next question.
class IdListScopes {
  public:
    void open() {
        if (scopes_++ == 0) built_ = false;
    }
    void close() {
        if (--scopes_ == 0) built_ = false;
    }
    void note_changed() { built_ = false; }
    bool active() const { return scopes_ > 0; }

    // Calls build() when the lists are not current, and takes them as current after it.
    template <class Build>
    void build_if_stale(Build build) {
        if (built_) return;
        build();
        built_ = true;
    }

  private:
    int scopes_ = 0;
    bool built_ = false;
};

// The character ids 1 .. CHARACTER_LAST sorted by a key (a bucket from 0 to Buckets - 1), in id
// order within a bucket. One id (LeftOut, the unnamed officer whose row follows each lord who
// decides) is kept out of the lists and read at every question instead. The storage is fixed,
// so that an index is a plain global set up before the program starts.
template <int Buckets, int LeftOut>
class KeyedIdLists {
  public:
    // The bucket of character c for the next sort().
    void set_key(int c, int bucket) { key_[c] = bucket; }

    // Sorts the ids by the keys set (a counting sort).
    void sort() {
        std::fill(starts_, starts_ + Buckets + 1, 0);
        for (int c = 1; c <= CHARACTER_LAST; ++c)
            if (c != LeftOut) ++starts_[key_[c] + 1];
        for (int b = 0; b < Buckets; ++b) starts_[b + 1] += starts_[b];
        std::copy(starts_, starts_ + Buckets, next_);
        for (int c = 1; c <= CHARACTER_LAST; ++c)
            if (c != LeftOut) ids_[next_[key_[c]]++] = c;
    }

    // The first id after `after` listed in `bucket` for which matches(id) holds, or the left-out
    // id when it comes before that one and matches; 0 when none. A listed id whose row has
    // changed since the sort is passed over by `matches`; one that has come to this bucket since
    // must have been reported, so that the lists were sorted again.
    template <class Matches>
    int next_after(int bucket, int after, Matches matches) const {
        const int* first = ids_ + starts_[bucket];
        const int* last = ids_ + starts_[bucket + 1];
        int found = 0;
        for (const int* p = std::upper_bound(first, last, after); p != last; ++p) {
            if (matches(*p)) {
                found = *p;
                break;
            }
        }
        if (LeftOut > after && (found == 0 || LeftOut < found) && matches(LeftOut)) found = LeftOut;
        return found;
    }

  private:
    int starts_[Buckets + 1];  // where each bucket begins in ids_
    int ids_[CHARACTER_LAST];
    int key_[CHARACTER_LAST + 1];  // indexed by id
    int next_[Buckets];            // the sort's fill position in each bucket
};

// The first character after `after` (ids up to CHARACTER_LAST, in id order) for which
// matches(id) holds, by a walk over the table; 0 when none. The answer the lists must give.
template <class Matches>
int walk_ids_after(int after, Matches matches) {
    for (int c = after + 1; c <= CHARACTER_LAST; ++c)
        if (matches(c)) return c;
    return 0;
}
