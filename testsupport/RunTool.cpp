#include "testsupport/RunTool.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace rdisc::testsupport {

namespace {

// Appends everything `stream` still gives to `text`.
void ReadAll(std::FILE* stream, std::string& text) {
    std::array<char, 4096> buffer{};
    while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), stream)) {
        text.append(buffer.data(), n);
    }
}

}  // namespace

ToolRun RunTool(const std::string& program, const std::string& args, ToolOutput output) {
    ToolRun run;
    // Standard error goes through a temporary file when it is kept apart: a second pipe read
    // after the first could fill up and stall the program.
    std::FILE* errors = output == ToolOutput::Separately ? std::tmpfile() : nullptr;
    std::string redirect = output == ToolOutput::OutAndErrors ? " 2>&1" : " 2>/dev/null";
    if (errors != nullptr) redirect = " 2>/dev/fd/" + std::to_string(fileno(errors));
    const std::string command = program + " " + args + redirect;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe != nullptr) {
        ReadAll(pipe, run.out);
        const int status = pclose(pipe);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    if (errors != nullptr) {
        std::rewind(errors);
        ReadAll(errors, run.err);
        std::fclose(errors);
    }
    return run;
}

}  // namespace rdisc::testsupport
