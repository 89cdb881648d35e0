#include "shell/Program.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <utility>

#include "chartdata/IniFile.h"
#include "chartdata/Messages.h"
#include "chartdata/ScopedFlag.h"
#include "chartdata/Settings.h"
#include "platform/GlyphFonts.h"
#include "platform/QtSurface.h"
#include "platform/WidgetWindowHandler.h"
#include "shell/Messages.h"
#include "shell/ScreenFit.h"
#include "suite/Protocol.h"

namespace rdisc::shell {
namespace {

// Without a screen the place is chosen for a small one at the usual 96 dots an inch.
const QRect kNoScreen(0, 0, 1024, 768);
constexpr double kPlainDotsPerInch = 96.0;
// The smallest stored window taken as it is, pixels (frame included).
constexpr QSize kSmallestPlacedWindow(200, 150);

// The settings stored in `folder`, their place compared with the `available` screen area.
chartdata::Settings StoredSettings(const std::filesystem::path& folder, QRect available,
                                   double dotsPerInch) {
    // The file keeps twips; the screen size it is compared with is taken in twips as well.
    return chartdata::LoadSettings(folder, chartdata::PixelsToTwips(available.width(), dotsPerInch),
                                   chartdata::PixelsToTwips(available.height(), dotsPerInch),
                                   static_cast<int>(msg::kStyles.size()));
}

// The frame the window starts with: the stored one, or the first start's where none is stored.
QRect StartFrame(const chartdata::Settings& stored, QRect available, double dotsPerInch) {
    const auto pixels = [dotsPerInch](int twips) {
        return chartdata::TwipsToPixels(twips, dotsPerInch);
    };
    const QRect frame(pixels(stored.left), pixels(stored.top), pixels(stored.width),
                      pixels(stored.height));
    // A size too small for any wheel is no place the user chose: earlier versions of RDisc
    // stored pixels, which read as twips give a window a fifteenth of its size.
    if (!stored.placeStored || frame.width() < kSmallestPlacedWindow.width() ||
        frame.height() < kSmallestPlacedWindow.height()) {
        return FirstStartFrame(available);
    }
    return frame;
}

// The primary screen's area for windows and its dots per inch (plain ones without a screen).
std::pair<QRect, double> ScreenArea() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return {kNoScreen, kPlainDotsPerInch};
    return {screen->availableGeometry(), screen->logicalDotsPerInch()};
}

// The wheel's first picture is as large as the window: its memory is made ready on a thread of
// its own while the window is made, so the first picture does not wait for the kernel to find
// and clear it.
void ReserveFirstPicture(const std::filesystem::path& folder) {
    const auto [available, dotsPerInch] = ScreenArea();
    const QRect frame =
        StartFrame(StoredSettings(folder, available, dotsPerInch), available, dotsPerInch);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal ratio = screen != nullptr ? screen->devicePixelRatio() : 1.0;
    platform::ReservePictureMemory(qRound(frame.width() * ratio), qRound(frame.height() * ratio));
}

}  // namespace

Program::Program(const StartOptions& options)
    : m_options(options),
      m_gate(*options.reporter),
      m_services(std::make_unique<RealServices>(options.folder, m_gate, options.transport)) {
    // A suite command that arrives while a box is open waits until the last box has closed,
    // and then for the event loop: the box may have been opened in the middle of other work.
    m_services->suiteMustWait = [this] { return m_gate.BoxOpen(); };
    m_gate.onAllClosed = [this] { ScheduleWaitingCommand(); };
}

void Program::ScheduleWaitingCommand() {
    if (m_waitingCommand && m_services->HasWaitingSuiteCommand()) m_waitingCommand->start();
}

Program::~Program() {
    if (m_options.transport != nullptr && m_handler) {
        m_options.transport->UnregisterWindow(*m_handler);
    }
}

bool RegisterControlFaces() {
    // Only the faces of the controls' glyph font (GlyphControlFont, never bold); the wheel draws
    // its faces from their data.
    return platform::RegisterEmbeddedFonts({platform::EmbeddedFace::TextRegular,
                                            platform::EmbeddedFace::SymbolsRegular,
                                            platform::EmbeddedFace::Symbols2Regular});
}

bool Program::Start() {
    m_state.gKeepOnTop = 1;
    QDir::setCurrent(QString::fromStdString(m_options.folder.string()));
    ReserveFirstPicture(m_options.folder);
    m_services->LoadResources();
    // The window's first control lays out its text at once; its faces must be known by then
    // (when a start-up warm-up registers them, this waits for it).
    RegisterControlFaces();
    m_window = std::make_unique<ChartWindow>(*m_services, m_state);
    m_waitingCommand = std::make_unique<QTimer>();
    m_waitingCommand->setSingleShot(true);
    m_waitingCommand->setInterval(0);
    QObject::connect(m_waitingCommand.get(), &QTimer::timeout, m_window.get(),
                     [this] { m_services->RunWaitingSuiteCommand(); });
    m_services->onShowChart = [this](int slot) { m_window->DrawSlot(slot); };
    if (!m_services->ReuseCharts(*m_window)) {
        m_gate.ShowMessage(msg::kNoCharts);
        m_services->ActivateSuite();
        return false;
    }
    m_services->ShowSlot(0);
    {
        // The window's handlers ignore the controls the start-up sets itself.
        const chartdata::ScopedFlag quiet(m_services->EventsSuppressed());
        m_window->FillStyleList();
        LoadStoredSettings();
        // Every run starts with the long form of the rectification panel; the options menu can
        // switch to the short form for the rest of the run.
        m_state.gRectifyLongForm = 1;
        m_window->fraRectify->RectifyLayout(true);
        m_window->ApplySwitchFirstPass(m_options.commandLine);
        m_window->SyncInterval(1);
    }
    // The window is on the bus before "ready" goes out: a suite that answers at once reaches it.
    if (m_options.transport != nullptr) {
        m_handler = std::make_unique<platform::WidgetWindowHandler>(*m_window);
        m_options.transport->RegisterWindow(suite::kThunderForm, *m_handler);
    }
    m_services->Broadcast(std::string(suite::kRdiscReady));
    m_window->onClose = [this] { ShutDownNotice(); };
    m_window->ApplyKeepOnTop();
    // The window is shown before the switch's command runs, so a report of the live mode's
    // first recalculation never comes up without it.
    m_window->DrawAfterShow();
    m_window->show();
    // The stored place is the frame's: it is applied again once the window manager has put its
    // frame around the window, and moved into view with it.
    new ScreenFit(*m_window, m_wantedFrame);
    // The keyboard starts on the menu button: Space or Enter opens the menu.
    m_window->activateWindow();
    m_window->FocusMenuButton();
    m_window->ApplySwitchSecondPass(m_options.commandLine);
    // A command that came during a start-up message waited for the window.
    ScheduleWaitingCommand();
    return true;
}

