#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "chartdata/Tokenize.h"
#include "suite/Transport.h"

namespace rdisc::testsupport {

// A suite transport in memory: records broadcasts and window requests, and holds a table of
// other programs' windows and instance names that a test fills in. By default it behaves as
// the real bus does: the sender hears its own broadcasts, and an instance name once claimed
// stays taken.
class FakeTransport : public suite::Transport {
public:
    struct Sent {
        std::string name;
        std::string payload;
    };
    // A window of another program, as the table lists it.
    struct Window {
        std::string windowClass;
        std::string caption;
    };

    bool Available() const override { return available; }
    void Broadcast(std::string_view name, std::string_view payload) override {
        sent.push_back({std::string(name), std::string(payload)});
        if (echo && receiver) receiver(name, payload);
    }
    void SetReceiver(Receiver r) override { receiver = std::move(r); }
    bool RegisterWindow(std::string_view, suite::WindowHandler&) override { return available; }
    void UnregisterWindow(suite::WindowHandler&) override {}
    suite::WindowHandle FindWindow(std::string_view windowClass,
                                   std::string_view caption) override {
        ++findCalls;
        for (const auto& [handle, w] : windows) {
            if (w.windowClass == windowClass && w.caption == caption) return handle;
        }
        return {};
    }
    bool ActivateWindow(const suite::WindowHandle& window) override {
        requests.push_back("activate " + window);
        return windows.count(window) != 0;
    }
    bool RestoreWindow(const suite::WindowHandle& window) override {
        requests.push_back("restore " + window);
        return windows.count(window) != 0;
    }
    bool ClaimInstance(std::string_view program) override {
        if (!available || instances.count(std::string(program))) return false;
        if (claimsStay) instances[std::string(program)] = "self";
        return true;
    }
    suite::WindowHandle InstanceWindow(std::string_view program) override {
        const auto it = instances.find(std::string(program));
        return it == instances.end() ? suite::WindowHandle{} : it->second;
    }

    // The texts sent: each payload up to its first zero byte, without the blanks that pad the
    // message buffer at its end.
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const Sent& s : sent) {
            out.push_back(chartdata::TrimTrailingBlanks(
                std::string_view(s.payload).substr(0, s.payload.find('\0'))));
        }
        return out;
    }

    bool available = true;
    bool echo = true;        // false: the sender does not hear its own broadcasts
    bool claimsStay = true;  // false: every claim of an instance name succeeds
    Receiver receiver;
    std::vector<Sent> sent;
    std::vector<std::string> requests;  // "activate HANDLE" / "restore HANDLE", in order
    std::map<suite::WindowHandle, Window> windows;
    std::map<std::string, suite::WindowHandle> instances;  // program name -> its window
    int findCalls = 0;
};

}  // namespace rdisc::testsupport
