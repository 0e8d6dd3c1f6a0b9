// The jobs of unnamed officers: orders left to "士官某" run as rows of g_officer_jobs and
// complete after OFFICER_JOB_TICKS world ticks.
#pragma once

constexpr int OFFICER_JOB_RECRUIT = 15;
constexpr int OFFICER_JOB_DIPLOMACY_FIRST = 20;  // 20..25: diplomacy, proposal = kind - 20
constexpr int OFFICER_JOB_DIPLOMACY_LAST = 29;
constexpr int OFFICER_ORDER_COUNT_MAX = 5;

// A new job in the first free row 1..999, taking one order of the place; 0 when the table is
// full or an argument is out of range (nothing is taken then).
int create_officer_job(int giver, int place, int target, int kind, int gift);
// One world tick of every running job.
void run_officer_jobs();
// The outcome of a finished diplomacy job.
void complete_officer_diplomacy(int row);
