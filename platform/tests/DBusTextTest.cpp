/*
 * Runs one table of Windows-1252 byte strings and Qt strings through the conversion in both
 * directions, then checks the lossy case.
 */
#include <gtest/gtest.h>

#include "platform/DBusText.h"

namespace rdisc::platform {
namespace {

TEST(DBusText, Cp1252ToUnicodeAndBack) {
    // Code points from the Windows-1252 table (Unicode's cp1252 mapping file).
    struct Case {
        const char* name;
        // Holds zero bytes too, so that row gives its length: measured as a C string,
        // "\x01\x00\x7f" would end after one byte.
        std::string bytes;
        QString unicode;
    } cases[] = {
        {"ascii", "Van*Tor", QStringLiteral("Van*Tor")},
        {"latin-1 range", "M\xfcller \xb0", QStringLiteral("M\u00fcller \u00b0")},
        {"euro and quotes", "\x80\x93\x94", QStringLiteral("\u20ac\u201c\u201d")},
        {"undefined bytes kept", "\x81\x8d\x8f\x90\x9d",
         QString(QChar(0x81)) + QChar(0x8d) + QChar(0x8f) + QChar(0x90) + QChar(0x9d)},
        {"control bytes", std::string("\x01\x00\x7f", 3),
         QString(QChar(1)) + QChar(0) + QChar(0x7f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FromCp1252(c.bytes), c.unicode);
        EXPECT_EQ(ToCp1252(c.unicode), c.bytes);
    }
}

// Each replaced character gives one byte, so five characters stay five.
TEST(DBusText, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    EXPECT_EQ(ToCp1252(QStringLiteral("\u263f x \u0416")), "? x ?");
}

}  // namespace
}  // namespace rdisc::platform
