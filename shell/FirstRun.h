#pragma once

#include <QDialog>
#include <filesystem>
#include <functional>
#include <optional>

#include "chartdata/ProgramFolder.h"

class QLabel;
class QPushButton;

namespace rdisc::shell {

// The first-run dialog: no place names the suite's folder, so it offers to choose the suite's
// folder (a folder chooser), to open the demo charts (written by the program's demo writer into
// the user's data folder) or to quit. A folder chosen either way is remembered, so the next
// start goes straight to it. The dialog stays open until a folder holding the suite's files is
// chosen or the user quits.
class FirstRunDialog : public QDialog {
    Q_OBJECT
public:
    explicit FirstRunDialog(const chartdata::UserFolders& user, QWidget* parent = nullptr);

    // The folder chosen; empty while none is (and after Quit).
    const std::filesystem::path& Folder() const { return m_folder; }
    // Asks for a folder; empty when the user cancels. A folder chooser unless a test replaces it.
    std::function<std::filesystem::path(QWidget* parent)> chooseFolder;

    // Makes the dialog the options menu's change of folder: its own title and text, and Cancel,
    // which keeps the folder shown, in place of Quit.
    void ForChangeOfFolder();

    QPushButton* cmdChoose;
    QPushButton* cmdDemo;
    QPushButton* cmdQuit;

private:
    void ChooseSuiteFolder();
    void OpenDemoCharts();
    void Finish(const std::filesystem::path& folder);

    chartdata::UserFolders m_user;
    QLabel* m_intro = nullptr;
    std::filesystem::path m_folder;
};

// Returns the folder to start on: the one FindProgramFolder gives for `commandLineFolder`, or,
// when no place names one, the folder of the first-run dialog. Empty when the user quits.
std::filesystem::path StartFolder(const std::filesystem::path& commandLineFolder,
                                  const char* argv0);

}  // namespace rdisc::shell
