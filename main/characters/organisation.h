// Organisation of posts, parties and homes: the hierarchy kept consistent
// once every game hour and after every change of it.
#pragma once

// Re-derives posts, superiors, parties and homes of all characters in rank order. With
// keep_homes set (a load) every home stays as it is: a home the rules would replace is
// replaced by the next hourly refresh, as in the game that was saved.
void refresh_organisation(bool keep_homes = false);
// Keeps the character's party link and the party lists consistent.
void check_party_membership(int character);
// Makes a newly made character the leader of a party of his own: his party link, the first
// place of his list and its count of one, as the hourly rebuild would leave them.
void lead_own_party(int character);
// Compacts and recounts a leader's list and makes the members follow it.
void rebuild_party(int leader);
// Keeps or replaces the home; returns the castle or town chosen, or 0.
int check_home(int character);
// Picks a home location in a castle or town.
void assign_home(int character, int place);
// Lets a monarch or corps commander take the lordship of its home place.
void take_seat_at_home(int character);
// Drops invalid masters and posts.
void check_superiors_and_post(int character);
// Takes away job, rank, Achiev and Infl and the places held.
void dismiss_from_post(int character);
// Switches a lord between the town and castle lord jobs.
void update_lord_post(int character);
// 1 when the character belongs to the player's party, else 0.
int is_in_player_party(int character);
// Light radius in pixels of the player's party, 0 for other characters.
int get_party_light_radius(int character, int raw);
