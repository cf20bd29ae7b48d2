// The order slip's check list: every line of the slip shown on one ruled A4 landscape list.
#include "common/common_routines.h"
#include "store/text_literal.h"
#include "common/text_routines.h"
#include "orders/tf_djuden.h"
#include "print/print_db_list.h"
#include "print/print_tool.h"
#include "shipping/gift_short.h"

namespace minori {

namespace {
} // namespace

void TfDJuden::PrintCheckList()
{
    if (mode() != ModeBrowse || query().isEmpty())
        return;
    const QString slipNo = header(s(u"伝票No"));
    QString name = header(s(u"得意先名")) + s(u" 様");
    name += Spaces(24 - ByteLength(name));    // "%-24s", counted in bytes as printed
    auto pageHeader = [slipNo, name](int page, int pages) {
        TfPrintTool &tool = printTool();
        tool._FontSize(4);
        tool._TextXY(0, 0, s(u"確認リスト　伝票No:%1   %2    %3/%4").arg(slipNo, name).arg(page).arg(pages));
    };
    TfPrintDbList &list = printDbList();
    // The gift details in short after the list's own columns; the cells a little narrower (and
    // the type with them) so that the wider table stays on the paper.
    list._ListSetup(s(u"A4横"), 0, pageHeader,
                    s(u"行No:No:2:S,送元名::24:S,発送先名::24:S,送先電話::13:S,住所1::24:S,住所2::24:S,住所3::24:S,"
                      u"品名::20:S,単価::6:F,数量::4:F,金額::7:F,送料::5:F,") +
                        giftshort::listColumns(),
                    s(u"SELECT djumei.*, %1 FROM djumei %2 WHERE djumei.伝票No=? ORDER BY djumei.行No")
                        .arg(giftshort::selectList(s(u"djumei"), s(u"n")), giftshort::noshiJoin(s(u"djumei"), s(u"n"))),
                    DataFolderPath(), 40, 0.66, 4, 1.35, 10, 0, 0);
    list.setParams({slipNo});
    list._ListPrint();
}

} // namespace minori
