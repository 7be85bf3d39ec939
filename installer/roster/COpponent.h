#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "roster/SharedText.h"

namespace gh {

// One opponent entry, from the roster or from a car package.
struct COpponent {
    std::int32_t m_nImage = -1;  // preview index, -1 without a picture
    std::string m_strCar;
    std::string m_strImageName;  // only needed while parsing
    SharedText m_strSummary;
    SharedText m_strText;  // the entry's own lines, written back verbatim

    // The copy a list receives when a car moves between lists: the image base name stays behind,
    // the summary and the text are shared with this entry.
    COpponent Copy() const { return COpponent{m_nImage, m_strCar, {}, m_strSummary, m_strText}; }
};

// A list of the roster; it owns its entries.
using OpponentList = std::vector<std::unique_ptr<COpponent>>;

// Image base name -> preview index (-1 for none). Never throws.
using PreviewLookup = std::function<std::int32_t(const std::string& imageBaseName)>;

}  // namespace gh
