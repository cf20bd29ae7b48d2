// Cutting one line of a customer CSV file into its seven fields.
#include "import/customer_csv_split.h"

#include <gtest/gtest.h>

using namespace minori;

TEST(CustomerCsvSplit, FieldsAsTheFileHoldsThem)
{
    struct Case {
        const char *line;
        std::vector<const char *> fields;   // the seven
        bool unclosed;
    };
    const Case cases[] = {
        {"山田,ﾔﾏﾀﾞ,03-1,100-0001,東京都,千代田,1-1", {"山田", "ﾔﾏﾀﾞ", "03-1", "100-0001", "東京都", "千代田", "1-1"}, false},
        // Two commas in a row: an empty field between them.
        {"山田,,03-1", {"山田", "", "03-1", "", "", "", ""}, false},
        // A quoted field keeps its commas; the comma after the closing quote separates.
        {"\"山田, 太郎\",ﾔﾏﾀﾞ", {"山田, 太郎", "ﾔﾏﾀﾞ", "", "", "", "", ""}, false},
        // "" inside quotes is one quote, as spreadsheets write it.
        {"\"株式会社\"\"実り\"\"\",x", {"株式会社\"実り\"", "x", "", "", "", "", ""}, false},
        // An empty quoted field, and fields after the seventh ignored.
        {"\"\",b,c,d,e,f,g,h,i", {"", "b", "c", "d", "e", "f", "g"}, false},
        // Trailing blanks and the line end go; blanks inside stay.
        {"山田 太郎,b  \r", {"山田 太郎", "b", "", "", "", "", ""}, false},
        // No closing quote: the fields before it stay, the rest is empty.
        {"山田,\"東京都,千代田", {"山田", "", "", "", "", "", ""}, true},
        {"", {"", "", "", "", "", "", ""}, false},
        // Text after a closing quote begins the next field.
        {"\"a\"b,c", {"a", "b", "c", "", "", "", ""}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        const CsvLineFields got = SplitCustomerCsvLine(QString::fromUtf8(c.line));
        ASSERT_EQ(got.fields.size(), 7);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(got.fields.at(i), QString::fromUtf8(c.fields.at(i))) << "field " << i;
        EXPECT_EQ(got.unclosedQuote, c.unclosed);
    }
}
