/*
 * Words the note that other packages hold the same car, turning game text into UTF-8.
 */
#include "adding/CarAlsoInText.h"

#include "fileio/CodePage.h"

namespace gh {

std::string CarAlsoInText(const AddedFile& file) {
    if (file.carAlsoIn.empty()) {
        return {};
    }
    std::string packages;
    for (std::size_t i = 0; i < file.carAlsoIn.size(); ++i) {
        // Three names read "A, B and C", two "A and B".
        packages += (i == 0                           ? ""
                     : i + 1 == file.carAlsoIn.size() ? " and "
                                                      : ", ") +
                    Windows1252ToUtf8(file.carAlsoIn[i]);
    }
    // The added package counts too, so two others make "3 times".
    const std::size_t times = file.carAlsoIn.size() + 1;
    return "car \"" + Windows1252ToUtf8(file.car) + "\" is also in " + packages +
           ", so the available list shows it " +
           (times == 2 ? std::string("twice") : std::to_string(times) + " times");
}

}  // namespace gh
