// Comma-separated text as other programs write it: quotes, doubled quotes, line breaks in
// quoted fields, the three line-break forms, and blank lines.
#include "store/csv_text.h"

#include <gtest/gtest.h>

namespace {
QString u(const char16_t *t) { return QString::fromUtf16(t); }
} // namespace

TEST(CsvText, RecordsAndFieldsAsWritten)
{
    struct Case {
        const char16_t *text;
        QList<QStringList> rows;
    } cases[] = {
        {u"a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
        {u"a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
        {u"a\rb\r", {{"a"}, {"b"}}},
        {u"\"x,y\",\"say \"\"hi\"\"\"", {{"x,y", "say \"hi\""}}},
        {u"\"two\r\nlines\",z\r\n", {{"two\r\nlines", "z"}}},
        {u"a\r\n\r\n\nb", {{"a"}, {"b"}}},                // blank lines are skipped
        {u",\r\n\"\"\r\n", {{"", ""}, {""}}},             // but not a record of empty fields
        {u"", {}},
        {u"住所,\"東京都\"", {{u(u"住所"), u(u"東京都")}}},
    };
    for (const Case &c : cases) {
        const QString text = u(c.text);
        EXPECT_EQ(csv::parse(text), c.rows) << text.toStdString();
        // Read record by record, keeping some columns in an order of their own: the same
        // fields, "" where a record is too short, quotes and line breaks read alike.
        csv::RecordReader reader(text);
        QStringList kept;
        for (const QStringList &row : c.rows) {
            ASSERT_TRUE(reader.next(&kept, {1, 0, 7})) << text.toStdString();
            EXPECT_EQ(kept, (QStringList{row.value(1), row.value(0), row.value(7)})) << text.toStdString();
        }
        EXPECT_FALSE(reader.next(&kept, {0})) << text.toStdString();
    }
}

TEST(CsvText, OneLineKeepsItsLineBreakCharactersAsData)
{
    EXPECT_EQ(csv::splitLine(QStringLiteral("a,\"b,c\",d")), (QStringList{"a", "b,c", "d"}));
    EXPECT_EQ(csv::splitLine(QStringLiteral("a\rb,c")), (QStringList{"a\rb", "c"}));
    EXPECT_EQ(csv::splitLine(QString()), QStringList{QString()});
    EXPECT_EQ(csv::splitLine(QStringLiteral("\"open,quote")), QStringList{"open,quote"});
}
