#pragma once
// The colour-scheme table `mcolor`: its column names and the three schemes shipped with the
// program (locked, so that a user's changes never spoil them).
#include "columns.h"

#include <QList>
#include <QString>

namespace store {

struct ColorTable;   // the colour-scheme table `mcolor`
using ColorColumn = TypedColumn<ColorTable>;

namespace col::mcolor {
inline constexpr ColorColumn number{u"色No"};        // "01", "02" ...
inline constexpr ColorColumn chosen{u"選択"};        // "○" on the scheme in use
inline constexpr ColorColumn locked{u"修正"};        // "－" when it cannot be edited or deleted
inline constexpr ColorColumn name{u"配色名"};
inline constexpr ColorColumn browse{u"参照モード色"};
inline constexpr ColorColumn browseText{u"参照モード文字色"};
inline constexpr ColorColumn editMode{u"修正モード色"};
inline constexpr ColorColumn editModeText{u"修正モード文字色"};
inline constexpr ColorColumn newMode{u"新規モード色"};
inline constexpr ColorColumn newModeText{u"新規モード文字色"};
inline constexpr ColorColumn surface{u"表面色"};
inline constexpr ColorColumn surfaceText{u"表面文字色"};
inline constexpr ColorColumn editable{u"編集可能色"};
inline constexpr ColorColumn editableText{u"編集可能文字色"};
inline constexpr ColorColumn readOnly{u"編集不可色"};
inline constexpr ColorColumn readOnlyText{u"編集不可文字色"};
inline constexpr ColorColumn lineSelection{u"明細選択色"};
} // namespace col::mcolor

// The thirteen colours of a scheme, in table order.
QList<ColorColumn> colorValueColumns();
// Every typed name of the table, for the check against its definition.
QList<ColorColumn> colorColumnsRead();

// A scheme as stored: its number, name and the thirteen colour texts in the order of
// colorValueColumns().
struct ShippedScheme {
    QString number;
    QString name;
    QList<QString> colors;
};
// The standard scheme (the colours used when no scheme is chosen), a high-contrast one and one
// whose three mode colours differ in lightness, not only in hue.
QList<ShippedScheme> shippedColorSchemes();

} // namespace store
