#include "shell/Program.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include "chartdata/IniFile.h"
#include "chartdata/Messages.h"
#include "chartdata/Settings.h"
#include "platform/GlyphFonts.h"
#include "platform/WidgetWindowHandler.h"
#include "shell/Messages.h"
#include "shell/ScreenFit.h"
#include "suite/Protocol.h"

namespace rdisc::shell {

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
    auto& charts = m_services->Charts();
    charts.gCurrentChart = 0;
    charts.gSuppressEvents = true;
    m_window->FillStyleList();
    charts.gSuppressEvents = true;
    LoadStoredSettings();
    // Every run starts with the long form of the rectification panel; the options menu can
    // switch to the short form for the rest of the run.
    m_state.gRectifyLongForm = 1;
    m_window->fraRectify->RectifyLayout(true);
    m_window->ApplySwitchFirstPass(m_options.commandLine);
    m_window->SyncInterval(1);
    charts.gSuppressEvents = false;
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
    m_window->show();
    // The first window is as large as the screen's free area: with the frame around it, it must
    // still fit (the stored place is moved into view the same way).
    new ScreenFit(*m_window);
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
        m_gate.ShowMessage(problem->description + "\n" +
                           std::string(chartdata::msg::kReadingUpper) + ini.string());
    }
    QSize screen(1024, 768);
    if (const QScreen* s = QGuiApplication::primaryScreen()) screen = s->availableSize();
    const chartdata::Settings stored = chartdata::LoadSettings(
        m_options.folder, screen.width(), screen.height(), static_cast<int>(msg::kStyles.size()));
    m_window->setGeometry(stored.left, stored.top, stored.width, stored.height);
    m_window->SelectStyleEntry(stored.styleIndex);
    m_services->SetStyleIndex(stored.styleIndex);
    m_state.gKeepOnTop = stored.keepOnTop;
    m_state.gRectifyLongForm = stored.rectifyLongForm;
    m_state.gHLoopInterval = static_cast<float>(stored.hloopInterval);
}

void Program::ShutDownNotice() {
    if (m_shutDown) return;
    m_shutDown = true;
    // A maximised or minimised window stores the place and size it has when it is normal,
    // taken before it is restored: the restoring itself may take effect later.
    const bool notNormal = m_window->isMaximized() || m_window->isMinimized();
    const QRect normal = m_window->normalGeometry();
    const QRect g = notNormal && normal.isValid() ? normal : m_window->geometry();
    if (notNormal) m_window->showNormal();
    chartdata::Settings s;
    s.left = g.x();
    s.top = g.y();
    s.width = g.width();
    s.height = g.height();
    s.styleIndex =
        m_state.dialLeftForPanel ? chartdata::StyleIndex::Dial : m_window->SelectedStyle();
    s.keepOnTop = m_state.gKeepOnTop;
    s.rectifyLongForm = m_state.gRectifyLongForm;
    s.hloopInterval = m_state.gHLoopInterval;
    if (const auto err = chartdata::SaveSettings(m_options.folder, s)) {
        m_gate.ShowMessage(err->description + "\n" + std::string(chartdata::msg::kUpdating) +
                           chartdata::SettingsPath(m_options.folder).string());
    }
    m_services->Broadcast(std::string(suite::kRdiscClose));
}

}  // namespace rdisc::shell
