#pragma once
// TfTusinBun: the message texts (通信文) printed on statements (mode 0, table dtusinbun) or
// on order histories (mode 1, table dhistbun). The text marked "○" is the one printed.
#include "common/record_screen.h"

class QLabel;
class QPlainTextEdit;

namespace minori {

struct MessageTextKind;

class TfTusinBun : public RecordScreen {
    Q_OBJECT
public:
    explicit TfTusinBun(QWidget *parent = nullptr);

    // Opens the screen on the mode's table; any other mode is refused with a message.
    void Run(int mode);
    // Sets the screen up for a mode without showing it; false (after the message) for an
    // unknown mode.
    bool setTextMode(int mode);
    const MessageTextKind *kind() const { return kind_; }

    QPlainTextEdit *textEdit() const { return text_; }
    QLabel *errorLine() const { return error_; }

    void doEdit() override;
    void doDelete() override;
    // "選択": the current text becomes the one printed; "解除": none is printed.
    void chooseCurrent();
    void chooseNone();

protected:
    void openList() override;
    // A text with too many lines or a line too wide is refused; it stays in the editor.
    bool checkBeforePost() override;
    void beforePostRow() override;

private:
    void showTextError();
    const MessageTextKind *kind_ = nullptr;
    QPlainTextEdit *text_;
    QLabel *error_;
};

} // namespace minori
