/*
 * Keeps several story facts in one int as decimal digit groups, read by division and remainder and
 * written by replacing a group with 1. The StoryFlag forms pass on to the index and group forms,
 * which check the index before touching g_story_flags.
 */
#include "talk/story_flags.h"

#include "state/digits.h"
#include "state/talk.h"

int story_flag_group(int index, int group) {
    if (index < 0 || index >= STORY_FLAG_INTS) return 0;
    const int v = g_story_flags[index];
    switch (group) {
        case STORY_GROUP_HIGH: return v / 10000;
        case STORY_GROUP_THOUSANDS: return v / 1000 % 10;
        case STORY_GROUP_HUNDREDS: return v / 100 % 10;
        case STORY_GROUP_TENS: return v / 10 % 10;
        case STORY_GROUP_UNITS: return v % 10;
        case STORY_GROUP_MILLIONS: return millions_part(v);
        case STORY_GROUP_TEN_THOUSANDS_PAIR: return ten_thousands_pair(v);
        default: return 0;
    }
}

int story_flag(StoryFlag flag) { return story_flag_group(flag.index, flag.group); }

// A group holding 2 is non-zero for story_flag but does not count as set here.
bool story_flag_set(StoryFlag flag) { return story_flag(flag) == 1; }

namespace {

// The value with one decimal digit (at `unit`) set to 1.
int with_digit_one(int v, int unit) { return v - v / unit % 10 * unit + unit; }

}  // namespace

void set_story_flag_group(int index, int group) {
    if (index < 0 || index >= STORY_FLAG_INTS) return;
    int& v = g_story_flags[index];
    switch (group) {
        // 20305 becomes 10000 + 305 = 10305. Millions are lost too, so an int using this group
        // cannot also hold the millions or pair groups.
        case STORY_GROUP_HIGH: v = 10000 + v % 10000; break;
        case STORY_GROUP_THOUSANDS: v = with_digit_one(v, 1000); break;
        // In 10305 the digit 3 goes out as 300 and 100 comes in, giving 10105.
        case STORY_GROUP_HUNDREDS: v = with_digit_one(v, 100); break;
        case STORY_GROUP_TENS: v = with_digit_one(v, 10); break;
        case STORY_GROUP_UNITS: v = with_digit_one(v, 1); break;
        case STORY_GROUP_MILLIONS: v = 1000000 + v % 1000000; break;
        case STORY_GROUP_TEN_THOUSANDS_PAIR: v = set_ten_thousands_pair(v, 1); break;
        default: break;
    }
}

void set_story_flag(StoryFlag flag) { set_story_flag_group(flag.index, flag.group); }
