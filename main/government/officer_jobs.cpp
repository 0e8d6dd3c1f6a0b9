#include "government/officer_jobs.h"

// Weak bodies: the owning code's own definitions replace them at link time.

// PLACEHOLDER: advances every officer job; nothing yet.
void run_officer_jobs() {}
