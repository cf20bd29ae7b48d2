// The colour schemes as the screens take them: stored colour texts, system colours through the
// palette, which scheme is loaded, the contrast of its pairs, and screens painted with it.
#include "common/color_scheme.h"
#include "common/record_screen.h"
#include "store/color_columns.h"
#include "temp_home.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace minori;

namespace {

// A palette whose three system colours are told apart easily.
QPalette oddPalette()
{
    QPalette p;
    p.setColor(QPalette::Base, QColor(250, 10, 10));
    p.setColor(QPalette::Text, QColor(10, 250, 10));
    p.setColor(QPalette::Button, QColor(10, 10, 250));
    p.setColor(QPalette::Window, QColor(1, 2, 3));
    return p;
}

QString columnsText(const SchemeValues &v)
{
    QStringList out;
    for (quint32 x : v)
        out << ColorValueText(x);
    return out.join(u',');
}

void setScheme(store::Database &db, const QString &number, const QString &column, const QString &value)
{
    db.exec(QStringLiteral("UPDATE mcolor SET \"%1\"=? WHERE 色No=?").arg(column), {value, number});
}

} // namespace

TEST(ColorValue, StoredTextsReadAsTheProgramWroteThemAndAnythingElseIsButtonFace)
{
    struct Case {
        const char *text;
        quint32 value;
    };
    const Case cases[] = {
        {"0xFFFF00", 0xFFFF00},     {"0x8000000F", 0x8000000F}, {"0xc0c0c0", 0xC0C0C0},
        {" 0xFF ", 0xFF},           {"$FF00FF", 0xFF00FF},      {"12632256", 0xC0C0C0},   // silver as a decimal
        {"-2147483643", 0x80000005},                                                         // signed window colour
        {"", 0x8000000F},           {"abc", 0x8000000F},        {"0x", 0x8000000F},
        {"0xGG", 0x8000000F},       {"0x1FFFFFFFF", 0x8000000F}, {"0x-5", 0x8000000F},
        {"1.5", 0x8000000F},        {"赤", 0x8000000F},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ColorValueFromText(QString::fromUtf8(c.text)), c.value) << c.text;
    EXPECT_EQ(ColorValueText(0xFFFF00), QStringLiteral("0xFFFF00"));
    EXPECT_EQ(ColorValueText(0x8000000F), QStringLiteral("0x8000000F"));
    // Red is the low byte: 0x00BBGGRR.
    EXPECT_EQ(ColorValueOf(QColor(0x12, 0x34, 0x56)), 0x563412u);
}

TEST(ColorValue, SystemColoursComeFromThePaletteAndOthersAreBlueGreenRed)
{
    const QPalette p = oddPalette();
    EXPECT_EQ(ResolveColorValue(0x80000005, p), p.color(QPalette::Base));     // window: input boxes
    EXPECT_EQ(ResolveColorValue(0x80000008, p), p.color(QPalette::Text));     // window text
    EXPECT_EQ(ResolveColorValue(0x8000000F, p), p.color(QPalette::Button));   // button face
    EXPECT_EQ(ResolveColorValue(0x80000063, p), p.color(QPalette::Button));   // an index we do not know
    EXPECT_EQ(ResolveColorValue(0x0000FF, p), QColor(255, 0, 0));
    EXPECT_EQ(ResolveColorValue(0xFF0000, p), QColor(0, 0, 255));
    EXPECT_EQ(ResolveColorValue(0xFFFF00, p), QColor(0, 255, 255));            // aqua
}

