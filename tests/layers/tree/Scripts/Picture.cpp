#include <cairo/cairo.h>

#include <string>
