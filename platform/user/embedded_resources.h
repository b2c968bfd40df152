// The program's compiled resources (the resource compiler's .res output), linked into the program
// as bytes. The window half finds the dialog templates in them.
#pragma once

#include <cstddef>

extern "C" const unsigned char layer_resource_data[];
extern "C" const std::size_t layer_resource_size;
