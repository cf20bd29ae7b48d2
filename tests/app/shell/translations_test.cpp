#include "app/shell/qt_translations.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <gtest/gtest.h>

// Qt's standard buttons read as a Japanese user expects, beside the program's own "ｷｬﾝｾﾙ".
TEST(QtTranslations, StandardButtonsSpeakJapanese)
{
    ASSERT_TRUE(minori::loadQtTranslations()) << "qtbase_ja.qm not found (Debian package qt6-translations-l10n)";
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes | QDialogButtonBox::No);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text().remove(u'&'), QStringLiteral("キャンセル"));
    EXPECT_TRUE(box.button(QDialogButtonBox::Yes)->text().startsWith(QStringLiteral("はい")));   // "はい(&Y)"
    EXPECT_TRUE(box.button(QDialogButtonBox::No)->text().startsWith(QStringLiteral("いいえ")));
}
