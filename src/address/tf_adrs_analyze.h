#pragma once
// TfAdrsAnalyze "fAdrsAnalyze": the address splitter's test screen. "テスト" runs the splitter
// on a fixed list of sample postal codes and addresses and shows what it made of each.
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace minori {

// The samples: pairs of postal code (some empty) and address.
struct AnalyzeSample {
    const char16_t *code;
    const char16_t *address;
};
const QList<AnalyzeSample> &analyzeSamples();

class TfAdrsAnalyze : public QDialog {
    Q_OBJECT
public:
    explicit TfAdrsAnalyze(QWidget *parent = nullptr);
    void test();   // "テスト"
    QPlainTextEdit *memo() const { return memo_; }

private:
    QPlainTextEdit *memo_;
    QPushButton *test_;
};

} // namespace minori
