// Places pinned on the world map for the screen tests that pick them there: each place stands
// on its world cell, known (the map labels it), the cell leading into its area map or, where a
// test asks, nowhere; restore() puts the cells back as they were.
#pragma once

#include <utility>
#include <vector>

#include "field/model/location.h"
#include "state/field.h"
#include "state/location_code.h"

namespace campaigns_test {

class WorldPins {
  public:
    void pin(int place, int site, bool linked = true) {
        g_area_places[place].site = site;
        g_area_places[place].flags = 10000;  // known: the map labels it
        saved_.emplace_back(site, g_world_cells[site]);
        g_world_cells[site].link = linked ? make_location(MAP_KIND_AREA, 100, place) : 0;
    }
    void restore() {
        for (const auto& [site, cell] : saved_) g_world_cells[site] = cell;
        saved_.clear();
    }

  private:
    std::vector<std::pair<int, MapCell>> saved_;
};

}  // namespace campaigns_test
