// The master data files of the data folder.
#pragma once

void load_master_data();
