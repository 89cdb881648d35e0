/*
 * Inserts a text entry into the information dictionary of a finished PDF held in memory and
 * corrects the byte offsets that the insertion moves. The structure is located by searching for
 * its keywords and checked before a copy is edited; the caller's bytes are replaced only at the
 * end.
 */
#include "platform/PdfInfo.h"

#include <QList>

namespace rdisc::platform {

namespace {

constexpr int kOffsetDigits = 10;  // a cross-reference entry: 10-digit offset, generation, type
constexpr int kEntryBytes = 20;

// Reads the decimal number at `at`; -1 when there is none.
qint64 NumberAt(const QByteArray& bytes, qsizetype at, qsizetype* end = nullptr) {
    qsizetype i = at;
    while (i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9') ++i;
    if (i == at) return -1;
    bool ok = false;
    const qint64 n = bytes.mid(at, i - at).toLongLong(&ok);
    if (end != nullptr) *end = i;
    return ok ? n : -1;
}

}  // namespace

QByteArray PdfTextString(const QString& text) {
    QByteArray out = "<FEFF";
    // Goes by UTF-16 code unit, so a character beyond U+FFFF comes out as its two surrogates, four
    // digits each.
    for (const QChar c : text) {
        out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    }
    return out + ">";
}

bool AddPdfInfoEntry(QByteArray& pdf, const QByteArray& key, const QString& value) {
    const qsizetype trailer = pdf.lastIndexOf("\ntrailer");
    const qsizetype xref = pdf.lastIndexOf("\nxref\n", trailer);
    const qsizetype info = pdf.indexOf("/Info ", trailer);
    const qsizetype startxref = pdf.lastIndexOf("\nstartxref\n");
    // The searches above may have started from a failed position, so none of their results is used
    // before this test.
    if (trailer < 0 || xref < 0 || info < 0 || startxref < trailer) return false;
    const qint64 infoObject = NumberAt(pdf, info + 6);
    if (infoObject < 0) return false;
    const QByteArray head = "\n" + QByteArray::number(infoObject) + " 0 obj\n<<";
    const qsizetype object = pdf.indexOf(head);
    if (object < 0 || object > xref) return false;
    const qsizetype at = object + head.size();

    // The table: "xref", a line "0 N", then N entries of 20 bytes each.
    qsizetype lineEnd = 0;
    const qsizetype section = xref + 6;
    if (NumberAt(pdf, section, &lineEnd) != 0 || lineEnd >= pdf.size() || pdf[lineEnd] != ' ') {
        return false;
    }
    const qint64 count = NumberAt(pdf, lineEnd + 1, &lineEnd);
    const qsizetype firstEntry = pdf.indexOf('\n', lineEnd) + 1;
    // The last entry may end with the very newline that begins "\ntrailer", hence trailer + 1.
    if (count <= 0 || firstEntry <= 0 || firstEntry + count * kEntryBytes > trailer + 1)
        return false;
    const qint64 oldStart = NumberAt(pdf, startxref + 11);
    if (oldStart != xref + 1) return false;

    const QByteArray entry = "\n" + key + " " + PdfTextString(value);
    const qsizetype shift = entry.size();
    QByteArray out = pdf;
    for (qint64 i = 0; i < count; ++i) {
        const qsizetype e = firstEntry + i * kEntryBytes;
        // Ten digits, a space, five digits and a space put the type at byte 17; only entries in
        // use ('n') hold an offset to move.
        if (out[e + 17] != 'n') continue;
        const qint64 offset = NumberAt(out, e);
        if (offset < 0) return false;
        // Objects before the insertion stay put, including the information object itself, whose
        // offset lies just before `at`.
        if (offset < at) continue;
        out.replace(e, kOffsetDigits,
                    QByteArray::number(offset + shift).rightJustified(kOffsetDigits, '0'));
    }
    qsizetype startEnd = 0;
    NumberAt(out, startxref + 11, &startEnd);
    out.replace(startxref + 11, startEnd - (startxref + 11), QByteArray::number(oldStart + shift));
    // Inserted last, because every position used above refers to the file without the entry.
    out.insert(at, entry);
    pdf = out;
    return true;
}

}  // namespace rdisc::platform
