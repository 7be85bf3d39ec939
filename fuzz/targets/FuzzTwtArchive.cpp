/*
 * Feeds each fuzz input to CheckArchive and aborts on a reported failure.
 */
#include "harness/FuzzChecks.h"
#include "targets/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gh::fuzz;
    Expect(CheckArchive(Bytes(data, size), Scratch()));
    return 0;
}
