#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rdisc::tools {

// A value shown by `rdisc-tool dump`: a text, a number, a list or an object of named values, in
// the order they were added. The same tree prints as indented text or as JSON.
class DumpValue {
public:
    enum class Kind { Text, Number, List, Object };

    // Returns a text value from single-byte file text (shown quoted, padding visible).
    static DumpValue Text(std::string_view cp1252);
    // Returns a number value; doubles print in their shortest exact form.
    static DumpValue Number(double v);
    // Returns a whole-number value.
    static DumpValue Integer(std::int64_t v);
    // Returns an empty list; a list of scalars prints on one line.
    static DumpValue List() { return DumpValue(Kind::List); }
    // Returns an empty object of named members.
    static DumpValue Object() { return DumpValue(Kind::Object); }

    // Adds a named member to an object; returns the object.
    DumpValue& Add(std::string name, DumpValue value);
    // Adds an item to a list; returns the list.
    DumpValue& Push(DumpValue value);

    // Writes the value as indented "name: value" lines.
    void WriteText(std::ostream& out, int indent = 0) const;
    // Writes the value as JSON (UTF-8).
    void WriteJson(std::ostream& out, int indent = 0) const;

private:
    explicit DumpValue(Kind kind) : m_kind(kind) {}
    bool IsScalar() const { return m_kind == Kind::Text || m_kind == Kind::Number; }
    bool IsFlatList() const;
    std::string ScalarText() const;

    Kind m_kind;
    std::string m_scalar;  // UTF-8 text or the number's digits
    std::vector<std::pair<std::string, DumpValue>> m_members;
    std::vector<DumpValue> m_items;
};

}  // namespace rdisc::tools
