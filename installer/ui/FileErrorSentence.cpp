/*
 * Makes a sentence of a file error: raises a leading ASCII letter and adds a full stop where none
 * stands.
 */
#include "ui/FileErrorSentence.h"

namespace gh {

std::string FileErrorSentence(const FileError& error) {
    std::string text = error.Message();
    if (!text.empty() && text.front() >= 'a' && text.front() <= 'z') {
        text.front() = static_cast<char>(text.front() - 'a' + 'A');
    }
    if (text.empty() || text.back() != '.') {
        text += '.';
    }
    return text;
}

}  // namespace gh
