#pragma once

namespace rdisc::chartdata {

// Sets a flag for the lifetime of the guard and puts back the value it had before, so guards
// nest: the window's "changing controls itself" flag, which list and resize handlers obey.
class ScopedFlag {
public:
    explicit ScopedFlag(bool& flag) : m_flag(flag), m_saved(flag) { m_flag = true; }
    ~ScopedFlag() { m_flag = m_saved; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

private:
    bool& m_flag;
    bool m_saved;
};

}  // namespace rdisc::chartdata
