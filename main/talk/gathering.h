// Gathering at resource points.
#pragma once

// 1 when the leader's party can work the resource point; accepts every point until the gathering code is built.
int check_party_skill(int map, int kind, int cell, int leader);

// The leader's party gathers at a resource point; 0 when the party does not qualify.
int gather_items(int leader, int map, int cell, int kind);
