// rdisc-tool suite: a stand-in for the suite on the command line. It sends a text to every
// program of the suite's family, prints what they send, or registers a suite window so that a
// running RDisc finds "the suite" and hands charts back to it.

#include <QCoreApplication>
#include <charconv>
#include <iostream>
#include <string>
#include <vector>

#include "platform/DBusText.h"
#include "platform/DBusTransport.h"
#include "suite/MsgBuffer.h"
#include "suite/Protocol.h"
#include "suite/SuiteLink.h"
#include "suite/Transport.h"
#include "tools/ArgParser.h"
#include "tools/Command.h"

namespace rdisc::tools {

namespace {

constexpr char kUsage[] =
    "usage: rdisc-tool suite send TEXT [--message QuorinMSG|BROADMSG]\n"
    "       rdisc-tool suite listen [--count N]\n"
    "       rdisc-tool suite serve [--title TITLE] [--count N]\n";
// Caption of the window `serve` registers when no title is given: the suite's default title.
constexpr char kDefaultTitle[] = "Van*Tor";

// Makes the QCoreApplication that QtDBus needs; its arguments live as long as the program.
QCoreApplication& Application() {
    static int argc = 1;
    static char name[] = "rdisc-tool";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// Prints one line and flushes it, so a script or a test reading the pipe sees it at once.
void PrintLine(const std::string& line) { std::cout << line << std::endl; }

// Prints every message as "NAME: TEXT" (TEXT as RDisc reads it, in UTF-8); after `count`
// messages (0: never) ends the event loop.
class MessagePrinter {
public:
    MessagePrinter(suite::Transport& transport, long count) : m_count(count) {
        transport.SetReceiver([this](std::string_view name, std::string_view payload) {
            const std::string text = suite::ReceivedText(payload);
            PrintLine(std::string(name) + ": " + platform::FromCp1252(text).toStdString());
            if (m_count > 0 && ++m_seen >= m_count) QCoreApplication::exit(0);
        });
    }

private:
    long m_count;
    long m_seen = 0;
};

// The window `serve` registers: it reports requests on standard output.
class ServedWindow : public suite::WindowHandler {
public:
    explicit ServedWindow(std::string caption) : m_caption(std::move(caption)) {}
    std::string Caption() const override { return m_caption; }
    void Activate() override { PrintLine("# activate"); }
    void Restore() override { PrintLine("# restore"); }

private:
    std::string m_caption;
};

std::optional<long> ParseCount(const ArgParser& args) {
    const std::string text = args.Value("count").value_or("0");
    long count = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (ec != std::errc() || end != text.data() + text.size() || count < 0) return std::nullopt;
    return count;
}

int Fail(const std::string& message) {
    std::cerr << "rdisc-tool suite: " << message << "\n";
    return 1;
}

int Send(suite::Transport& transport, const ArgParser& args) {
    if (args.Positional().size() != 2) return Fail(std::string("send needs one TEXT\n") + kUsage);
    const std::string name = args.Value("message").value_or(std::string(suite::kQuorinMsg));
    if (name != suite::kQuorinMsg && name != suite::kBroadMsg) {
        return Fail("--message must be QuorinMSG or BROADMSG");
    }
    // The message carries the suite's single-byte text, cut and padded to 200 characters.
    suite::MsgBuffer buffer;
    buffer.Put(platform::ToCp1252(QString::fromStdString(args.Positional()[1])));
    transport.Broadcast(name, buffer.Text());
    return 0;
}

int Listen(suite::Transport& transport, const ArgParser& args, bool serve) {
    if (args.Positional().size() != 1) return Fail(kUsage);
    const std::optional<long> count = ParseCount(args);
    if (!count) return Fail("--count needs a whole number of messages, 0 or more");
    MessagePrinter printer(transport, *count);
    const std::string title = args.Value("title").value_or(kDefaultTitle);
    ServedWindow window(platform::ToCp1252(QString::fromStdString(title)));
    if (serve) {
        if (!transport.RegisterWindow(suite::kThunderForm, window)) {
            return Fail("could not register the window on the bus");
        }
        PrintLine("# serving " + title);
    } else {
        PrintLine("# listening");
    }
    const int status = QCoreApplication::exec();
    if (serve) transport.UnregisterWindow(window);
    return status;
}

int RunSuite(const std::vector<std::string>& argv) {
    ArgParser args({"title", "message", "count"}, {});
    if (auto error = args.Parse(argv)) return Fail(*error + "\n" + kUsage);
    if (args.Positional().empty()) return Fail(kUsage);
    const std::string verb = args.Positional()[0];
    if (verb != "send" && verb != "listen" && verb != "serve") {
        return Fail("unknown action '" + verb + "'\n" + kUsage);
    }
    Application();
    platform::DBusTransport transport;
    if (!transport.Available()) {
        return Fail("no D-Bus session bus: " + transport.LastConnectError().toStdString());
    }
    if (verb == "send") return Send(transport, args);
    return Listen(transport, args, verb == "serve");
}

const CommandRegistrar kSuite("suite", "talk with RDisc as the suite: send TEXT | listen | serve",
                              RunSuite);

}  // namespace

}  // namespace rdisc::tools
