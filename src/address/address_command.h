#pragma once
// The command line of the address lookup, for files of addresses:
//   minori [--home DIR] address lookup  < addresses.txt  > results.tsv
// Each input line (UTF-8 or code page 932) is an address, or a postal code (possibly empty,
// stale or in full-width digits), a tab and the address. Each output line (UTF-8, LF) is
// tab-separated: the postal code found (empty when none), the verdict ("○", "－", or "？" and
// its reason) and the three address lines rebuilt from the matched town area (or the
// splitter's lines when nothing matched). The dictionary is only read. Exit codes: 0 done,
// 1 the dictionary or the input could not be read, 2 a wrong command line.
#include <QByteArray>
#include <QStringList>

namespace address {

bool isAddressCommand(const QStringList &command);
int runAddressCommand(const QStringList &command, const QString &home);

class AddressLookup;
// The output for the bytes of an input file; false (with the reason in error) when the input
// cannot be decoded.
bool lookupAddressLines(const QByteArray &input, AddressLookup &lookup, QByteArray *output, QString *error);

} // namespace address
