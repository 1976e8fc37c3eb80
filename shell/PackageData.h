#pragma once

namespace geo {

// Fills the problem-type catalogue: titles, area sizes, the (area, position) map.
void LoadPackageData();

}  // namespace geo
