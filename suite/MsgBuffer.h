#pragma once

#include <array>
#include <string_view>

#include "suite/Protocol.h"

namespace rdisc::suite {

// The fixed text buffer of suite messages: always kMsgLength single-byte characters.
class MsgBuffer {
public:
    MsgBuffer() { m_text.fill(' '); }

    // Stores the first kMsgLength bytes of `text`, padded on the right with blanks.
    void Put(std::string_view text) {
        for (std::size_t i = 0; i < kMsgLength; ++i) m_text[i] = i < text.size() ? text[i] : ' ';
    }
    // Returns the whole buffer, padding included (kMsgLength bytes).
    std::string_view Text() const { return {m_text.data(), m_text.size()}; }

private:
    std::array<char, kMsgLength> m_text{};
};

}  // namespace rdisc::suite