TEST(ColorScheme, TheSchemeMarkedChosenIsLoadedWithFallBacksPerColour)
{
    TempHome home;
    store::Database &db = home.db();
    const SchemeValues defaults = DefaultSchemeValues();
    EXPECT_EQ(columnsText(defaults), QStringLiteral("0x8000000F,0x80000008,0xFFFF00,0x80000008,0xFF00FF,0x80000008,"
                                                    "0x8000000F,0x80000008,0x80000005,0x80000008,0x8000000F,0x80000008,"
                                                    "0xC0C0C0"));
    // A new data folder: the standard scheme, which is the defaults, is in use.
    EXPECT_EQ(ChosenSchemeValues(db), defaults);

    // Scheme 02 chosen: its own colours.
    db.exec(QStringLiteral("UPDATE mcolor SET 選択=CASE WHEN 色No='02' THEN '○' ELSE '' END"));
    EXPECT_EQ(ChosenSchemeValues(db)[SlotBrowse], 0x0u);
    EXPECT_EQ(ChosenSchemeValues(db)[SlotBrowseText], 0xFFFFFFu);

    // A colour that is not a number, or null, is the button face; the others are read.
    setScheme(db, QStringLiteral("02"), QStringLiteral("修正モード色"), QStringLiteral("あか"));
    db.exec(QStringLiteral("UPDATE mcolor SET 明細選択色=NULL WHERE 色No='02'"));
    SchemeValues v = ChosenSchemeValues(db);
    EXPECT_EQ(v[SlotEditMode], kSystemButtonFace);
    EXPECT_EQ(v[SlotLineSelection], kSystemButtonFace);
    EXPECT_EQ(v[SlotEditModeText], 0xFFFFFFu);

    // Two schemes marked: the first in number order.
    db.exec(QStringLiteral("INSERT INTO mcolor (色No, 選択, 配色名, 参照モード色) VALUES ('00', '○', '先頭', '0x123456')"));
    EXPECT_EQ(ChosenSchemeValues(db)[SlotBrowse], 0x123456u);
    EXPECT_EQ(ChosenSchemeValues(db)[SlotSurface], kSystemButtonFace);   // empty in that row

    // None marked: the defaults.
    db.exec(QStringLiteral("UPDATE mcolor SET 選択=''"));
    EXPECT_EQ(ChosenSchemeValues(db), defaults);
    // No table at all: the defaults, no error.
    db.exec(QStringLiteral("DROP TABLE mcolor"));
    EXPECT_EQ(ChosenSchemeValues(db), defaults);
}

TEST(ColorScheme, ContrastBelowFourAndAHalfIsNamedPerPair)
{
    EXPECT_NEAR(ContrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(Qt::white, Qt::white), 1.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(QColor(0x76, 0x76, 0x76), Qt::white), 4.54, 0.01);   // the usual grey on white

    QPalette plain;
    plain.setColor(QPalette::Base, Qt::white);
    plain.setColor(QPalette::Text, Qt::black);
    plain.setColor(QPalette::Button, QColor(0xF0, 0xF0, 0xF0));
    EXPECT_TRUE(LowContrastPairs(DefaultSchemeValues(), plain).isEmpty());

    SchemeValues v = DefaultSchemeValues();
    v[SlotEditableText] = 0xF0F0F0;      // light grey text on white boxes
    v[SlotLineSelection] = 0x202020;     // dark selection under the black read-only text
    v[SlotNewMode] = 0x595959;           // dark grey under black text: 3:1
    const QStringList low = LowContrastPairs(v, plain);
    ASSERT_EQ(low.size(), 3) << low.join(u'|').toStdString();
    EXPECT_TRUE(low.at(0).startsWith(QStringLiteral("新規モード色 / 新規モード文字色")));
    EXPECT_TRUE(low.at(1).startsWith(QStringLiteral("編集可能色 / 編集可能文字色")));
    EXPECT_TRUE(low.at(2).startsWith(QStringLiteral("明細選択色 / 編集不可文字色")));

    // System colours are taken through the palette first: a dark theme's white text on a
    // light button face is too weak, while the same scheme is fine on the plain palette.
    QPalette washed = plain;
    washed.setColor(QPalette::Text, QColor(0xE0, 0xE0, 0xE0));
    EXPECT_FALSE(LowContrastPairs(DefaultSchemeValues(), washed).isEmpty());
}

TEST(ColorScheme, TheShippedSchemesAreLockedReadableAndTheThirdByLightness)
{
    TempHome home;
    QPalette plain;
    plain.setColor(QPalette::Base, Qt::white);
    plain.setColor(QPalette::Text, Qt::black);
    plain.setColor(QPalette::Button, QColor(0xF0, 0xF0, 0xF0));
    const QList<store::ShippedScheme> shipped = store::shippedColorSchemes();
    ASSERT_EQ(shipped.size(), 3);
    EXPECT_EQ(home.db().scalar(QStringLiteral("SELECT COUNT(*) FROM mcolor WHERE 修正='－'")).toInt(), 3);
    EXPECT_EQ(home.db().scalar(QStringLiteral("SELECT 色No FROM mcolor WHERE 選択='○'")).toString(), QStringLiteral("01"));
    for (const store::ShippedScheme &s : shipped) {
        SCOPED_TRACE(s.name.toStdString());
        SchemeValues v{};
        for (int i = 0; i < 13; ++i)
            v[size_t(i)] = ColorValueFromText(s.colors.at(i));
        EXPECT_TRUE(LowContrastPairs(v, plain).isEmpty()) << LowContrastPairs(v, plain).join(u'|').toStdString();
    }
    // The first is the defaults themselves.
    SchemeValues standard{};
    for (int i = 0; i < 13; ++i)
        standard[size_t(i)] = ColorValueFromText(shipped.at(0).colors.at(i));
    EXPECT_EQ(standard, DefaultSchemeValues());
    // The third's three mode colours stay apart for a reader who sees no red or green: each
    // pair of them differs in lightness by a contrast of at least 1.5.
    QList<QColor> modes;
    for (int slot : {SlotBrowse, SlotEditMode, SlotNewMode})
        modes << ResolveColorValue(ColorValueFromText(shipped.at(2).colors.at(slot)), plain);
    for (int a = 0; a < 3; ++a)
        for (int b = a + 1; b < 3; ++b)
            EXPECT_GE(ContrastRatio(modes.at(a), modes.at(b)), 1.5) << a << "/" << b;
}

