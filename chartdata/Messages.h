#pragma once

#include <string_view>

namespace rdisc::chartdata::msg {

// Texts of the current-charts and key-file readers, shown to the user exactly as written.
inline constexpr std::string_view kCantLoadCurrentCharts = "Can't Load Current Charts";
inline constexpr std::string_view kCantReuseChartsTitle = "Can't Reuse Charts";
inline constexpr std::string_view kFileNotFound = "File Not Found.";
inline constexpr std::string_view kChartFormatMismatch = "Chart Format Mismatch.";
inline constexpr std::string_view kFileDoesntMatchKey = "File doesn't match chart key.";
// Prefixes of the path line under an error description.
inline constexpr std::string_view kReadingUpper = "Reading ";
inline constexpr std::string_view kReadingLower = "reading ";
inline constexpr std::string_view kUpdating = "updating ";
// Last line of a key-file read error.
inline constexpr std::string_view kInListRead = "in InputDay:ListRead ";
// Stands for an error without a description, followed by " " and its number.
inline constexpr std::string_view kErrorNumber = "Error #";

// Descriptions of run-time and input/output errors, in the words of the program's run-time
// library; the drawing routines report their faults with them too (render/Messages.h).
inline constexpr std::string_view kErrInvalidCall = "Invalid procedure call or argument";  // 5
inline constexpr std::string_view kErrOverflow = "Overflow";                               // 6
inline constexpr std::string_view kErrSubscript = "Subscript out of range";                // 9
inline constexpr std::string_view kErrDivisionByZero = "Division by zero";                 // 11
inline constexpr std::string_view kErrFileNotFound = "File not found";                     // 53
inline constexpr std::string_view kErrDeviceIo = "Device I/O error";                       // 57
inline constexpr std::string_view kErrDiskFull = "Disk full";                              // 61
inline constexpr std::string_view kErrPastEnd = "Input past end of file";                  // 62
inline constexpr std::string_view kErrBadRecordNumber = "Bad record number";               // 63
inline constexpr std::string_view kErrTooManyFiles = "Too many files";                     // 67
inline constexpr std::string_view kErrPermissionDenied = "Permission denied";              // 70
inline constexpr std::string_view kErrPathAccess = "Path/File access error";               // 75
inline constexpr std::string_view kErrInvalidProperty = "Invalid property value";          // 380
// Descriptions of an outside file that is refused before it is read: a FIFO, device, folder or
// socket in the file's place, or a file longer than any real file of its kind (the limit in bytes
// follows, then kErrBytesSuffix).
inline constexpr std::string_view kErrNotRegularFile = "Not a regular file";
inline constexpr std::string_view kErrTooLargePrefix = "File too large (over ";
inline constexpr std::string_view kErrBytesSuffix = " bytes)";

}  // namespace rdisc::chartdata::msg
