#pragma once

namespace rdisc::shell {

// Sets a flag for the lifetime of the guard and restores its earlier value afterwards: the
// window's "changing controls itself" flag, so list and resize handlers ignore what it does.
class Suppress {
public:
    explicit Suppress(bool& flag) : m_flag(flag), m_old(flag) { m_flag = true; }
    ~Suppress() { m_flag = m_old; }
    Suppress(const Suppress&) = delete;
    Suppress& operator=(const Suppress&) = delete;

private:
    bool& m_flag;
    bool m_old;
};

}  // namespace rdisc::shell
