#include "suite/SuiteLink.h"

#include <algorithm>
#include <cstddef>

#include "chartdata/ChartBuilders.h"
#include "chartdata/ScopedFlag.h"
#include "chartdata/Tokenize.h"
#include "suite/Messages.h"
#include "suite/Protocol.h"

namespace rdisc::suite {

namespace {

// Chart slot that a suite command replaces.
constexpr int kCommandSlot = 0;

// The texts of an "rshow" command's fields: after the command word come name, date, time, zone,
// longitude, latitude and place; a missing one is empty, any beyond them are ignored.
chartdata::ChartTexts RshowTexts(const std::vector<std::string>& fields) {
    const auto field = [&fields](std::size_t i) {
        return i < fields.size() ? fields[i] : std::string();
    };
    return {field(1), field(2), field(3), field(4), field(5), field(6), field(7)};
}

}  // namespace

std::string ReceivedText(std::string_view payload) {
    std::string_view text = payload.substr(0, std::min(payload.size(), kMsgLength));
    text = text.substr(0, text.find('\0'));
    return chartdata::TrimBlanks(text);
}

std::vector<std::string> SplitCommandFields(std::string_view text) {
    // The suite's splitter trims the whole text and each field's end; unlike it, runs of
    // separators are not merged, so an empty name does not shift the date into the name.
    text = chartdata::TrimView(text);
    std::vector<std::string> fields;
    for (;;) {
        const auto p = text.find(kFieldSeparator);
        std::string_view field = text.substr(0, p);
        fields.emplace_back(chartdata::TrimEndView(field));
        if (p == std::string_view::npos) break;
        text.remove_prefix(p + 1);
    }
    return fields;
}

std::string MakeChangeChartText(const chartdata::ChartRecord& chart) {
    const std::string fields[] = {std::to_string(chart.RecordNo()),
                                  chart.Name(),
                                  chart.DateText(),
                                  chart.TimeText(),
                                  chart.ZoneText(),
                                  chart.LongText(),
                                  chart.LatText(),
                                  chart.Place()};
    std::string text(kChangeChart);
    text += kFieldSeparator;
    for (const auto& f : fields) {
        text += chartdata::TrimView(f);
        text += kFieldSeparator;
    }
    return text;
}

SuiteLink::SuiteLink(Transport& transport, chartdata::ChartState& state,
                     chartdata::Reporter& reporter, SuiteHost& host)
    : m_transport(transport), m_state(state), m_reporter(reporter), m_host(host) {
    m_transport.SetReceiver(
        [this](std::string_view, std::string_view payload) { ReceiveMessage(payload); });
}

SuiteLink::~SuiteLink() { m_transport.SetReceiver({}); }

void SuiteLink::BroadcastToSuite(std::string_view text) {
    // The result of a broadcast is never examined: a missing bus or listener is not an error.
    m_buffer.Put(text);
    m_transport.Broadcast(kQuorinMsg, m_buffer.Text());
}

void SuiteLink::ReceiveMessage(std::string_view payload) {
    std::string text = ReceivedText(payload);
    // Every program hears every message; only a command RDisc acts on may replace one waiting.
    if (!IsCommand(text)) return;
    // An "rshow" replaces the shown chart as a whole, so of several that arrive during other
    // work only the latest would stay on screen: it alone is kept.
    m_waiting = std::move(text);
    RunWaitingCommand();
}

void SuiteLink::RunWaitingCommand() {
    // A command is never run inside another one's work: one that arrives while a command runs
    // (through the event loop of a message box it opened) waits for the loop below.
    if (m_running) return;
    const chartdata::ScopedFlag running(m_running);
    while (m_waiting && !m_host.Busy()) {
        const std::string text = std::move(*m_waiting);
        m_waiting.reset();
        HandleSuiteCommand(text);
    }
}

bool SuiteLink::IsCommand(std::string_view text) {
    return chartdata::EqualsIgnoringCase(SplitCommandFields(text).front(), kRshow);
}

void SuiteLink::HandleSuiteCommand(std::string_view text) {
    const std::vector<std::string> fields = SplitCommandFields(text);
    if (!chartdata::EqualsIgnoringCase(fields.front(), kRshow)) return;
    const chartdata::ChartTexts texts = RshowTexts(fields);
    m_state.RecordChartTexts(texts);
    chartdata::FillChartFromFields(m_state, kCommandSlot, texts);
    m_host.ComputeChart(kCommandSlot);
    m_host.ShowChart(kCommandSlot);
}

WindowHandle SuiteLink::FindSuiteWindow(std::string_view title) {
    if (title.empty()) return {};
    return m_transport.FindWindow(kThunderForm, title);
}

bool SuiteLink::IsSuiteRunning() {
    if (!FindSuiteWindow(m_host.SuiteTitle()).empty()) return true;
    m_reporter.ShowMessage(kSuiteNotRunningText, kSuiteNotRunningTitle);
    return false;
}

void SuiteLink::ActivateSuite() {
    const WindowHandle window = FindSuiteWindow(m_host.SuiteTitle());
    if (!window.empty()) m_transport.ActivateWindow(window);
}

}  // namespace rdisc::suite
