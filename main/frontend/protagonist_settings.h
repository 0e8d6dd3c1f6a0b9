// Turning the edited protagonist in SCRATCH_CHARACTER (row 1499) into a ready
// character: job and growth from the settings screen's two choices, starting skills
// and first art, starting equipment, the post or building of the starting status,
// no relations, a new identity and the snapshot of the character as made.
#pragma once

// The two choices the settings screen keeps of its own.
struct ProtagonistSettings {
    int status = 0;       // starting status 0 .. 8 ("冒険者" .. "魔法屋")
    int growth_menu = 0;  // growth menu index 0 .. 11 ("普通" .. "盗賊")
};

constexpr int START_STATUS_COUNT = 9;
constexpr int GROWTH_MENU_COUNT = 12;

// The job number of a starting status and the growth code of a growth menu index;
// an index outside the tables gives the first entry's value.
int start_status_job(int status);
int growth_menu_code(int growth_menu);

// Every step below on row 1499, in order: job, skills, equipment, placing, relations,
// identity stamp, snapshot, and (unless the row is a template or garrison) the derived
// stats with current values full.
void apply_protagonist_settings(const ProtagonistSettings& settings);
// Writes job x 1000000 + growth code x 10000 + the old job's low four digits into the
// row's job; the service pair becomes 1 for the state jobs 16 .. 21.
void update_job_from_settings(const ProtagonistSettings& settings);
// Level and skill levels from the job and growth code of the row, talents and element,
// scaled by 100, and the first art in slot 0 for a level of 10 or more.
void grant_starting_skills();
// The weapon of the best weapon skill, a shield for a one-handed weapon with defence
// skill, and the armour of the job, created as own items and equipped.
void grant_starting_equipment();
// The building, post or rank the job implies in the place holding the row's home.
void place_protagonist();
// Zeroes the relations between row 1499 and every character 2 .. 2999, both ways.
void clear_protagonist_relations();
// Deletes every item row whose owner is the character and whose container is one of a
// character's own (own items, shared bag, shop stock, provisions), listed or not.
void delete_items_owned_by(int character);
