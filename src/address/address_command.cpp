/*
 * Implements the `address lookup` command. It opens only the postal dictionary under the home
 * folder and reads addresses from standard input. It writes one tab-separated result line per
 * input line to standard output. lookupAddressLines does the per-line work: an optional postal
 * code before a tab, the verdict of judgeAddress, and the address split into three lines. The
 * lines are rebuilt from the matched row or, failing that, analysed by the lookup. Errors go to
 * standard error, with exit code 2 for usage and 1 for every other failure.
 */
#include "address_command.h"

#include "address_lookup.h"
#include "address_text.h"
#include "store/outside_text.h"

#include <QDir>
#include <QFileInfo>
#include <memory>
#include "store/sql_error.h"
#include <cstdio>

namespace address {

namespace {
void err(const QString &s) { std::fprintf(stderr, "%s\n", s.toLocal8Bit().constData()); }

// Tabs and line breaks inside a value become spaces, so they cannot add columns or rows to the
// output.
QString field(QString s)
{
    for (QChar &c : s)
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    return s;
}
} // namespace

bool isAddressCommand(const QStringList &command) { return !command.isEmpty() && command.first() == u"address"; }

bool lookupAddressLines(const QByteArray &input, AddressLookup &lookup, QByteArray *output, QString *error)
{
    // On a decoding failure only error is set, and output is left untouched.
    const store::OutsideText in = store::DecodeOutsideText(input);
    if (!in.ok) {
        *error = in.error;
        return false;
    }
    QStringList lines = in.text.split(u'\n');
    // A final newline leaves an empty last item, which is dropped. So "a\nb\n" gives two result
    // lines, while blank lines in the middle still give one each.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    output->clear();
    for (QString line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        QString code, address = line;
        // The text before the first tab is the code, and the rest, further tabs included, is the
        // address. A line with no tab is all address with an empty code.
        if (const qsizetype tab = line.indexOf(u'\t'); tab >= 0) {
            code = line.left(tab);
            address = line.mid(tab + 1);
        }
        const Verdict v = judgeAddress(lookup, code, address);
        // The found column takes the tidied input code when the mark is ok, and otherwise the code
        // the verdict found, which may be empty.
        QString found = v.mark == kMarkOk ? tidyPostalCode(code) : v.foundCode;
        QString l1, l2, l3;
        bool fits = true;
        // The lines are rebuilt from the dictionary row when one was matched. Otherwise a
        // non-blank address is analysed by the lookup. A blank address leaves all three lines
        // empty with fits true.
        if (v.row >= 0 && (v.mark == kMarkOk || !v.foundCode.isEmpty())) {
            const AddressLines r = rebuildLines(lookup.book().row(v.row), address);
            l1 = r.line1;
            l2 = r.line2;
            l3 = r.line3;
            fits = r.fits;
        } else if (!address.trimmed().isEmpty()) {
            fits = lookup.AnalyzeAddress(code, address, l1, l2, l3);
        }
        QString verdict = v.reason.isEmpty() ? v.mark : v.mark + u' ' + v.reason;
        if (!fits)
            verdict += QStringLiteral(" 住所を30バイトの3行に分けられません");
        // The columns are, in order: found code, verdict with reason, then the three address
        // lines.
        const QStringList out{found, verdict, l1, l2, l3};
        QStringList cleaned;
        for (const QString &f : out)
            cleaned << field(f);
        *output += cleaned.join(u'\t').toUtf8() + '\n';
    }
    return true;
}

int runAddressCommand(const QStringList &command, const QString &home)
{
    if (command.size() != 2 || command.at(1) != u"lookup") {
        err(QStringLiteral("usage: minori [--home DIR] address lookup < ADDRESSES > RESULTS"));
        return 2;
    }
    // Only the dictionary is read (never the data folder), so this runs beside the program.
    const QString path = QDir(home).filePath(QStringLiteral("DataCom/postal.db"));
    // AddressBook reads all of mtyoiki in its constructor, so db can close at the end of the try
    // block. A missing file or a missing table is thrown as SqlError and exits with 1, like any
    // other exception.
    std::unique_ptr<AddressLookup> lookup;
    try {
        if (!QFileInfo::exists(path))
            throw store::SqlError(QStringLiteral("郵便辞書がありません: %1").arg(path), QString());
        store::Database db(path, true);
        if (!db.tableExists(QStringLiteral("mtyoiki")))
            throw store::SqlError(QStringLiteral("郵便辞書に mtyoiki がありません: %1").arg(path), QString());
        lookup = std::make_unique<AddressLookup>(std::make_shared<const AddressBook>(db));
    } catch (const std::exception &e) {
        err(QStringLiteral("郵便辞書を読めません: %1\n%2").arg(QDir::toNativeSeparators(path), QString::fromUtf8(e.what())));
        return 1;
    }
    QByteArray input;
    {
        // Standard input is read in 64 KiB chunks. The size limit is checked after each append, so
        // the input may pass it by up to one chunk before being refused.
        char buffer[65536];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) {
            input.append(buffer, static_cast<qsizetype>(n));
            if (input.size() > store::kMaxOutsideFileBytes) {
                err(QStringLiteral("入力が大きすぎます（%1 MB まで）").arg(store::kMaxOutsideFileBytes / 1024 / 1024));
                return 1;
            }
        }
    }
    QByteArray output;
    QString error;
    if (!lookupAddressLines(input, *lookup, &output, &error)) {
        // Carriage returns in the error become newlines for display.
        err(QStringLiteral("入力を読めません: %1").arg(QString(error).replace(u'\r', u'\n')));
        return 1;
    }
    // A short write or a failed flush both count as failure, exit code 1.
    if (std::fwrite(output.constData(), 1, static_cast<size_t>(output.size()), stdout) != static_cast<size_t>(output.size()) ||
        std::fflush(stdout) != 0) {
        err(QStringLiteral("結果を書き込めません"));
        return 1;
    }
    return 0;
}

} // namespace address
