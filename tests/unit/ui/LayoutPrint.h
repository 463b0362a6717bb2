// Readable boxes in the layout tests' failure messages.
#pragma once

#include <ostream>

#include "platform/ui/Geometry.h"

namespace zarvo::ui {

inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "{x " << r.x << ", y " << r.y << ", w " << r.width << ", h " << r.height << "}";
}
inline void PrintTo(const Vec2& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}

}  // namespace zarvo::ui
