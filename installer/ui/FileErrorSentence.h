#pragma once

#include <string>

#include "fileio/FileError.h"

namespace gh {

// A file error as every front end shows it (UTF-8): the file layer's message as a sentence,
// naming the action, the file and the system's reason.
std::string FileErrorSentence(const FileError& error);

}  // namespace gh
