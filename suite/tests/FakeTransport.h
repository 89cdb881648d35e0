#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "suite/Transport.h"

namespace rdisc::suite::test {

// A transport in memory: records broadcasts and window requests, and holds a table of other
// programs' windows and instance names that a test fills in.
class FakeTransport : public Transport {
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
        // The sender hears its own broadcast, as on the real bus.
        if (echo && receiver) receiver(name, payload);
    }
    void SetReceiver(Receiver r) override { receiver = std::move(r); }
    bool RegisterWindow(std::string_view, WindowHandler&) override { return available; }
    void UnregisterWindow(WindowHandler&) override {}
    WindowHandle FindWindow(std::string_view windowClass, std::string_view caption) override {
        ++findCalls;
        for (const auto& [handle, w] : windows) {
            if (w.windowClass == windowClass && w.caption == caption) return handle;
        }
        return {};
    }
    bool ActivateWindow(const WindowHandle& window) override {
        requests.push_back("activate " + window);
        return windows.count(window) != 0;
    }
    bool RestoreWindow(const WindowHandle& window) override {
        requests.push_back("restore " + window);
        return windows.count(window) != 0;
    }
    bool ClaimInstance(std::string_view program) override {
        if (!available || instances.count(std::string(program))) return false;
        instances[std::string(program)] = "self";
        return true;
    }
    WindowHandle InstanceWindow(std::string_view program) override {
        const auto it = instances.find(std::string(program));
        return it == instances.end() ? WindowHandle{} : it->second;
    }

    bool available = true;
    bool echo = true;
    Receiver receiver;
    std::vector<Sent> sent;
    std::vector<std::string> requests;  // "activate HANDLE" / "restore HANDLE", in order
    std::map<WindowHandle, Window> windows;
    std::map<std::string, WindowHandle> instances;  // program name -> its window ("" none)
    int findCalls = 0;
};

}  // namespace rdisc::suite::test
