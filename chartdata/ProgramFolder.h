#pragma once

#include <filesystem>
#include <string>

namespace rdisc::chartdata {

// Where the program folder came from, in the order the places are asked.
enum class FolderSource {
    CommandLine,  // --folder DIR
    Environment,  // the environment variable RDISC_FOLDER
    Executable,   // the folder of the running executable
    Remembered,   // the folder last chosen, kept in the user's configuration
    None,         // none of them holds the suite's files
};

// The places that can name the program folder; an empty path is a place that names none.
struct FolderCandidates {
    std::filesystem::path commandLine;  // the folder of --folder
    std::filesystem::path environment;  // RDISC_FOLDER
    std::filesystem::path remembered;   // the folder last chosen
    std::filesystem::path executable;   // the running executable's folder
};

// The program folder that was chosen and where it came from.
struct FolderChoice {
    std::filesystem::path folder;  // absolute; empty when `source` is None
    FolderSource source = FolderSource::None;

    // Returns true when the user named the folder (command line or environment): the program
    // then uses it as it is and reports what it lacks.
    bool Told() const {
        return source == FolderSource::CommandLine || source == FolderSource::Environment;
    }
};

// Returns true when `folder` holds the suite's current-charts files, QRCHARTS.TMP and
// QRCHTKEY.TMP (names matched without regard to letter case, as the readers find them).
bool HoldsSuiteFiles(const std::filesystem::path& folder);

// Chooses the program folder: the command line's folder when given, else RDISC_FOLDER's (both
// taken as they are, whatever they hold); else the executable's folder when it holds the suite's
// files; else the remembered folder when it holds them; else none. A relative folder is made
// absolute against the current folder.
FolderChoice ChooseProgramFolder(const FolderCandidates& candidates);

// The user's own folders after the XDG Base Directory rules.
struct UserFolders {
    std::filesystem::path configHome;  // $XDG_CONFIG_HOME, else $HOME/.config; empty = none
    std::filesystem::path dataHome;    // $XDG_DATA_HOME, else $HOME/.local/share; empty = none
};

// Returns the user's folders from the values of HOME, XDG_CONFIG_HOME and XDG_DATA_HOME (null
// or empty = not set). An XDG value that is not an absolute path is ignored, as the rules say;
// without HOME the fallbacks are empty.
UserFolders UserFoldersFrom(const char* home, const char* xdgConfigHome, const char* xdgDataHome);

// Returns the user's folders of this process's environment.
UserFolders ProcessUserFolders();

// Returns the file that keeps the folder last chosen: configHome/rdisc/rdisc.conf; empty when
// there is no configuration folder.
std::filesystem::path RememberedFolderFile(const UserFolders& user);

// Returns the folder kept by RememberFolder; empty when none is kept or the file is unreadable.
// Only the file's first 64 KiB are read.
std::filesystem::path ReadRememberedFolder(const UserFolders& user);

// Keeps `folder` (made absolute) as the folder last chosen, creating the configuration folder
// as needed and replacing the file in one step. Returns false when it cannot be written.
bool RememberFolder(const UserFolders& user, const std::filesystem::path& folder);

// Returns the folder that receives the program's demo charts: dataHome/rdisc/demo; empty when
// there is no data folder.
std::filesystem::path DemoFolderPath(const UserFolders& user);

// Returns the folder of the running executable (from /proc/self/exe, or from `argv0` when that
// cannot be read), as an absolute path.
std::filesystem::path ExecutableFolder(const char* argv0);

// Gathers this process's candidates: `commandLine` as given (empty = no --folder), RDISC_FOLDER,
// the remembered folder of `user` and the executable's folder.
FolderCandidates ProcessFolderCandidates(const std::filesystem::path& commandLine,
                                         const char* argv0, const UserFolders& user);

// Returns the program folder of this process: ChooseProgramFolder over ProcessFolderCandidates
// with the user's folders of the environment.
FolderChoice FindProgramFolder(const std::filesystem::path& commandLine, const char* argv0);

}  // namespace rdisc::chartdata
