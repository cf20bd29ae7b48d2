#pragma once
// Text files from outside the program (carriers' issued data, the postal dictionary, customer
// lists): code page 932 or UTF-8, with or without a byte-order mark. One routine tells them
// apart and decodes them, and names the reason when it refuses a file, so that every reader
// of such files takes and refuses the same files.
#include <QByteArray>
#include <QString>

namespace store {

// A file larger than this is refused before it is read.
inline constexpr qint64 kMaxOutsideFileBytes = 100LL * 1024 * 1024;
// A line longer than this is refused: no text file of ours has one.
inline constexpr int kMaxOutsideLineBytes = 64 * 1024;

enum class OutsideEncoding { CodePage932, Utf8, Utf8WithBom };

struct OutsideText {
    bool ok = false;
    QString text;        // without a byte-order mark
    OutsideEncoding encoding = OutsideEncoding::CodePage932;
    QString error;       // why the file was refused, for the user
};

// Decodes the bytes of a file: UTF-8 when they start with its byte-order mark or are valid
// UTF-8 holding Japanese text (three-byte characters), else code page 932. Refused: UTF-16 or
// binary data, a line over maxLineBytes, bytes that are neither encoding (the line named).
OutsideText DecodeOutsideText(const QByteArray &bytes, int maxLineBytes = kMaxOutsideLineBytes);

// Reads and decodes a whole file; a file over maxFileBytes is refused without being read.
OutsideText ReadOutsideFile(const QString &path, qint64 maxFileBytes = kMaxOutsideFileBytes,
                            int maxLineBytes = kMaxOutsideLineBytes);

// A value from an outside file as quoted in a message: at most its first 40 characters.
QString QuotedValue(const QString &value);

} // namespace store
