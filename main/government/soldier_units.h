// Soldier units: creating, deleting, promoting and training unit rows.
#pragma once

// Frees a soldier unit row and takes it out of its owner's follower list.
void delete_soldier_unit(int unit);
