#pragma once

#include <cstddef>
#include <string>

namespace rdisc::tools {

// Says how far a long run of pictures has come: nothing during its first second, then a count
// and an estimate of the time left, rewritten in place on a terminal and at most once every few
// seconds as whole lines otherwise. Times are seconds since the run began; the caller serialises
// the calls.
class BatchProgress {
public:
    BatchProgress(std::size_t total, bool terminal);

    // Returns the text to print now that `done` pictures are finished at `elapsed`, or "".
    std::string Update(std::size_t done, double elapsed);
    // Returns the closing text after the last picture (only when progress was shown).
    std::string Finish(std::size_t done, double elapsed);

private:
    std::string Line(std::size_t done, double elapsed) const;

    std::size_t m_total;
    bool m_terminal;
    bool m_shown = false;
    double m_lastShown = 0.0;
};

// Returns the number of CPUs this process may run on (its affinity mask), at least 1.
int AvailableCpus();

}  // namespace rdisc::tools
