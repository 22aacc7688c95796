#pragma once

#include <Qt>

namespace qev::ui {

// The header role by which a grid's model gives, for a column, a text as wide as the
// column's values usually are (a date and time, say); empty where the values vary too
// much to say. Grids are at least as wide as that text.
inline constexpr int kUsualTextRole = Qt::UserRole + 1;

}  // namespace qev::ui
