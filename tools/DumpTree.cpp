/*
 * Builds a tree of values and prints it as indented text or as JSON. Scalars are turned into their
 * final characters when they are made, so both writers only quote and place them. Add and Push
 * take over whole subtrees, and the writers then walk the tree recursively, passing down the
 * indentation. A list made up of scalars takes a single line in both forms.
 */
#include "tools/DumpTree.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "chartdata/Windows1252.h"

namespace rdisc::tools {
namespace {

std::string Quoted(std::string_view utf8) {
    std::string out = "\"";
    for (const char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20) {
            constexpr char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

// The count must not be negative, since the cast would turn it into a huge length.
std::string Spaces(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

}  // namespace

DumpValue DumpValue::Text(std::string_view cp1252) {
    DumpValue v(Kind::Text);
    v.m_scalar = chartdata::Cp1252ToUtf8(cp1252);
    return v;
}

DumpValue DumpValue::Number(double d) {
    DumpValue v(Kind::Number);
    if (!std::isfinite(d)) {
        // JSON has no infinities or NaN: such a stored double is shown as a text.
        v.m_kind = Kind::Text;
        v.m_scalar = std::isnan(d) ? "NaN" : (d < 0 ? "-Infinity" : "Infinity");
        return v;
    }
    char buffer[64];
    // Writes the shortest digits that read back as the same double, at most 24 characters, with no
    // terminator; hence the end pointer in assign. A float widened to double shows its exact
    // value: 0.1f prints as 0.10000000149011612.
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, d);
    v.m_scalar.assign(buffer, r.ptr);
    return v;
}

// Kept apart from Number so that values beyond 2^53 keep all their digits.
DumpValue DumpValue::Integer(std::int64_t i) {
    DumpValue v(Kind::Number);
    v.m_scalar = std::to_string(i);
    return v;
}

// Appends without looking for the name, so a name added twice is printed twice.
DumpValue& DumpValue::Add(std::string name, DumpValue value) {
    m_members.emplace_back(std::move(name), std::move(value));
    return *this;
}

DumpValue& DumpValue::Push(DumpValue value) {
    m_items.push_back(std::move(value));
    return *this;
}

// An empty list counts as flat and prints as [].
bool DumpValue::IsFlatList() const {
    return m_kind == Kind::List && std::all_of(m_items.begin(), m_items.end(),
                                               [](const DumpValue& v) { return v.IsScalar(); });
}

std::string DumpValue::ScalarText() const {
    return m_kind == Kind::Text ? Quoted(m_scalar) : m_scalar;
}

// Scalars and flat lists end their own line and ignore the indentation, so a member's value can
// follow its name directly. Other values start on the next line, two blanks deeper.
void DumpValue::WriteText(std::ostream& out, int indent) const {
    if (m_kind == Kind::Object) {
        for (const auto& [name, value] : m_members) {
            out << Spaces(indent) << name << ":";
            if (value.IsScalar() || value.IsFlatList()) {
                out << " ";
                value.WriteText(out, 0);
            } else {
                out << "\n";
                value.WriteText(out, indent + 2);
            }
        }
    } else if (IsFlatList()) {
        out << "[";
        for (std::size_t i = 0; i < m_items.size(); ++i)
            out << (i ? ", " : "") << m_items[i].ScalarText();
        out << "]\n";
    } else if (m_kind == Kind::List) {
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            out << Spaces(indent) << "[" << i << "]\n";
            m_items[i].WriteText(out, indent + 2);
        }
    } else {
        out << ScalarText() << "\n";
    }
}

// Writes no indentation before the value and no line end after it: the caller has already placed
// the value and adds the comma or line end. Only inner lines and the closing bracket use indent.
void DumpValue::WriteJson(std::ostream& out, int indent) const {
    if (IsScalar()) {
        out << ScalarText();
    } else if (IsFlatList()) {
        out << "[";
        for (std::size_t i = 0; i < m_items.size(); ++i)
            out << (i ? ", " : "") << m_items[i].ScalarText();
        out << "]";
    } else if (m_kind == Kind::List) {
        out << "[\n";
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            out << Spaces(indent + 2);
            m_items[i].WriteJson(out, indent + 2);
            out << (i + 1 < m_items.size() ? ",\n" : "\n");
        }
        out << Spaces(indent) << "]";
    } else {
        out << "{\n";
        for (std::size_t i = 0; i < m_members.size(); ++i) {
            out << Spaces(indent + 2) << Quoted(m_members[i].first) << ": ";
            m_members[i].second.WriteJson(out, indent + 2);
            out << (i + 1 < m_members.size() ? ",\n" : "\n");
        }
        out << Spaces(indent) << "}";
    }
}

}  // namespace rdisc::tools
