// Built-in vocabulary and name tables, and the map pictures.
#pragma once

constexpr int VOCABULARY_NAME_BYTES = 32;

constexpr int EXTRA_EFFECT_NAME_ROWS = 30;
constexpr int ITEM_KIND_NAME_ROWS = 30;
constexpr int ART_KIND_NAME_ROWS = 50;
constexpr int SKILL_NAME_ROWS = 100;
constexpr int RANK_NAME_ROWS = 20;
constexpr int JOB_NAME_ROWS = 50;
constexpr int RACE_NAME_ROWS = 30;
constexpr int ELEMENT_NAME_ROWS = 100;

// Row = code; Shift-JIS names, NUL-terminated. "0" marks a code without a name.
extern char g_extra_effect_names[EXTRA_EFFECT_NAME_ROWS][VOCABULARY_NAME_BYTES];
extern char g_item_kind_names[ITEM_KIND_NAME_ROWS][VOCABULARY_NAME_BYTES];
extern char g_art_kind_names[ART_KIND_NAME_ROWS][VOCABULARY_NAME_BYTES];
extern char g_skill_names[SKILL_NAME_ROWS][VOCABULARY_NAME_BYTES];
extern char g_rank_names[RANK_NAME_ROWS][VOCABULARY_NAME_BYTES];
extern char g_job_names[JOB_NAME_ROWS][VOCABULARY_NAME_BYTES];
extern char g_race_names[RACE_NAME_ROWS][VOCABULARY_NAME_BYTES];
extern char g_element_names[ELEMENT_NAME_ROWS][VOCABULARY_NAME_BYTES];

// Picture handles of the maps (-1 where no picture was loaded), kept for the whole run.
constexpr int GRADE_PICTURE_COUNT = 5;
constexpr int MAP_PICTURE_SLOTS = 777;
extern int g_grade_pictures[GRADE_PICTURE_COUNT];
extern int g_minimap_palette;
extern int g_map_pictures[MAP_PICTURE_SLOTS];

// The tile-code ranges that have a picture gdata\mapg\mapNNN.bmp (both ends included).
struct MapPictureRange {
    int first;
    int last;
};
constexpr int MAP_PICTURE_RANGE_COUNT = 20;
extern const MapPictureRange MAP_PICTURE_RANGES[MAP_PICTURE_RANGE_COUNT];

// Puts the built-in vocabulary in place, blanks the master tables, the text-markup
// placeholders and a few runtime lists, then reads the registered-character index.
void reset_vocabulary_tables();
// Loads the grade pictures, the minimap palette and every map picture range.
void load_map_pictures();
// Loads slots first..last of g_map_pictures (clamped to the table).
void load_map_picture_range(int first, int last);
