#pragma once

namespace gh::faults {

// Test seam: every create, write, sync, rename, close, remove and directory creation the file layer
// does is counted; when armed, the n-th of them fails with the given system error instead.
enum class Op { Create, Write, Sync, Rename, Close, Remove, MakeDirectory };

void Arm(long n, int systemError);
void Disarm();
// Operations seen since the last Arm() or Disarm().
long Count();

// Called by the file layer before each operation: 0 to go ahead, or the error to fail with.
int Check(Op op);

}  // namespace gh::faults
