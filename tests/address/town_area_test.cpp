#include "address/town_area.h"

#include <gtest/gtest.h>

TEST(TownArea, NamesAsAnAddressTakesThem)
{
    struct Case {
        const char *name, *cleaned;
    };
    const Case cases[] = {
        {"千代田", "千代田"},
        {"以下に掲載がない場合", ""},                                  // the catch-all row of a city
        {"境町の次に番地がくる場合", ""},                              // the block number follows the town
        {"渡名喜村一円", ""},                                          // the whole village
        {"大通西（１～１９丁目）", "大通西"},                          // a note on the blocks it covers
        {"協和（８８－２、２７１－１０、３４３－２番地）", "協和"},
        {"藤野（４００、４００－２番地）（その他）", "藤野"},         // cut before the first note
        {"（その他）", ""},
        {"旭ケ丘", "旭ケ丘"},
        {"上野(1丁目)", "上野(1丁目)"},                                // only the full-width bracket opens a note
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(address::cleanTownArea(QString::fromUtf8(c.name)), QString::fromUtf8(c.cleaned)) << c.name;
}
