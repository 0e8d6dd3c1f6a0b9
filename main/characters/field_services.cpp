#include "characters/field_services.h"

// get_location_light belongs to the field code. Until it defines it this weak
// body stands in, and its own definition replaces it at link time.
// run_field_frames is defined by the field loop (field/field_loop.cpp).

// PLACEHOLDER: get_location_light of the area-map views; reports light class 1
// (lit) until the views are built.
__attribute__((weak)) int get_location_light(int code) {
  (void)code;
  return 1;
}
