#include "color_columns.h"

namespace store {

QList<ColorColumn> colorValueColumns()
{
    using namespace col::mcolor;
    return {browse, browseText, editMode, editModeText, newMode, newModeText, surface,
            surfaceText, editable, editableText, readOnly, readOnlyText, lineSelection};
}

QList<ColorColumn> colorColumnsRead()
{
    QList<ColorColumn> all{col::mcolor::number, col::mcolor::chosen, col::mcolor::locked, col::mcolor::name};
    all << colorValueColumns();
    return all;
}

QList<ShippedScheme> shippedColorSchemes()
{
    // Values as stored: 0x00BBGGRR, or 0x80000000 plus a system colour index (5 window,
    // 8 window text, 15 button face). Order: browse, edit, new mode, surface, editable and
    // read-only boxes (each colour and its text), then the selected line.
    auto s = [](const char *text) { return QString::fromLatin1(text); };
    return {
        {s("01"), QStringLiteral("標準"),
         {s("0x8000000F"), s("0x80000008"), s("0xFFFF00"), s("0x80000008"), s("0xFF00FF"), s("0x80000008"),
          s("0x8000000F"), s("0x80000008"), s("0x80000005"), s("0x80000008"), s("0x8000000F"), s("0x80000008"),
          s("0xC0C0C0")}},
        // Black and white with strong mode colours: white on black, white on dark blue, black on yellow.
        {s("02"), QStringLiteral("ハイコントラスト"),
         {s("0x0"), s("0xFFFFFF"), s("0x8B3A00"), s("0xFFFFFF"), s("0xFFFF"), s("0x0"),
          s("0xFFFFFF"), s("0x0"), s("0xFFFFFF"), s("0x0"), s("0xD8D8D8"), s("0x0"),
          s("0xD7FF")}},
        // Told apart by lightness: light grey (browse), orange (new), dark blue (edit).
        {s("03"), QStringLiteral("色覚にやさしい"),
         {s("0xE6E6E6"), s("0x0"), s("0xB27200"), s("0xFFFFFF"), s("0x9FE6"), s("0x0"),
          s("0xF0F0F0"), s("0x0"), s("0xFFFFFF"), s("0x0"), s("0xDCDCDC"), s("0x0"),
          s("0xF0CC56")}},
    };
}

} // namespace store
