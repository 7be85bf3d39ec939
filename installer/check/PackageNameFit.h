#pragma once

#include <string_view>

namespace gh {

// Whether a car package's file name says something about the car inside: they share a word of
// three or more letters or digits (in either direction, ignoring ASCII case and punctuation), or
// one is the other run together. "KSPYDER.C2C" fits "Kestrel Spyder"; "newcar01.c2c" fits
// nothing but a car called that.
bool FileNameFitsCar(std::string_view fileName, std::string_view car);

}  // namespace gh
