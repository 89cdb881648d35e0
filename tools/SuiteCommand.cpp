// rdisc-tool suite: a stand-in for the suite on the command line. It sends a text to every
// program of the suite's family, prints what they send, or registers a suite window so that a
// running RDisc finds "the suite" and hands charts back to it.

#include <QCoreApplication>
#include <charconv>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "chartdata/Settings.h"
#include "chartdata/SuiteFiles.h"
#include "platform/DBusText.h"
#include "platform/DBusTransport.h"
#include "suite/MsgBuffer.h"
#include "suite/Protocol.h"
#include "suite/SuiteLink.h"
#include "suite/Transport.h"
#include "tools/Command.h"
#include "tools/CommandLine.h"
#include "tools/ToolFolder.h"

namespace rdisc::tools {

namespace {

const CommandSyntax kSyntax{
    "suite",
    "usage: rdisc-tool suite send [--message QuorinMSG|BROADMSG] TEXT\n"
    "       rdisc-tool suite listen [--count N]\n"
    "       rdisc-tool suite serve [--title TITLE | --folder DIR] [--count N]\n",
    "Plays the suite on the desktop's session bus (D-Bus).\n"
    "\n"
    "  send TEXT  sends TEXT (cut to 200 characters) to every program of the suite's family,\n"
    "             as RDisc's own messages travel; a TEXT starting with \"-\" follows \"--\"\n"
    "  listen     prints every message on the bus as \"NAME: TEXT\", one a line\n"
    "  serve      registers a window of the suite, so that a running RDisc finds the suite,\n"
    "             and prints the messages and the requests it gets\n"
    "\n"
    "options:\n"
    "  --message NAME  the message to send: QuorinMSG (default) or BROADMSG\n"
    "  --count N       end after N messages (default 0: run until interrupted)\n"
    "  --title TITLE   the caption of the served window (default: the suite's title in the\n"
    "                  program folder's Vantor.INI, which RDisc looks for, else Van*Tor)\n"
    "  --folder DIR    the suite's program folder (default: RDISC_FOLDER, else rdisc-tool's\n"
    "                  own folder, else the folder chosen last in RDisc, when either holds\n"
    "                  the suite's charts)\n"
    "  -h, --help      print this help and exit\n"
    "\n"
    "Exit status: 0 on success, 1 when the bus cannot be reached, the window cannot be\n"
    "registered or the folder is no folder, 2 on a wrong use.\n",
    {"title", "message", "count", "folder"},
    {},
    {},
};
// Caption of the window `serve` registers when neither a title nor a program folder is given:
// the suite's default title.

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

std::optional<long> ParseCount(const CommandLine& args) {
    const std::string text = args.Value("count").value_or("0");
    long count = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (ec != std::errc() || end != text.data() + text.size() || count < 0) return std::nullopt;
    return count;
}

// Sends the checked TEXT and message name.
int Send(suite::Transport& transport, const std::string& text, const std::string& name) {
    // The message carries the suite's single-byte text, cut and padded to 200 characters.
    suite::MsgBuffer buffer;
    buffer.Put(platform::ToCp1252(QString::fromStdString(text)));
    transport.Broadcast(name, buffer.Text());
    return kExitSuccess;
}

// Prints the messages (and with `serve` registers a window with the single-byte `caption`) until
// `count` messages have come.
int Listen(suite::Transport& transport, const CommandLine& args, long count, bool serve,
           const std::string& caption) {
    MessagePrinter printer(transport, count);
    ServedWindow window(caption);
    if (serve) {
        if (!transport.RegisterWindow(suite::kThunderForm, window)) {
            return args.Failure("could not register the window on the bus");
        }
        PrintLine("# serving " + platform::FromCp1252(caption).toStdString());
    } else {
        PrintLine("# listening");
    }
    const int status = QCoreApplication::exec();
    if (serve) transport.UnregisterWindow(window);
    return status;
}

// Returns the fault of a use that does not fit its action: the words it takes and the options
// that belong to it; nothing when the use fits.
std::optional<std::string> MisuseOf(const CommandLine& args) {
    struct Action {
        const char* verb;
        std::size_t words;  // the action word included
        std::set<std::string> options;
    };
    static const Action kActions[] = {
        {"send", 2, {"message"}},
        {"listen", 1, {"count"}},
        {"serve", 1, {"title", "count", "folder"}},
    };
    if (args.Positional().empty()) return "no action given (send, listen or serve)";
    const std::string& verb = args.Positional()[0];
    for (const Action& action : kActions) {
        if (verb != action.verb) continue;
        if (args.Positional().size() < action.words) return verb + " needs a TEXT";
        if (args.Positional().size() > action.words) {
            return verb + (action.words == 1 ? " takes no more words" : " takes one TEXT");
        }
        for (const std::string& option : args.Syntax().valueOptions) {
            if (args.Has(option) && !action.options.count(option)) {
                std::string fault = "--" + option;
                fault += " does not belong to " + verb;
                return fault;
            }
        }
        return std::nullopt;
    }
    return "unknown action '" + verb + "' (send, listen or serve)";
}

int RunSuite(const std::vector<std::string>& argv) {
    CommandLine args(kSyntax);
    if (auto status = args.Parse(argv)) return *status;
    // Every check of the command line comes before the bus is touched.
    if (auto misuse = MisuseOf(args)) return args.UsageError(*misuse);
    if (args.Has("title") && args.Has("folder")) {
        return args.UsageError("--title and --folder exclude each other");
    }
    const std::string verb = args.Positional()[0];
    const std::string name = args.Value("message").value_or(std::string(suite::kQuorinMsg));
    if (name != suite::kQuorinMsg && name != suite::kBroadMsg) {
        return args.UsageError("--message must be QuorinMSG or BROADMSG");
    }
    const std::optional<long> count = ParseCount(args);
    if (!count) return args.UsageError("--count needs a whole number of messages, 0 or more");
    std::string caption(chartdata::kDefaultSuiteTitle);
    if (auto title = args.Value("title")) {
        caption = platform::ToCp1252(QString::fromStdString(*title));
    } else if (verb == "serve") {
        // The title RDisc looks for is the one in the suite's settings of its program folder.
        const ToolFolder folder = ChooseToolFolder(args);
        if (folder.error) {
            return folder.wrongUse ? args.UsageError(*folder.error) : args.Failure(*folder.error);
        }
        if (folder.choice.source != chartdata::FolderSource::None) {
            caption = chartdata::GetSuiteTitle(folder.choice.folder);
        }
    }

    Application();
    platform::DBusTransport transport;
    if (!transport.Available()) {
        return args.Failure("no D-Bus session bus: " + transport.LastConnectError().toStdString());
    }
    if (verb == "send") return Send(transport, args.Positional()[1], name);
    return Listen(transport, args, *count, verb == "serve", caption);
}

const CommandRegistrar kSuite("suite", "talk with RDisc as the suite: send TEXT | listen | serve",
                              RunSuite);

}  // namespace

}  // namespace rdisc::tools