namespace minori {
// A dialog of ours that is not a record screen: painted as it is shown.
class PlainTestDialog : public QDialog {
public:
    PlainTestDialog()
    {
        auto *v = new QVBoxLayout(this);
        shown = new QLineEdit(this);
        shown->setReadOnly(true);
        typed = new QLineEdit(this);
        v->addWidget(shown);
        v->addWidget(typed);
    }
    QLineEdit *shown;
    QLineEdit *typed;
};
} // namespace minori

namespace {
class TinyScreen : public RecordScreen {
public:
    TinyScreen() : RecordScreen(QStringLiteral("配色"), QStringLiteral("SELECT * FROM mcolor ORDER BY 色No"))
    {
        name = addLineField(QStringLiteral("配色名"), QStringLiteral("配色名"));
        addGrid({{QStringLiteral("色No"), QStringLiteral("色No"), 4}});
    }
    QLineEdit *name;
};
} // namespace

TEST(ColorScheme, AScreenOpenedAfterAChangeTakesTheNewColours)
{
    TempHome home;
    InstallSchemeOnEveryWindow();
    LoadColorScheme();
    auto base = [](QWidget *w) { return w->palette().color(QPalette::Base); };
    auto window = [](QWidget *w) { return w->palette().color(QPalette::Window); };
    const QPalette p = QApplication::palette();
    {
        TinyScreen s;
        s.show();
        EXPECT_EQ(window(s.modeLabel()), p.color(QPalette::Button));   // browse: button face
        EXPECT_EQ(base(s.name), p.color(QPalette::Button));            // read-only box
        s.doNew();
        EXPECT_EQ(window(s.modeLabel()), QColor(0xFF, 0x00, 0xFF));   // new: fuchsia
        EXPECT_EQ(base(s.name), p.color(QPalette::Base));
        s.doCancel();
    }
    // The high-contrast scheme chosen and loaded: the next screens take it.
    home.db().exec(QStringLiteral("UPDATE mcolor SET 選択=CASE WHEN 色No='02' THEN '○' ELSE '' END"));
    LoadColorScheme();
    TinyScreen s;
    s.show();
    EXPECT_EQ(window(s.modeLabel()), QColor(Qt::black));
    EXPECT_EQ(s.modeLabel()->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(window(&s), QColor(Qt::white));                         // surface
    EXPECT_EQ(base(s.name), QColor(0xD8, 0xD8, 0xD8));                // read-only in browse
    EXPECT_EQ(s.grid()->palette().color(QPalette::Highlight), QColor(0xFF, 0xD7, 0x00));   // the selected line
    s.doEdit();
    EXPECT_EQ(window(s.modeLabel()), QColor(0x00, 0x3A, 0x8B));
    EXPECT_EQ(base(s.name), QColor(Qt::white));
    EXPECT_EQ(s.name->palette().color(QPalette::Text), QColor(Qt::black));
    s.doCancel();

    // A dialog of ours that is no record screen takes the scheme as it is shown, without any
    // box becoming writable or read-only by it.
    PlainTestDialog d;
    d.show();
    EXPECT_EQ(window(&d), QColor(Qt::white));
    EXPECT_EQ(base(d.shown), QColor(0xD8, 0xD8, 0xD8));
    EXPECT_EQ(base(d.typed), QColor(Qt::white));
    EXPECT_TRUE(d.shown->isReadOnly());
    EXPECT_FALSE(d.typed->isReadOnly());

    home.db().exec(QStringLiteral("UPDATE mcolor SET 選択=CASE WHEN 色No='01' THEN '○' ELSE '' END"));
    LoadColorScheme();
}
