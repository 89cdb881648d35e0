#pragma once

class QApplication;

namespace rdisc::shell {

// For start-up measurements (benchmarks/window_start.sh): when the environment variable
// RDISC_STARTUP_PROBE is set, prints "rdisc: first wheel on screen after N ms" on standard error
// once the wheel has been painted into the window for the first time, and ends the process at
// once, touching no file. N counts from the moment in the variable (nanoseconds since the epoch,
// as `date +%s%N` gives it, taken just before the launch), or from this call when it holds no
// number. Does nothing when the variable is not set.
void ArmStartupProbe(QApplication& app);

}  // namespace rdisc::shell
