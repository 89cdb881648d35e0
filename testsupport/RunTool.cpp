#include "testsupport/RunTool.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace rdisc::testsupport {

ToolRun RunTool(const std::string& program, const std::string& args, ToolOutput output) {
    ToolRun run;
    const char* redirect = output == ToolOutput::kOutAndErrors ? " 2>&1" : " 2>/dev/null";
    const std::string command = program + " " + args + redirect;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 4096> buffer{};
    while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
        run.out.append(buffer.data(), n);
    }
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace rdisc::testsupport
