#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace rdisc::suite {

// Address of a registered top-level window as the transport knows it; empty when there is none.
using WindowHandle = std::string;

// What a registered window offers to other programs: its caption and two window operations.
// The window implements it; the transport calls it when another program asks.
class WindowHandler {
public:
    virtual ~WindowHandler() = default;

    // Returns the window's current caption (single-byte Windows-1252).
    virtual std::string Caption() const = 0;
    // Brings the window to the front and gives it the focus.
    virtual void Activate() = 0;
    // Restores the window from a minimised state; no effect when it is not minimised.
    virtual void Restore() = 0;
};

// The message transport between the programs of the suite's family on one desktop: broadcast
// texts, a registry of top-level windows by class and caption, and the program-instance names
// of the single-instance check. All calls run on the user-interface thread.
class Transport {
public:
    // Receives one message: its name ("QuorinMSG" or "BROADMSG") and its raw payload, which may
    // be of any length and hold any bytes.
    using Receiver = std::function<void(std::string_view name, std::string_view payload)>;

    virtual ~Transport() = default;

    // Returns false when the transport could not reach the desktop (no session bus); every other
    // call then does nothing and finds nothing.
    virtual bool Available() const = 0;

    // Sends message `name` with `payload` to every program, this one included; returns when the
    // message has left this program, so the payload may be reused at once.
    virtual void Broadcast(std::string_view name, std::string_view payload) = 0;
    // Sets the one receiver of "QuorinMSG" and "BROADMSG" messages from any sender.
    virtual void SetReceiver(Receiver receiver) = 0;

    // Registers a top-level window of this program under `windowClass`; `handler` must outlive
    // the registration. Returns false when the transport refused it.
    virtual bool RegisterWindow(std::string_view windowClass, WindowHandler& handler) = 0;
    // Withdraws the window registered with `handler`.
    virtual void UnregisterWindow(WindowHandler& handler) = 0;
    // Returns the registered window of class `windowClass` whose caption equals `caption`
    // exactly, or an empty handle.
    virtual WindowHandle FindWindow(std::string_view windowClass, std::string_view caption) = 0;
    // Brings window `window` to the front; false when it could not be reached.
    virtual bool ActivateWindow(const WindowHandle& window) = 0;
    // Restores window `window` from a minimised state; false when it could not be reached.
    virtual bool RestoreWindow(const WindowHandle& window) = 0;

    // Claims the instance name of program `program`; false when another process holds it.
    virtual bool ClaimInstance(std::string_view program) = 0;
    // Returns the window registered by the process that holds program `program`'s instance name,
    // or an empty handle.
    virtual WindowHandle InstanceWindow(std::string_view program) = 0;
};

}  // namespace rdisc::suite
