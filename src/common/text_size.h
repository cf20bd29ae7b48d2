#pragma once
// The size of the screens' text, "文字の大きさ": 標準 100 %, 大 125 %, 特大 150 %, kept per
// installation in the settings file and taken by every screen the next time it opens.
// Printed documents do not follow it (they draw in millimetres).
#include <QString>
#include <QStringList>

class QWidget;

namespace minori {

// The three sizes offered, in order, and their percentages.
QStringList TextSizeNames();                 // "標準", "大", "特大"
int TextSizePercent(int index);              // 100, 125, 150
int TextSizeIndexOf(int percent);            // the nearest size offered; 0 for anything else

// The stored setting (100 when none is stored or it is not one of the three).
int StoredTextSizePercent();
// Stores it; false (after saying why) when the settings file could not be written.
bool StoreTextSizePercent(int percent);

// Sets the program's font to the stored size: screens opened from now on show it.
void ApplyTextSize();
// The program's font at 100 %, as the platform gave it.
double BaseFontPointSize();

// A control whose text is set larger or smaller than the rest (a big button caption) keeps
// that proportion when the text size changes: its point size is factor × the program's.
void KeepFontProportion(QWidget *widget, double factor);

} // namespace minori
