#pragma once

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <memory>

namespace rdisc::platform::test {

// Makes the one QGuiApplication that Qt's font and painting code needs, before any test runs.
// Include this header in exactly one source file of a test executable.
class QtAppEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "rdisc-platform-test";
        static char* argv[] = {name, nullptr};
        // Tests never need a display; the offscreen platform also runs where none exists.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        if (QGuiApplication::instance() == nullptr) {
            m_app = std::make_unique<QGuiApplication>(argc, argv);
        }
    }
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QGuiApplication> m_app;
};

inline ::testing::Environment* const kQtAppEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtAppEnvironment);

}  // namespace rdisc::platform::test
