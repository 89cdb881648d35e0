/*
 * Settles which folder the program starts on, asking the user only when the known places name
 * none. StartFolder tries the candidates first and runs the dialog as a fallback. In the dialog,
 * choosing a folder and opening the demo charts are two paths that both test for the suite's files
 * and meet in Finish, which stores the folder, tries to remember it and closes the dialog. A path
 * that fails earlier shows a warning and returns with the dialog still open. Rejecting the dialog
 * leaves the stored folder empty, and StartFolder passes that on.
 */
#include "shell/FirstRun.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <system_error>

#include "demo/DemoFolderFiles.h"
#include "shell/Messages.h"
#include "shell/QtReporter.h"
#include "shell/Widgets.h"

namespace rdisc::shell {
namespace {

namespace fs = std::filesystem;

QString Text(std::string_view text) { return FromAnsi(std::string(text)); }

// A fixed text with "%1" replaced by a file name (file names are UTF-8, not the suite's code
// page).
QString WithPath(std::string_view text, const fs::path& path) {
    return Text(text).arg(QString::fromStdString(path.string()));
}

QPushButton* AddButton(QDialogButtonBox* box, std::string_view text, std::string_view help,
                       QDialogButtonBox::ButtonRole role) {
    QPushButton* button = box->addButton(Text(text), role);
    button->setToolTip(Text(help));
    button->setAccessibleDescription(Text(help));
    return button;
}

fs::path ChooseWithFileDialog(QWidget* parent) {
    const QString chosen = QFileDialog::getExistingDirectory(
        parent, Text(msg::kChooseFolderCaption), QDir::homePath());
    return chosen.isEmpty() ? fs::path() : fs::path(chosen.toStdString());
}

}  // namespace

FirstRunDialog::FirstRunDialog(const chartdata::UserFolders& user, QWidget* parent)
    : QDialog(parent), chooseFolder(ChooseWithFileDialog), m_user(user) {
    setWindowTitle(Text(msg::kFirstRunTitle));
    setObjectName("FirstRunDialog");
    setAccessibleName(Text(msg::kFirstRunTitle));
    setAccessibleDescription(Text(msg::kFirstRunText));
    auto* layout = new QVBoxLayout(this);
    m_intro = new QLabel(Text(msg::kFirstRunText), this);
    m_intro->setWordWrap(true);
    // A word-wrapped label can shrink to a narrow column; a width of about 60 average characters
    // keeps the lines readable.
    m_intro->setMinimumWidth(m_intro->fontMetrics().averageCharWidth() * 60);
    layout->addWidget(m_intro);
    auto* buttons = new QDialogButtonBox(Qt::Vertical, this);
    cmdChoose = AddButton(buttons, msg::kFirstRunChoose, msg::kFirstRunChooseHelp,
                          QDialogButtonBox::ActionRole);
    cmdDemo = AddButton(buttons, msg::kFirstRunDemo, msg::kFirstRunDemoHelp,
                        QDialogButtonBox::ActionRole);
    cmdQuit = AddButton(buttons, msg::kFirstRunQuit, msg::kFirstRunQuitHelp,
                        QDialogButtonBox::RejectRole);
    cmdChoose->setDefault(true);
    layout->addWidget(buttons);
    // Buttons with the action role do not close the dialog by themselves, so these two slots
    // decide when it ends; the reject role ends it through the rejected signal.
    connect(cmdChoose, &QPushButton::clicked, this, &FirstRunDialog::ChooseSuiteFolder);
    connect(cmdDemo, &QPushButton::clicked, this, &FirstRunDialog::OpenDemoCharts);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Changes words only: the button keeps its reject connection, so Cancel leaves Folder() empty just
// as Quit does.
void FirstRunDialog::ForChangeOfFolder() {
    setWindowTitle(Text(msg::kChangeFolderTitle));
    setAccessibleName(Text(msg::kChangeFolderTitle));
    m_intro->setText(Text(msg::kChangeFolderText));
    setAccessibleDescription(Text(msg::kChangeFolderText));
    cmdQuit->setText(Text(msg::kChangeFolderCancel));
    cmdQuit->setToolTip(Text(msg::kChangeFolderCancelHelp));
    cmdQuit->setAccessibleDescription(Text(msg::kChangeFolderCancelHelp));
}

void FirstRunDialog::ChooseSuiteFolder() {
    const fs::path folder = chooseFolder(this);
    if (folder.empty()) return;
    if (!chartdata::HoldsSuiteFiles(folder)) {
        QMessageBox::warning(this, Text(msg::kCaption), WithPath(msg::kNoSuiteFiles, folder));
        return;
    }
    Finish(folder);
}

void FirstRunDialog::OpenDemoCharts() {
    const fs::path folder = chartdata::DemoFolderPath(m_user);
    if (folder.empty()) {
        QMessageBox::warning(this, Text(msg::kCaption), Text(msg::kNoDemoFolder));
        return;
    }
    // Demo charts written at an earlier start are opened as they are.
    if (!chartdata::HoldsSuiteFiles(folder)) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The error code keeps create_directories from throwing over a file system error; it is
        // not read, because a folder that could not be made shows up in the check after the
        // writing.
        std::error_code ec;
        fs::create_directories(folder, ec);
        QtReporter reporter;
        const std::vector<std::string> failed = demo::WriteDemoFolder(folder, reporter);
        // Restored before any warning opens, so that the message box does not show the wait
        // cursor.
        QApplication::restoreOverrideCursor();
        if (!failed.empty() || !chartdata::HoldsSuiteFiles(folder)) {
            QString names;
            for (const std::string& name : failed) {
                names += (names.isEmpty() ? "" : ", ") + QString::fromStdString(name);
            }
            // The path is filled in before the names are appended, so a "%1" in a file name is
            // left alone.
            QMessageBox::warning(this, Text(msg::kCaption),
                                 WithPath(msg::kDemoNotWritten, folder) + names + ".");
            return;
        }
    }
    Finish(folder);
}

void FirstRunDialog::Finish(const fs::path& folder) {
    // Set before the attempt to remember it: if that fails, the user is warned but this session
    // still uses the folder.
    m_folder = folder;
    if (!chartdata::RememberFolder(m_user, folder)) {
        QMessageBox::warning(
            this, Text(msg::kCaption),
            WithPath(msg::kChoiceNotKept, chartdata::RememberedFolderFile(m_user)));
    }
    accept();
}

fs::path StartFolder(const fs::path& commandLineFolder, const char* argv0) {
    const chartdata::UserFolders user = chartdata::ProcessUserFolders();
    const chartdata::FolderChoice choice = chartdata::ChooseProgramFolder(
        chartdata::ProcessFolderCandidates(commandLineFolder, argv0, user));
    if (choice.source != chartdata::FolderSource::None) return choice.folder;
    FirstRunDialog dialog(user);
    // The result of exec is not needed, since an empty Folder() already tells that the user quit.
    dialog.exec();
    return dialog.Folder();
}

}  // namespace rdisc::shell
