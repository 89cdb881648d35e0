#pragma once

#include <string>

namespace rdisc::testsupport {

// What one run of a program gave.
struct ToolRun {
    int status = -1;  // its exit status, 0 to 255; -1 when it did not start or did not exit
    std::string out;  // what it wrote, as bytes
    std::string err;  // what it wrote to standard error, with ToolOutput::Separately only
};

// Which of the program's streams `RunTool` collects.
enum class ToolOutput {
    OutAndErrors,  // standard output and standard error together, as a user sees them
    OutOnly,       // standard output only; standard error is thrown away
    Separately,    // standard output in `out`, standard error in `err`
};

// Runs `program` with `args` (already quoted for the shell) through the shell, waits for it
// and returns its exit status and what it wrote to the streams `output` names.
ToolRun RunTool(const std::string& program, const std::string& args,
                ToolOutput output = ToolOutput::OutAndErrors);

}  // namespace rdisc::testsupport
