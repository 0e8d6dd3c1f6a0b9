// Where the world's idle characters go.
#pragma once

// Cells of the posts that lords walk to by day: on the castle's settlement map, and in
// the hall a town's lord owns.
constexpr int LORD_POST_SETTLEMENT_CELL = 1759;
constexpr int LORD_POST_HALL_CELL = 240;
constexpr int GARRISON_HALL_POST_CELL = 112;

// The location code an idle person heads for, by job, age, the hour, the weather and a
// siege of his home place: his home, his post, a public cell of his town or a random free
// cell of his home map; characters that are not persons go home. 0 for a row that is not
// a character.
int choose_idle_destination(int character);
