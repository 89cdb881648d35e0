#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rdisc::chartdata {

// The list-box seam of the chart list lstCharts: the key-file reader fills it, the window shows
// it, tests record it. Entry texts are single-byte Windows-1252.
class ChartList {
public:
    virtual ~ChartList() = default;

    // Removes every entry.
    virtual void Clear() = 0;
    // Adds `text` as the last entry.
    virtual void Add(std::string_view text) = 0;
    // Selects entry `index` (0 to Count() - 1; -1 selects nothing). Indices outside that range
    // are refused by the reader before it calls this.
    virtual void Select(int index) = 0;
    // Returns the number of entries.
    virtual int Count() const = 0;
    // Returns the text of entry `index` (0 to Count() - 1).
    virtual std::string Text(int index) const = 0;
};

// The chart list of a run without a window: it only keeps the texts.
class PlainChartList : public ChartList {
public:
    void Clear() override { m_texts.clear(); }
    void Add(std::string_view text) override { m_texts.emplace_back(text); }
    void Select(int) override {}
    int Count() const override { return static_cast<int>(m_texts.size()); }
    std::string Text(int index) const override { return m_texts[static_cast<size_t>(index)]; }

private:
    std::vector<std::string> m_texts;
};

}  // namespace rdisc::chartdata
