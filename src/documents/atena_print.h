#pragma once
// Address labels (layout "宛名ラベル"): sheets of 2 × 6 labels of 83.8 × 42.3 mm, one label per
// customer in the order given, starting after the labels already used on the first sheet.
#include "customer_address.h"

#include <QRectF>
#include <QStringList>
#include <optional>

class QWidget;

namespace minori {

constexpr int kAtenaPerSheet = 12;

// Label i (0-11) of a sheet, in mm of the print frame.
QRectF atenaLabelArea(int i);
// The skip count typed: empty is 0; a whole number from 0 to 11 (full-width digits too);
// anything else is nothing.
std::optional<int> parseAtenaSkip(const QString &typed);

// Draws the labels on the job the print tool has open, the first on label `skip`; a new
// sheet after label 11 when another follows. With frames, every label's outline too.
void drawAtenaLabels(const QList<CustomerAddress> &customers, int skip, bool frames = false);
// Prints the labels in one job; false when nothing went out.
bool printAtenaLabels(const QList<CustomerAddress> &customers, int skip);

// The operation the screens call: the customers of the codes (in that order; codes not in
// the master are left out), the skip count asked, the labels printed. False when nothing
// went out: no customer ("宛名ラベル印刷の選択がされていません"), the question cancelled, a
// skip count refused ("スッキプする枚数が不正です"), no job.
bool AtenaPrint(QWidget *parent, const QStringList &customerCodes);

// The developers' test print: the frame of every label and twelve sample labels.
bool testPrintAtena();

} // namespace minori
