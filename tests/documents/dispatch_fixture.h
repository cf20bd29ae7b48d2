/*
 * Test fixture for label dispatch: it holds a temporary data folder, a recording prompter and a
 * job recorder. Tests add customers with customer() and order lines with line(), read single
 * columns back with col(), and tick listed lines with pick(). The members are built in declaration
 * order, so the data folder exists before the prompter and the recorder.
 */
#pragma once
// A data folder with customers and order lines waiting for labels, label jobs recorded.
#include "common/prompter.h"
#include "documents/label_dispatch.h"
#include "print_fixture.h"
#include "store/company_settings.h"
#include "temp_home.h"

#include <QVariant>
#include <gtest/gtest.h>

namespace minori::test {

struct DispatchFixture {
    TempHome home;
    ScopedRecordingPrompter prompts;
    RecordingJobs jobs{600};

    store::Database &db() { return home.db(); }

    void customer(const QString &code, const QString &name)
    {
        // The address is made from the name (for example, "A" gives "Aの住所"), so each label's
        // address shows whose it is.
        db().exec(QStringLiteral("INSERT INTO mtokui (得意先CODE, 得意先名, 郵便番号, 電話番号, 住所1, 住所2, 住所3) "
                                 "VALUES (?, ?, '123-4567', '0123-45-6789', ?, '', '')"),
                  {code, name, name + QStringLiteral("の住所")});
    }
    // One line; printed "" or "○".
    void line(const QString &slip, const QString &no, const QString &sender, const QString &recipient, int copies,
              const QString &printed = {}, const QString &planned = {})
    {
        // 伝行No is the slip number followed by the line number, for example "00000001" + "01".
        // Empty printed or planned values are stored as NULL, not as empty text.
        db().exec(QStringLiteral("INSERT INTO djumei (伝行No, 伝票No, 行No, 得意先CODE, 送元CODE, 送先CODE, 品名, 数量, "
                                 "印刷枚数, 印刷, 発送予定日) VALUES (?, ?, ?, ?, ?, ?, '林檎', 1, ?, ?, ?)"),
                  {slip + no, slip, no, sender, sender, recipient, copies, printed.isEmpty() ? QVariant() : printed,
                   planned.isEmpty() ? QVariant() : QVariant(planned)});
    }
    QString col(const QString &key, const QString &column)
    {
        // The column name is pasted into the SQL text; only the key is bound as a parameter.
        return db().scalar(QStringLiteral("SELECT %1 FROM djumei WHERE 伝行No=?").arg(column), {key}).toString();
    }
    // Picks the listed line with this key.
    void pick(LabelDispatch &d, const QString &key)
    {
        // A failed ASSERT here returns from pick only, not from the calling test. On success,
        // togglePick acts on the row that locateExact found.
        ASSERT_TRUE(d.lines().locateExact(QStringLiteral("伝行No"), key)) << key.toStdString();
        d.togglePick();
    }
};

} // namespace minori::test
