#pragma once
// The colour schemes of table `mcolor` as the screens use them: the stored colour texts, the
// system colours they may name, the scheme in use loaded for the whole program, and the
// contrast of its text and background pairs.
#include "screen_state.h"

#include <QPalette>
#include <QString>
#include <QStringList>
#include <array>

namespace store {
class Database;
}

namespace minori {

// Stored colours are 32-bit values: below 0x80000000 0x00BBGGRR; 0x80000000 plus an index
// names a system colour.
inline constexpr quint32 kSystemWindow = 0x80000005;      // the background of input boxes
inline constexpr quint32 kSystemWindowText = 0x80000008;
inline constexpr quint32 kSystemButtonFace = 0x8000000F;

// "0x%X" (also "$…" and decimal, as older data may hold); text that is not a number reads as
// the button face.
quint32 ColorValueFromText(const QString &text);
QString ColorValueText(quint32 value);          // "0x%X"
quint32 ColorValueOf(const QColor &color);      // 0x00BBGGRR
// A system colour through the palette (window → Base, window text → Text, button face →
// Button, and the other common indices); any other value as its red, green and blue bytes.
QColor ResolveColorValue(quint32 value, const QPalette &palette);

// The thirteen colours of a scheme in the order of store::colorValueColumns().
using SchemeValues = std::array<quint32, 13>;
enum SchemeSlot {
    SlotBrowse, SlotBrowseText, SlotEditMode, SlotEditModeText, SlotNewMode, SlotNewModeText, SlotSurface,
    SlotSurfaceText, SlotEditable, SlotEditableText, SlotReadOnly, SlotReadOnlyText, SlotLineSelection
};
// The colours used when no scheme is chosen.
SchemeValues DefaultSchemeValues();
ColorScheme ResolveScheme(const SchemeValues &values, const QPalette &palette);

// The values of the scheme marked "○" in `mcolor` (the first in 色No order when more are);
// the defaults when none is, or when the table cannot be read.
SchemeValues ChosenSchemeValues(store::Database &db);
// Loads the chosen scheme of the session's data folder for every screen opened from now on.
void LoadColorScheme();
// The values of the scheme in use (what LoadColorScheme last read).
const SchemeValues &LoadedSchemeValues();

// The WCAG contrast ratio of two colours (1 to 21).
double ContrastRatio(const QColor &a, const QColor &b);
// The text and background pairs of a scheme below minimum, named as the colour screen names
// them ("参照モード色 / 参照モード文字色 3.2:1"): each colour with its own text colour, and the
// selected line against the read-only text.
QStringList LowContrastPairs(const SchemeValues &values, const QPalette &palette, double minimum = 4.5);

// Colours every screen (dialog or main window, not the platform's message and file boxes) that
// is shown from now on with the scheme (surface, boxes by whether they can be typed in now,
// grids), without changing what can be edited. A window with the property "ownColors" keeps
// its own. Installed once by the main window.
void InstallSchemeOnEveryWindow();

} // namespace minori
