/*
 * Counts calls to Check and makes only the n-th after Arm return the armed error; later ones go
 * ahead again.
 */
#include "FaultInjection.h"

namespace gh::faults {
namespace {
long armedAt = 0;
long seen = 0;
int armedError = 0;
}  // namespace

void Arm(long n, int systemError) {
    armedAt = n;
    armedError = systemError;
    seen = 0;
}

void Disarm() {
    armedAt = 0;
    seen = 0;
}

long Count() {
    return seen;
}

int Check(Op) {
    ++seen;
    return armedAt > 0 && seen == armedAt ? armedError : 0;
}

}  // namespace gh::faults
