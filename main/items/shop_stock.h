// Shop stock.
#pragma once

// Restocks the shop of every character 2 to 499 with a merchant job.
void restock_named_shops();
