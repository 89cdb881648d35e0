#pragma once

#include <QByteArray>
#include <QString>

namespace rdisc::platform {

// Returns `text` as a PDF text string: UTF-16BE after its byte-order mark, written in
// hexadecimal ("<FEFF0041>" for "A"), so no character needs escaping.
QByteArray PdfTextString(const QString& text);

// Adds the entry `key` (a PDF name such as "/Subject") with the text `value` to the document
// information dictionary of `pdf`, a whole PDF file with one cross-reference table (as Qt's
// PDF writer makes it), and moves the table's offsets past the insertion along. Returns false,
// leaving `pdf` unchanged, when the file does not have that form.
bool AddPdfInfoEntry(QByteArray& pdf, const QByteArray& key, const QString& value);

}  // namespace rdisc::platform
