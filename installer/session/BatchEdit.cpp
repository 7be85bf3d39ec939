/*
 * Turns row numbers in any order into the list an edit walks: with `count` 4, {5, 2, 2, 0} becomes
 * {0, 2}.
 */
#include "session/BatchEdit.h"

#include <algorithm>

namespace gh {

std::vector<std::size_t> BatchRows(std::vector<std::size_t> rows, std::size_t count) {
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.erase(std::lower_bound(rows.begin(), rows.end(), count), rows.end());
    return rows;
}

}  // namespace gh
