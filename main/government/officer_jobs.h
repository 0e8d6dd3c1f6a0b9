// The jobs of unnamed officers.
#pragma once

// advances every officer job; nothing yet.
void run_officer_jobs();