void Program::LoadStoredSettings() {
    // A settings file that cannot be read is used as a missing one, after saying why.
    const auto ini = chartdata::SettingsPath(m_options.folder);
    if (const auto problem = chartdata::IniFileProblem(ini)) {
        m_gate.ShowMessage(chartdata::ReadingErrorText(problem->description, ini));
    }
    const auto [available, dotsPerInch] = ScreenArea();
    m_dotsPerInch = dotsPerInch;
    const chartdata::Settings stored = StoredSettings(m_options.folder, available, m_dotsPerInch);
    m_wantedFrame = StartFrame(stored, available, m_dotsPerInch);
    // Before the window exists its frame is unknown: move() takes the place as the frame's, the
    // size is corrected by the frame once the window manager has put it around the window.
    m_window->move(m_wantedFrame.topLeft());
    m_window->resize(m_wantedFrame.size());
    m_window->SelectStyleEntry(stored.styleIndex);
    m_services->SetStyleIndex(stored.styleIndex);
    m_state.gKeepOnTop = stored.keepOnTop;
    m_state.gRectifyLongForm = stored.rectifyLongForm;
    m_state.gHLoopInterval = static_cast<float>(stored.hloopInterval);
}

QRect Program::StoredFrame() {
    // A maximised or minimised window stores the place and size it has when it is normal,
    // taken before it is restored: the restoring itself may take effect later.
    const bool notNormal = m_window->isMaximized() || m_window->isMinimized();
    const QRect normal = m_window->normalGeometry();
    QRect frame = m_window->frameGeometry();
    if (notNormal && normal.isValid()) {
        const QWindow* handle = m_window->windowHandle();
        frame = normal.marginsAdded(handle != nullptr ? handle->frameMargins() : QMargins());
    }
    if (notNormal) m_window->showNormal();
    // Where a program cannot place its windows (Wayland) nor learn where they are, the place
    // read at the start is kept.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        frame.moveTopLeft(m_wantedFrame.topLeft());
    }
    return frame;
}

void Program::ShutDownNotice(EndedBy endedBy) {
    if (m_shutDown) return;
    m_shutDown = true;
    chartdata::Settings s;
    const QRect frame = StoredFrame();
    s.left = chartdata::PixelsToTwips(frame.x(), m_dotsPerInch);
    s.top = chartdata::PixelsToTwips(frame.y(), m_dotsPerInch);
    s.width = chartdata::PixelsToTwips(frame.width(), m_dotsPerInch);
    s.height = chartdata::PixelsToTwips(frame.height(), m_dotsPerInch);
    s.styleIndex =
        m_state.dialLeftForPanel ? chartdata::StyleIndex::Dial : m_window->SelectedStyle();
    s.keepOnTop = m_state.gKeepOnTop;
    s.rectifyLongForm = m_state.gRectifyLongForm;
    s.hloopInterval = m_state.gHLoopInterval;
    std::filesystem::path replacedLink;
    const auto ini = chartdata::SettingsPath(m_options.folder);
    if (const auto err = chartdata::SaveSettings(m_options.folder, s, &replacedLink)) {
        m_saveFailed = true;
        Tell(endedBy,
             err->description + "\n" + std::string(chartdata::msg::kUpdating) + ini.string());
    } else if (!replacedLink.empty()) {
        // Said once: from now on the file is a file of its own.
        Tell(endedBy, ini.string() + std::string(msg::kSettingsLinkReplaced) +
                          replacedLink.string() + std::string(msg::kSettingsLinkReplacedEnd));
    }
    m_services->Broadcast(std::string(suite::kRdiscClose));
}

void Program::Tell(EndedBy endedBy, const std::string& text) {
    if (endedBy == EndedBy::User) {
        m_gate.ShowMessage(text);
        return;
    }
    // No box: nobody may be there to answer it, and the system waits for the end.
    std::fprintf(stderr, "rdisc: %s\n", chartdata::TerminalLines(text).c_str());
    std::fflush(stderr);
}

void Program::EndBySignal() {
    ShutDownNotice(EndedBy::System);
    // Every event loop ends, a box's among them.
    QCoreApplication::exit(m_saveFailed ? 1 : 0);
}

}  // namespace rdisc::shell
